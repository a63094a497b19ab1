// What the page decides before the program runs and the program's layer decides alike (the
// site's start.js begins with this file; every program has it before layer.js):
//
// The page's one column (ohmira.css): on a touch screen or a narrow one, and where the form's
// fixed places cannot hold the user's texts (the program tells, layer.setFlow), so that a box
// the page opens before the program runs stands as the program's will.
//
// Whether the page draws in the layout's own metrics: the root at 16 px, and a line of the
// layout's text drawn as wide as the canvas measures it and as high as its line, so that no font
// size, minimum size, zoom of the text alone or spacing of the user's changes the page's texts.
// Where it does, a box flows (ohmira.css), the page's own before the program runs as well.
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
// A task for when the page's thread is next idle (within a second), where the browser tells.
self.ohmiraWhenIdle = self.ohmiraWhenIdle || (task => typeof requestIdleCallback === 'function'
  ? requestIdleCallback(() => task(), {timeout: 1000}) : setTimeout(task, 0));
// An element of the page's kinds, out of sight, in a size of the layout's text (its pixels at the
// root's 16, in the root's own size), added to the page for its extent to be read.
self.ohmiraMeasured = self.ohmiraMeasured || function (tag, className, text, pixels, lineHeight) {
  const node = document.createElement(tag);
  node.className = className;
  node.textContent = text;
  node.style.position = 'absolute';
  node.style.left = '-10000px';
  node.style.top = '0';
  node.style.visibility = 'hidden';
  node.style.fontSize = pixels / 16 + 'rem';
  node.style.lineHeight = lineHeight / 16 + 'rem';
  if (tag === 'span') node.style.whiteSpace = 'pre';
  document.body.appendChild(node);
  return node;
};
self.ohmiraOwnMetrics = self.ohmiraOwnMetrics || (() => {
  let context = null;
  const canvasWidth = (text, font) => {
    context = context || document.createElement('canvas').getContext('2d');
    context.font = font;
    return Math.ceil(context.measureText(text).width);
  };
  return (measure = canvasWidth) => {
    if (getComputedStyle(document.documentElement).fontSize !== '16px') return 0;
    const sample = 'Dimenzování jističe, Průřez / průměr 0123';
    const line = self.ohmiraMeasured('span', 'ohmira-label', sample, 11, 13);
    const box = line.getBoundingClientRect();
    line.remove();
    const width = measure(sample, '11px "Ohmira Tahoma"');
    return Math.abs(Math.ceil(box.width) - width) <= 1 && Math.ceil(box.height) === 13 ? 1 : 0;
  };
})();
