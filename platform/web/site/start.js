// Runs before the program's script, which it starts itself (so that script too runs only once the
// style sheet, and with it the fonts' faces, is there). With it, it starts fetching and compiling
// the program's module, as a stream, while that script still loads; the script then takes the
// compiled program up (layer.js). Null where the browser cannot compile from a
// stream: the layer then compiles the program itself.
//
// Then what the page needs only once the program has taken its first box over and has all of
// itself, and the page's thread is idle, so that nothing of it stands before that: the manifest
// (a browser fetches its icons as soon as it is named), and the service worker (sw.js), which
// keeps the site for use with no network. A new build's worker never replaces this page: it
// takes over at the next start.
'use strict';
// The disclaimer's box, which the page holds as the program lays it out (written when the site is
// built): opened once the faces it is drawn in are there, and answered here until the program
// takes it over (dom.js); where the user answered it first, the program goes on at once.
self.ohmiraPageBox = (() => {
  const box = document.querySelector('dialog.ohmira-page-box');
  if (!box) return null;
  const ok = box.querySelector('.ohmira-box-ok');
  let tookOver = null, wholeIn = null;
  let painted = null, answered = null;
  const page = {
    box,
    taken: false,
    answered: false,
    // Once the box's first frame is out (or it was never opened): the program starts no sooner,
    // so that its start holds nothing of that frame up.
    painted: new Promise(resolve => { painted = resolve; }),
    // Once the user has answered it here, before the program took it over.
    answering: new Promise(resolve => { answered = resolve; }),
    taking: new Promise(resolve => { tookOver = resolve; }),
    // Once the program has all of itself (layer.js): its second part fetched and compiled.
    whole: new Promise(resolve => { wholeIn = resolve; }),
    wholeIn() { wholeIn(); },
    tookOver() {
      if (performance.mark) performance.mark('ohmira-taken-over');
      tookOver();
    },
    // dom.js puts the program's own answer here when it takes the box over.
    answer() {
      page.answered = true;
      if (box.open) box.close();
      answered();
    },
    show() {
      if (box.open || page.answered || !box.isConnected) return painted();
      if (!self.ohmiraOwnMetrics()) box.classList.add('ohmira-box-flow');
      box.showModal();
      ok.focus();
      requestAnimationFrame(() => setTimeout(painted, 0));
    },
  };
  self.ohmiraAnswers(box, ok, () => page.answer());
  const faces = ['11px "Ohmira Tahoma"', 'bold 11px "Ohmira Tahoma"'];
  Promise.all(faces.map(face => document.fonts.load(face))).catch(() => {}).then(page.show);
  return page;
})();
// The program's script (which the page names) and its module are fetched once the box has
// painted: at a slow processor's speed the program's start would hold that frame up, and on a
// slow link their bytes would stand before the fonts'.
(() => {
  const program = document.querySelector('meta[name="ohmira-program"]');
  if (!program) return;
  const start = () => {
    self.ohmiraProgram = typeof WebAssembly === 'object' && WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch('ohmira.wasm', {credentials: 'same-origin'}))
          .catch(() => null)
      : null;
    const script = document.createElement('script');
    script.src = program.content;
    script.async = true;
    document.body.appendChild(script);
  };
  if (self.ohmiraPageBox) self.ohmiraPageBox.painted.then(start);
  else start();
})();
(() => {
  const afterFirstPaint = () => {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'});
  };
  // With the page's own box, once the program has taken it over and has all of itself, and the
  // page's thread is idle: so that the worker's fetches compete with none of the program's, nor
  // with its making of the main window where the box was answered before the program ran (at
  // once). A browser that does not tell its paints does this once the page has loaded.
  if (self.ohmiraPageBox) {
    Promise.all([self.ohmiraPageBox.taking, self.ohmiraPageBox.whole])
        .then(() => self.ohmiraWhenIdle(afterFirstPaint));
  } else if (typeof PerformanceObserver === 'function' &&
      (PerformanceObserver.supportedEntryTypes || []).includes('paint')) {
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      setTimeout(afterFirstPaint, 0);
    }).observe({type: 'paint', buffered: true});
  } else {
    window.addEventListener('load', afterFirstPaint);
  }
})();
