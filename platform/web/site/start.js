// Runs before the program's script, which index.html names after it (so that script too runs
// only once the style sheet, and with it the fonts' faces, is there). It starts compiling the
// program from the bytes the page's preload fetches while that script still loads; the script
// then takes the compiled program up (layer.js). Null where the browser cannot compile from a
// stream: the layer then compiles the program itself.
//
// Then what the page needs only once it has painted its first frame (the disclaimer), so that
// nothing of it stands before that: the manifest (a browser fetches its icons as soon as it is
// named), and the service worker (sw.js), which keeps the site for use with no network. A new
// build's worker never replaces this page: it takes over at the next start.
'use strict';
self.ohmiraProgram = typeof WebAssembly === 'object' && WebAssembly.compileStreaming
  ? WebAssembly.compileStreaming(fetch('ohmira.wasm', {credentials: 'same-origin'}))
      .catch(() => null)
  : null;
(() => {
  const afterFirstPaint = () => {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'});
  };
  // A browser that does not tell its paints does this once the page has loaded.
  if (typeof PerformanceObserver === 'function' &&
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
