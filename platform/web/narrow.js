// The page's one column (ohmira.css): on a touch screen or a narrow one, and where the form's
// fixed places cannot hold the user's texts (the program tells, layer.setFlow). Decided from the
// page's first script on (the site's start.js begins with this file), so that a box the page
// opens before the program runs stands as the program's will; the layer takes it up.
'use strict';
self.ohmiraNarrow = self.ohmiraNarrow || (() => {
  const touch = matchMedia('(max-width: 545.98px), (pointer: coarse)');
  const narrow = {
    touch,
    flow: false,
    apply() {
      document.documentElement.classList.toggle('ohmira-narrow', touch.matches || narrow.flow);
    },
  };
  narrow.apply();
  touch.addEventListener('change', () => narrow.apply());
  return narrow;
})();
