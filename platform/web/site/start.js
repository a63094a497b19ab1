// The page's side of its service worker (sw.js), which keeps the site for use with no network.
// It is registered once the page has painted its first frame (the disclaimer), so that nothing
// of it stands before that. A new build's worker takes over the open page, which then reloads
// once to show it; the first visit's worker changes nothing on the screen.
'use strict';
(() => {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  const updating = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (updating) location.reload();
  });
  const register = () => navigator.serviceWorker.register('sw.js');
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
