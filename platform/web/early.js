// What the page decides before the program runs and the program's layer decides alike (the
// site's start.js begins with this file; every program has it before layer.js):
//
// The page's one column (ohmira.css): on a touch screen or a narrow one, and where the form's
// fixed places cannot hold the user's texts (the program tells, layer.setFlow), so that a box
// the page opens before the program runs stands as the program's will.
//
// How a box is answered: Enter, Escape (the dialog's cancel too), OK clicked or tapped. A press
// on OK does nothing of its own (OK has the focus already): Chromium's press would start a
// selection at the pointer, which the box's end leaves behind, and the field the program then
// gives the focus shows its ring but takes no typed key.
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
self.ohmiraAnswers = self.ohmiraAnswers || function (box, ok, answer) {
  ok.addEventListener('mousedown', event => event.preventDefault());
  ok.addEventListener('click', () => answer());
  box.addEventListener('cancel', event => {
    event.preventDefault();
    answer();
  });
  box.addEventListener('keydown', event => {
    if (event.key !== 'Enter' && event.key !== 'Escape') return;
    event.preventDefault();
    answer();
  });
};
