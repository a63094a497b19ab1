// The DOM side of the window layer: the elements of the controls, and the queue through which
// everything the user does reaches the program. A listener never calls into the program: it
// queues what happened and wakes the loop that waits for it (the event loop, a box's loop, a
// test's wait), which takes it from C++. So the program's stack is never entered from two
// places at once, and a box can wait in the middle of a handler.
Module['ohmira'] = (function () {
  'use strict';
  const layer = {
    elements: [null],   // by the number the program holds
    queue: [],          // [kind, element, a, b, text]
    wake: null,         // resolves the wait under way
    clipboard: '',      // what the last copy wrote, for the tests
    opened: [],         // the addresses handed to the browser, while a test records them
    recordOpens: false,
    language: null,     // a test's stand-in for navigator.language
  };

  // Event kinds, as platform/web/Dom.h numbers them.
  const K = {input: 1, click: 2, enter: 3, leave: 4, change: 5, key: 6, blur: 7, pick: 8,
             tab: 9, boxClosed: 10, tick: 11, language: 12, dropClosed: 13};
  layer.kinds = K;

  const acts = new Set([K.input, K.click, K.change, K.key, K.pick, K.tab]);  // the user's own
  layer.post = function (kind, element, a, b, text) {
    // What the user does never finds the decimal mark still being looked up: it is settled
    // first, on this thread if the worker has not answered yet (see decimalSeparator).
    if (layer.settleSeparator && acts.has(kind)) layer.settleSeparator();
    layer.queue.push([kind, element, a | 0, b | 0, text === undefined ? '' : String(text)]);
    if (layer.wake) {
      const wake = layer.wake;
      layer.wake = null;
      wake();
    }
  };

  layer.wait = function (milliseconds) {
    if (layer.queue.length > 0) return Promise.resolve();
    return new Promise(resolve => {
      let timer = 0;
      const done = () => {
        if (timer) clearTimeout(timer);
        if (layer.wake === done) layer.wake = null;
        resolve();
      };
      layer.wake = done;
      if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
    });
  };

  layer.add = function (node) {
    layer.elements.push(node);
    node.ohmiraId = layer.elements.length - 1;
    return node.ohmiraId;
  };
  layer.get = function (id) { return layer.elements[id]; };
  layer.drop = function (id) {
    const node = layer.elements[id];
    if (node && node.parentNode) node.parentNode.removeChild(node);
    layer.elements[id] = null;
  };

  // Where the focus goes when it leaves a typed list: 0 another control of the form, 1 the
  // list's own drop-down, 2 another window (a box, another tab of the browser).
  layer.focusGoes = function (list, next) {
    if (next && list.contains(next)) return 1;
    if (!next || (next.closest && next.closest('dialog'))) return 2;
    return 0;
  };

  // What may wait until the page has painted its first contentful frame (the disclaimer): the
  // task runs after it, so that it holds nothing of that frame up. A browser that does not tell
  // its paints gives it a fifth of a second.
  let afterPaint = [];
  const painted = () => {
    const waiting = afterPaint;
    afterPaint = null;
    for (const task of waiting) setTimeout(task, 0);
  };
  const tellsPaints = typeof PerformanceObserver === 'function' &&
      (PerformanceObserver.supportedEntryTypes || []).includes('paint');
  if (self.ohmiraPageBox) {
    // The page painted its own box before the program ran: what waits for the program's first
    // paint waits until the program has taken that box over (dom.js).
    self.ohmiraPageBox.taking.then(painted);
  } else if (tellsPaints) {
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      painted();
    }).observe({type: 'paint', buffered: true});
  } else {
    setTimeout(painted, 200);
  }
  layer.afterFirstPaint = function (task) {
    if (afterPaint) afterPaint.push(task);
    else setTimeout(task, 0);
  };
  layer.painted = () => afterPaint === null;

  // The browser's number formats load the first time they are asked for, some tens of
  // milliseconds: the program's first question, at its start, takes none (and keeps its point),
  // and the answer is worked out once the page has painted, the program has all of itself and
  // the page's thread is idle (the main window made, where it comes at once), on a thread of its
  // own (regional.js), so that neither the page's thread nor the program's second part waits
  // for it and the first keys find the thread free; it follows as a change of the language
  // does. Where that thread cannot start, or the user acts before it has answered, the answer is
  // worked out here.
  const separators = {};
  const separatorOf = function (language) {
    try {
      const parts = new Intl.NumberFormat(language).formatToParts(1.5);
      const decimal = parts.find(part => part.type === 'decimal');
      return decimal ? decimal.value : '';
    } catch (e) {
      return '';
    }
  };
  layer.deferSeparator = true;
  layer.decimalSeparator = function () {
    const language = layer.language || navigator.language || 'en';
    if (layer.deferSeparator && !(language in separators)) {
      layer.deferSeparator = false;
      let worker = null;
      const settle = (mark, from) => {
        if (layer.settleSeparator !== settleHere) return;  // answered already
        layer.settleSeparator = null;
        if (worker) worker.terminate();
        layer.separatorFrom = from;  // which way it went, for the end-to-end check
        if (!(language in separators)) separators[language] = mark;
        layer.post(K.language, 0);
      };
      const settleHere = () => settle(separatorOf(language), 'page');
      layer.settleSeparator = settleHere;
      const start = () => {
        if (layer.settleSeparator !== settleHere) return;  // the user was quicker
        try {
          worker = new Worker('regional.js');
        } catch (e) {
          settleHere();
          return;
        }
        worker.onmessage = (event) => settle(String(event.data), 'worker');
        worker.onerror = (event) => {
          event.preventDefault();
          settleHere();
        };
        worker.postMessage(language);
      };
      layer.afterFirstPaint(() => Promise.resolve(layer.restReady)
          .then(() => self.ohmiraWhenIdle(start)));
      return '';
    }
    if (!(language in separators)) separators[language] = separatorOf(language);
    return separators[language];
  };
  window.addEventListener('languagechange', () => layer.post(K.language, 0));

  // Text measured as it is drawn, in the layer's font.
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d');
  let contextFont = '';
  layer.textWidth = function (text, font) {
    if (font !== contextFont) context.font = contextFont = font;
    let widest = 0;
    for (const line of String(text).split('\n'))
      widest = Math.max(widest, Math.ceil(context.measureText(line).width));
    return widest;
  };

  // The pictures are handed to the browser once they can be seen (the form shown, their page
  // shown): nothing of them stands in the way of the disclaimer.
  // The browser chooses among a picture's files by the screen's density and the width the
  // picture is drawn at, which in the narrow layout is the column's: measured as it is handed
  // over, and again as it changes.
  const drawnWidth = new ResizeObserver(entries => {
    for (const entry of entries) {
      const width = Math.ceil(entry.contentRect.width);
      if (width > 0) entry.target.sizes = width + 'px';
    }
  });
  layer.showPictures = function (root) {
    for (const image of root.querySelectorAll('img[data-pending]')) {
      if (image.closest('[hidden]')) continue;
      const picture = image.ohmiraPicture;
      image.removeAttribute('data-pending');
      if (picture.sources) {
        // Out of the one column a picture is drawn at its box's width, which takes no layout to
        // read; in it, at the column's.
        const drawn = oneColumn() ? image.getBoundingClientRect().width
                                  : Number(image.getAttribute('width'));
        image.sizes = Math.ceil(drawn || image.width) + 'px';
        image.srcset = picture.sources;
        drawnWidth.observe(image);
      }
      image.src = picture.file || URL.createObjectURL(
          new Blob([HEAPU8.subarray(picture.data, picture.data + picture.size)],
                   {type: 'image/jpeg'}));
    }
  };

  // A picture's file is fetched and decoded once the page has painted, so that it shows at once
  // when its page does; the browser keeps it by its address, and chooses the same file of the
  // picture's for the same box.
  const prefetched = new Map();
  layer.prefetch = function (file, sources, width) {
    if (prefetched.has(file)) return;
    const image = new Image();
    prefetched.set(file, image);
    layer.afterFirstPaint(() => {
      image.decoding = 'async';
      if (sources) {
        image.sizes = width + 'px';
        image.srcset = sources;
      }
      image.src = file;
      image.decode().catch(() => {});
    });
  };

  // In the one column of a touch screen (ohmira.css says where it stands), a field or list that
  // takes the focus is scrolled so that the rows that go with it (Narrow.h) are in the part of
  // the page that can be seen; again when that part changes, as when a phone's keyboard opens.
  // A group taller than that keeps the field at its top.
  layer.setFlow = function (flow) {
    self.ohmiraNarrow.flow = !!flow;
    self.ohmiraNarrow.apply();
  };
  const oneColumn = () => document.documentElement.classList.contains('ohmira-narrow');
  let inSight = null;
  layer.keepInSight = function () {
    const control = inSight;
    // A field left by a tap on nothing keeps no claim on the view.
    if (!control || !control.contains(document.activeElement) || !oneColumn()) return;
    const [first, last] = control.ohmiraSight;
    let top = Infinity, bottom = -Infinity;
    for (const node of control.parentNode.children) {
      if (!(node.ohmiraRow >= first && node.ohmiraRow <= last)) continue;
      const r = node.getBoundingClientRect();
      if (r.height === 0) continue;
      top = Math.min(top, r.top);
      bottom = Math.max(bottom, r.bottom);
    }
    if (top === Infinity) return;
    const view = window.visualViewport;
    const viewTop = view ? view.offsetTop : 0;
    const viewHeight = view ? view.height : window.innerHeight;
    const margin = 6;
    let by = 0;
    if (bottom - top + 2 * margin > viewHeight) {
      by = control.getBoundingClientRect().top - margin - viewTop;
    } else if (top - margin < viewTop) {
      by = top - margin - viewTop;
    } else if (bottom + margin > viewTop + viewHeight) {
      by = bottom + margin - viewTop - viewHeight;
    }
    if (by !== 0) window.scrollBy({top: by, behavior: 'instant'});
  };
  const keep = () => requestAnimationFrame(() => layer.keepInSight());
  document.addEventListener('focusin', event => {
    let node = event.target;
    while (node && !node.ohmiraSight) node = node.parentNode;
    inSight = node;
    if (inSight) keep();
  });
  window.addEventListener('resize', keep);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', keep);

  layer.copy = function (text) {
    layer.clipboard = text;
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(text).catch(() => {});
  };

  layer.open = function (address) {
    if (layer.recordOpens) {
      layer.opened.push(address);
      return;
    }
    // A mail request is a navigation the browser hands to the mail program; a web address
    // opens in a tab of its own, which gets no hold on this one.
    if (/^mailto:/i.test(address)) {
      window.location.href = address;
    } else {
      window.open(address, '_blank', 'noopener');
    }
  };

  // The program starts once the fonts are there: it measures its texts in them. They are
  // loaded, and the measuring readied, while the program still compiles: every letter of its
  // texts (printable ASCII and Czech) measured once in each face, so that the disclaimer's first
  // measures find their glyphs at hand.
  const faces = ['11px "Ohmira Tahoma"', 'bold 11px "Ohmira Tahoma"'];
  const czech = String.fromCodePoint(0xc1, 0x10c, 0x10e, 0xc9, 0x11a, 0xcd, 0x147, 0xd3, 0x158,
                                     0x160, 0x164, 0xda, 0x16e, 0xdd, 0x17d);
  let letters = czech + czech.toLowerCase();
  for (let code = 0x20; code < 0x7f; ++code) letters += String.fromCharCode(code);
  const fontsReady = Promise.all(faces.map(face => document.fonts.load(face)))
      .catch(() => {})
      .then(() => {
        for (const face of faces) layer.textWidth(letters, face);
      });
  const preRun = Module['preRun'];
  Module['preRun'] = (typeof preRun === 'function' ? [preRun] : preRun || []).concat([function () {
    addRunDependency('ohmira-fonts');
    fontsReady.then(() => removeRunDependency('ohmira-fonts'));
  }]);

  // A module compiled from its bytes, where no stream could be compiled.
  const compiledBytes = file => fetch(file, {credentials: 'same-origin'})
      .then(response => response.ok ? response.arrayBuffer()
                                    : Promise.reject(response.status + ' ' + file))
      .then(bytes => WebAssembly.compile(bytes));

  // The program's second part (tools/split-program.py), where it has one: the functions it runs
  // only after its first paint, fetched and compiled once that paint is out. Until they are
  // there the program is not woken (its waits wait for them too), so that what the user does
  // meanwhile waits in the queue; a call that comes to one of them earlier (the list of what
  // the first paint runs being out of date) fetches them at once, on this thread.
  const whole = () => {
    if (self.ohmiraPageBox) self.ohmiraPageBox.wholeIn();
  };
  const withRest = function (compiled, imports) {
    if (!WebAssembly.Module.imports(compiled).some(entry => entry.module === 'placeholder')) {
      whole();
      return imports;
    }
    const file = locateFile('ohmira.rest.wasm');
    let rest = null;
    const take = module => {
      if (!rest) rest = new WebAssembly.Instance(module, {'primary': Module['asm']});
    };
    let fetching = null;
    layer.restReady = new Promise(resolve => {
      const begin = () => {
        // Compiled as its bytes come where the server names it application/wasm.
        fetching = fetching || (WebAssembly.compileStreaming
            ? WebAssembly.compileStreaming(fetch(file, {credentials: 'same-origin'}))
                .catch(() => compiledBytes(file))
            : compiledBytes(file))
            .then(take)
            .catch(reason => err('the rest of the program could not be fetched: ' + reason))
            .then(whole)
            .then(resolve);
      };
      layer.afterFirstPaint(begin);
      // The page's box answered before the program took it over: the main window comes next.
      if (self.ohmiraPageBox) self.ohmiraPageBox.answering.then(begin);
    });
    const wait = layer.wait;
    layer.wait = milliseconds => layer.restReady.then(() => {
      layer.wait = wait;
      return wait(milliseconds);
    });
    imports['placeholder'] = new Proxy({}, {
      get: (target, index) => function () {
        if (!rest) {
          layer.restAtOnce = true;
          const request = new XMLHttpRequest();
          request.open('GET', file, false);
          // A request that waits can take no array buffer: the bytes come as one char each.
          request.overrideMimeType('text/plain; charset=x-user-defined');
          request.send(null);
          if (request.status !== 200) abort('the rest of the program could not be fetched');
          const text = request.responseText;
          const bytes = new Uint8Array(text.length);
          for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
          take(new WebAssembly.Module(bytes));
        }
        return wasmTable.get(Number(index)).apply(null, arguments);
      },
    });
    return imports;
  };

  // The program as start.js began compiling it while this script loaded; where it could not (a
  // server that does not call it application/wasm, a browser that compiles from no stream), its
  // bytes are fetched again (from the browser's cache) and compiled here.
  if ('ohmiraProgram' in self) {
    Module['instantiateWasm'] = function (imports, receive) {
      Promise.resolve(self.ohmiraProgram)
          .then(compiled => {
            layer.programFrom = compiled ? 'stream' : 'bytes';
            return compiled || compiledBytes(wasmBinaryFile);
          })
          .then(compiled => WebAssembly.instantiate(compiled, withRest(compiled, imports)))
          .then(instance => receive(instance), reason => {
            err('the program could not be started: ' + reason);
            abort(reason);
          });
      return {};
    };
  }

  return layer;
})();
