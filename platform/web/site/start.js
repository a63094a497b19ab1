// The page's side of its service worker (sw.js), which keeps the site for use with no network.
// It is registered once the page has painted its first frame (the disclaimer), so that nothing
// of it stands before that. A new build's worker never replaces this page: it takes over at the
// next start.
'use strict';
(() => {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  const register = () => navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'});
  try {
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      setTimeout(register, 0);
    }).observe({type: 'paint', buffered: true});
  } catch (e) {
    window.addEventListener('load', register);
  }
})();
