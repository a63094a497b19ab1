// The decimal mark of a language, worked out away from the page's thread: the browser's number
// formats take some tens of milliseconds to load the first time (layer.js asks).
'use strict';
onmessage = (event) => {
  let mark = '';
  try {
    const parts = new Intl.NumberFormat(event.data).formatToParts(1.5);
    const decimal = parts.find(part => part.type === 'decimal');
    mark = decimal ? decimal.value : '';
  } catch (e) {
    mark = '';
  }
  postMessage(mark);
};
