// The DOM halves of the window layer's calls (platform/web/Dom.cpp calls each by name, in one
// line): each finds its element and reaches the DOM; what the program decides stays in C++.
// Listeners only queue what happened, with what the program needs of it (layer.js says why).
(function (layer) {
  'use strict';
  const K = layer.kinds;

  // A line a field's text is in: the field itself, or a typed list's first child.
  const lineOf = node => node.classList.contains('ohmira-combo') ? node.firstChild : node;

  // A size of the layout (its pixels at the root's 16) in the root's own size.
  const rem = pixels => pixels / 16 + 'rem';

  // An element of the page's kinds, out of sight, with the layout's size of text (early.js); and
  // its extent as drawn.
  const measured = self.ohmiraMeasured;
  const extent = node => {
    const box = node.getBoundingClientRect();
    return [Math.ceil(box.width), Math.ceil(box.height)];
  };

  // early.js's rule, measured by the layer's canvas.
  const probeOwnMetrics = () => self.ohmiraOwnMetrics(layer.textWidth);
  // The box the page holds before the program runs (start.js), where it is this one and nothing
  // has taken it over yet.
  const pageBox = (title, text) => {
    const page = self.ohmiraPageBox;
    if (!page || page.taken) return null;
    const caption = page.box.querySelector('.ohmira-box-title');
    const message = page.box.querySelector('.ohmira-box-text');
    return caption && message && caption.textContent === title && message.textContent === text
        ? page : null;
  };
  // Told once the program next waits, so that what it runs up to then counts as its first
  // paint's (tools/first-paint-functions.py).
  const takeOver = page => {
    page.taken = true;
    setTimeout(page.tookOver, 0);
  };
  layer.afterFirstPaint(() => {
    if (layer.dom.ownMetrics()) return;
    for (const box of document.querySelectorAll('dialog.ohmira-box'))
      box.classList.add('ohmira-box-flow');
  });

  // The oldest event queued into the program's four numbers and a text (0 for none); false when
  // none is queued.
  layer.next = function (fields) {
    const event = layer.queue.shift();
    if (!event) return 0;
    HEAP32[fields >> 2] = event[0];
    HEAP32[(fields >> 2) + 1] = event[1];
    HEAP32[(fields >> 2) + 2] = event[2];
    HEAP32[(fields >> 2) + 3] = event[3];
    HEAP32[(fields >> 2) + 4] = event[4] === '' ? 0 : layer.newString(event[4]);
    return 1;
  };

  // A text handed to the program, which frees it.
  layer.newString = function (text) {
    const length = lengthBytesUTF8(text) + 1;
    const copy = _malloc(length);
    stringToUTF8(text, copy, length);
    return copy;
  };

  // A glyph that cannot be decoded shows nothing, not the browser's sign for a broken one. Each
  // new source starts another decoding, which ends the one before: only the last one counts.
  const decodeGlyph = image => {
    const mine = image.ohmiraDecoding = (image.ohmiraDecoding || 0) + 1;
    image.ohmiraPending = true;
    image.decode().then(() => {
      if (image.ohmiraDecoding === mine) image.ohmiraPending = false;
    }, () => {
      if (image.ohmiraDecoding !== mine) return;
      image.ohmiraPending = false;
      image.remove();
    });
  };

  // A glyph's first rendering as a data: address: a blob's takes a round trip to the browser's
  // own process, while the window is being made. Its denser ones stay blobs: Chromium takes a
  // data: address in a srcset for cached already, and would show the densest on any screen.
  const pngAddress = png => {
    let binary = '';
    for (let i = 0; i < png.length; i += 0x2000)
      binary += String.fromCharCode.apply(null, png.subarray(i, i + 0x2000));
    return 'data:image/png;base64,' + btoa(binary);
  };

  // A picture's files as a srcset, each with its width.
  const sourceSet = files => files.filter(([file, width]) => file && width > 0)
      .map(([file, width]) => file + ' ' + width + 'w').join(', ');

  layer.dom = {
    form() {
      // The page's one window is its main part; its caption heads it, for a screen reader.
      const form = document.createElement('main');
      form.className = 'ohmira-form';
      form.hidden = true;
      const caption = document.createElement('h1');
      caption.className = 'ohmira-caption';
      form.appendChild(caption);
      document.body.appendChild(form);
      return layer.add(form);
    },
    pageControl(parent) {
      const pages = document.createElement('div');
      pages.className = 'ohmira-pages';
      const strip = document.createElement('div');
      strip.className = 'ohmira-tabs';
      strip.setAttribute('role', 'tablist');
      pages.appendChild(strip);
      layer.get(parent).appendChild(pages);
      const id = layer.add(pages);
      strip.addEventListener('keydown', event => {
        const keys = {ArrowLeft: 7, ArrowRight: 8, Home: 9, End: 10};
        const key = keys[event.key];
        if (!key || event.altKey || event.ctrlKey || event.metaKey) return;
        event.preventDefault();
        layer.post(K.key, id, key, 0);
      });
      return id;
    },
    addTab(pagesId, caption) {
      const pages = layer.get(pagesId);
      const strip = pages.firstChild;
      const index = strip.childNodes.length;
      const tab = document.createElement('button');
      tab.type = 'button';
      tab.className = 'ohmira-tab';
      tab.setAttribute('role', 'tab');
      tab.textContent = caption;
      const panel = document.createElement('div');
      panel.className = 'ohmira-panel';
      panel.setAttribute('role', 'tabpanel');
      const panelId = layer.add(panel);
      tab.id = 'ohmira-tab-' + panelId;
      panel.id = 'ohmira-panel-' + panelId;
      tab.setAttribute('aria-controls', panel.id);
      panel.setAttribute('aria-labelledby', tab.id);
      tab.addEventListener('click', () => layer.post(K.tab, pagesId,
        Array.from(strip.childNodes).indexOf(tab), 0));
      strip.appendChild(tab);
      pages.appendChild(panel);
      return panelId;
    },
    removeTab(pagesId, index) {
      const pages = layer.get(pagesId);
      const tab = pages.firstChild.childNodes[index];
      const panel = Array.from(pages.childNodes).slice(1)[index];
      if (tab) tab.remove();
      if (panel) layer.drop(panel.ohmiraId);
    },
    showTab(pagesId, index, focus, scroll) {
      const pages = layer.get(pagesId);
      const tabs = pages.firstChild.childNodes;
      const panels = Array.from(pages.childNodes).slice(1);
      for (let i = 0; i < tabs.length; ++i) {
        const shown = i === index;
        tabs[i].setAttribute('aria-selected', shown ? 'true' : 'false');
        tabs[i].tabIndex = shown ? 0 : -1;
        panels[i].hidden = !shown;
      }
      if (panels[index]) layer.showPictures(panels[index]);
      if (focus && tabs[index]) tabs[index].focus({preventScroll: !scroll});
    },
    label(parent, link) {
      const label = document.createElement(link ? 'a' : 'label');
      label.className = link ? 'ohmira-label ohmira-link' : 'ohmira-label';
      layer.get(parent).appendChild(label);
      const id = layer.add(label);
      // The program opens a link's address (Enter on it clicks too); the browser's own opening
      // would be a second one.
      label.addEventListener('click', event => {
        if (link) event.preventDefault();
        layer.post(K.click, id, 0, 0);
      });
      label.addEventListener('mouseenter', () => layer.post(K.enter, id, 0, 0));
      label.addEventListener('mouseleave', () => layer.post(K.leave, id, 0, 0));
      return id;
    },
    edit(parent) {
      const edit = document.createElement('input');
      edit.type = 'text';
      edit.className = 'ohmira-edit';
      edit.autocomplete = 'off';
      edit.spellcheck = false;
      edit.maxLength = 32767;
      layer.get(parent).appendChild(edit);
      const id = layer.add(edit);
      edit.id = 'ohmira-' + id;
      edit.addEventListener('input', () => layer.post(K.input, id, 0, 0, edit.value));
      return id;
    },
    select(parent) {
      const select = document.createElement('select');
      select.className = 'ohmira-select';
      layer.get(parent).appendChild(select);
      const id = layer.add(select);
      select.id = 'ohmira-' + id;
      select.addEventListener('change', () =>
        layer.post(K.change, id, select.selectedIndex, 0));
      return id;
    },
    typedList(parent) {
      const K = layer.kinds;
      const box = document.createElement('div');
      box.className = 'ohmira-combo';
      const line = document.createElement('input');
      line.type = 'text';
      line.autocomplete = 'off';
      line.spellcheck = false;
      line.setAttribute('role', 'combobox');
      line.setAttribute('aria-autocomplete', 'inline');
      line.setAttribute('aria-expanded', 'false');
      const drop = document.createElement('button');
      drop.type = 'button';
      drop.tabIndex = -1;
      drop.className = 'ohmira-drop';
      drop.setAttribute('aria-hidden', 'true');
      const list = document.createElement('ul');
      list.className = 'ohmira-entries';
      list.setAttribute('role', 'listbox');
      list.hidden = true;
      box.append(line, drop, list);
      layer.get(parent).appendChild(box);
      const id = layer.add(box);
      line.id = 'ohmira-' + id;
      list.id = 'ohmira-entries-' + id;
      line.setAttribute('aria-controls', list.id);
      const keys = {Enter: 1, Tab: 2, ArrowUp: 3, ArrowDown: 4, Escape: 5};
      line.addEventListener('keydown', event => {
        let key = keys[event.key] || 0;
        if (key === 4 && event.altKey) key = 6;
        if (key === 3 || key === 4 || key === 6 || (key === 5 && !list.hidden) ||
          (key === 1 && !list.hidden))
          event.preventDefault();
        const character = event.key.length === 1 && !event.ctrlKey && !event.metaKey
                    ? event.key.codePointAt(0) : 0;
        layer.post(K.key, id, key, character);
      });
      line.addEventListener('input', () => layer.post(K.input, id, 0, 0, line.value));
      line.addEventListener('blur', event =>
        layer.post(K.blur, id, layer.focusGoes(box, event.relatedTarget), 0));
      // The drop button and the entries keep the focus in the line, as a list's own parts do.
      drop.addEventListener('mousedown', event => event.preventDefault());
      drop.addEventListener('click', () => {
        if (document.activeElement !== line) line.focus();
        layer.post(K.click, id, 1, 0);
      });
      // The entry under the pointer is the one whose row it is in: an engine may hit-test the
      // list itself over an entry (WebKit's overlay scrollbars cover most of a short list), so
      // the event's target alone would miss it. A scrollbar that takes room of its own is no row.
      const entryAt = event => {
        const frame = list.getBoundingClientRect();
        const x = event.clientX - frame.left - list.clientLeft;
        if (x < 0 || x >= list.clientWidth) return -1;
        const entries = list.childNodes;
        for (let i = 0; i < entries.length; ++i) {
          const row = entries[i].getBoundingClientRect();
          if (event.clientY >= row.top && event.clientY < row.bottom) return i;
        }
        return -1;
      };
      list.addEventListener('mousedown', event => event.preventDefault());
      list.addEventListener('click', event => {
        const index = entryAt(event);
        if (index >= 0) layer.post(K.pick, id, index, 0);
      });
      list.addEventListener('mousemove', event => {
        const index = entryAt(event);
        if (index < 0) return;
        const entries = list.childNodes;
        for (let i = 0; i < entries.length; ++i)
          entries[i].setAttribute('aria-selected', i === index ? 'true' : 'false');
      });
      document.addEventListener('mousedown', event => {
        if (!list.hidden && !box.contains(event.target)) layer.post(K.dropClosed, id, 0, 0);
      }, true);
      return id;
    },
    button(parent) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'ohmira-button';
      const caption = document.createElement('span');
      button.appendChild(caption);
      layer.get(parent).appendChild(button);
      const id = layer.add(button);
      button.addEventListener('click', () => layer.post(K.click, id, 0, 0));
      return id;
    },
    image(parent) {
      const frame = document.createElement('div');
      frame.className = 'ohmira-picture';
      const image = document.createElement('img');
      image.alt = "";
      image.decoding = 'async';
      frame.appendChild(image);
      layer.get(parent).appendChild(frame);
      return layer.add(frame);
    },
    setLink(id, address) {
      const link = layer.get(id);
      if (link.tagName !== 'A') return;
      link.href = address;
      link.target = '_blank';
      link.rel = 'noopener';
    },
    remove(id) {
      layer.drop(id);
    },
    setBox(id, left, top, width, height) {
      const style = layer.get(id).style;
      style.left = left + 'px';
      style.top = top + 'px';
      style.width = width + 'px';
      style.height = height + 'px';
    },
    setText(id, text) {
      const node = layer.get(id);
      const target = node.classList.contains('ohmira-button') ? node.lastChild : node;
      target.textContent = text;
    },
    setFont(id, pixels, lineHeight, bold, underline) {
      const style = layer.get(id).style;
      // In the root's size, which the user's font size setting gives (the layout's at 16 px).
      style.fontSize = rem(pixels);
      style.setProperty('--font-size', rem(pixels));
      style.lineHeight = rem(lineHeight);
      style.fontWeight = bold ? 'bold' : 'normal';
      style.textDecoration = underline ? 'underline' : 'none';
    },
    // A text's colour by its role (Colours.h: 0 the scheme's text, 1 a link, 2 a link under the
    // pointer, 3 the program's own colour): the style sheet gives each its colour in each scheme.
    setTextRole(id, role, rgb) {
      const node = layer.get(id);
      node.classList.toggle('ohmira-hover', role === 2);
      node.style.color = role === 3 ? '#' + (rgb >>> 0).toString(16).padStart(6, '0') : '';
    },
    setCursor(id, hand) {
      const node = layer.get(id);
      node.style.cursor = hand ? 'pointer' : "";
      // What takes a click gets a finger's size on a phone.
      node.classList.toggle('ohmira-clickable', !!hand);
    },
    setTabStop(id, stop) {
      const node = layer.get(id);
      const target = lineOf(node);
      target.tabIndex = stop ? 0 : -1;
    },
    setLabelFor(label, control) {
      const node = layer.get(control);
      const target = lineOf(node);
      if (target.id) layer.get(label).htmlFor = target.id;
    },
    setWrap(id, wrap, right) {
      const node = layer.get(id);
      node.classList.toggle('ohmira-wrapped', !!wrap);
      node.style.textAlign = right ? 'right' : 'left';
    },
    moveToEnd(id) {
      const node = layer.get(id);
      node.parentNode.appendChild(node);
    },
    setTitle(form, title) {
      document.title = title;
      layer.get(form).firstChild.textContent = document.title;
    },
    showForm(id, width, height) {
      const form = layer.get(id);
      form.style.width = width + 'px';
      form.style.height = height + 'px';
      form.hidden = width === 0;
      if (!form.hidden) layer.showPictures(form);
    },
    value(id) {
      return lineOf(layer.get(id)).value;
    },
    setValue(id, value) {
      const node = layer.get(id);
      const line = lineOf(node);
      line.value = value;
    },
    selectionEnd(id) {
      const node = layer.get(id);
      const line = lineOf(node);
      return line.selectionEnd | 0;
    },
    setSelection(id, start, end) {
      const node = layer.get(id);
      const line = lineOf(node);
      line.setSelectionRange(start, end);
    },
    setReadOnly(id, readOnly) {
      layer.get(id).readOnly = !!readOnly;
    },
    setNarrowCell(id, row, column, first, last) {
      const node = layer.get(id);
      node.style.setProperty('--narrow-row', String(row + 1));
      node.style.setProperty('--narrow-column', ['1 / -1', '1', '2'][column]);
      node.ohmiraRow = row;
      node.ohmiraSight = first >= 0 ? [first, last] : null;
    },
    setNumeric(id, numeric) {
      const node = layer.get(id);
      if (numeric) node.inputMode = 'decimal';
      else node.removeAttribute('inputmode');
    },
    setItems(id, joined) {
      const node = layer.get(id);
      const text = joined;
      const items = text.length ? text.split('\n') : [];
      if (node.tagName === 'SELECT') {
        node.replaceChildren(...items.map(item => new Option(item)));
        node.selectedIndex = -1;
        return;
      }
      const list = node.lastChild;
      list.replaceChildren(...items.map((item, i) => {
        const entry = document.createElement('li');
        entry.setAttribute('role', 'option');
        entry.id = list.id + '-' + i;
        entry.textContent = item;
        return entry;
      }));
    },
    setSelectIndex(id, index) {
      layer.get(id).selectedIndex = index;
    },
    selectIndex(id) {
      return layer.get(id).selectedIndex;
    },
    openDrop(id, rows, rowHeight, highlighted) {
      const node = layer.get(id);
      const list = node.lastChild;
      list.style.maxHeight = (rows * rowHeight + 2) + 'px';
      for (const entry of list.childNodes) entry.style.height = rowHeight + 'px';
      list.hidden = false;
      node.firstChild.setAttribute('aria-expanded', 'true');
      const entries = list.childNodes;
      for (let i = 0; i < entries.length; ++i)
        entries[i].setAttribute('aria-selected', i === highlighted ? 'true' : 'false');
      if (entries[highlighted]) {
        node.firstChild.setAttribute('aria-activedescendant', entries[highlighted].id);
        entries[highlighted].scrollIntoView({block: 'nearest'});
      }
    },
    highlight(id, index) {
      const node = layer.get(id);
      const entries = node.lastChild.childNodes;
      for (let i = 0; i < entries.length; ++i)
        entries[i].setAttribute('aria-selected', i === index ? 'true' : 'false');
      if (entries[index]) {
        node.firstChild.setAttribute('aria-activedescendant', entries[index].id);
        entries[index].scrollIntoView({block: 'nearest'});
      } else {
        node.firstChild.removeAttribute('aria-activedescendant');
      }
    },
    closeDrop(id) {
      const node = layer.get(id);
      node.lastChild.hidden = true;
      node.firstChild.setAttribute('aria-expanded', 'false');
      node.firstChild.removeAttribute('aria-activedescendant');
    },
    setGlyph(id, png, width, height) {
      const button = layer.get(id);
      let image = button.querySelector('img');
      if (!png) {
        if (image) image.remove();
        return;
      }
      if (!image) {
        image = document.createElement('img');
        image.alt = "";
        button.insertBefore(image, button.firstChild);
      }
      for (const address of image.ohmiraAddresses || []) URL.revokeObjectURL(address);
      image.ohmiraAddresses = [];
      image.removeAttribute('srcset');
      image.src = pngAddress(png);
      image.width = width;
      image.height = height;
      decodeGlyph(image);
    },
    // A field's or list's description (its unit), read from a text of its own that only a
    // screen reader meets.
    setDescription(id, text) {
      const node = lineOf(layer.get(id));
      const describedId = 'ohmira-description-' + id;
      let described = document.getElementById(describedId);
      if (!text) {
        if (described) described.remove();
        node.removeAttribute('aria-describedby');
        return;
      }
      if (!described) {
        described = document.createElement('span');
        described.id = describedId;
        // Read only as the description: hidden, it is not met again as the page is read.
        described.hidden = true;
        // Beside the control, so that it goes with its form.
        layer.get(id).parentNode.appendChild(described);
      }
      described.textContent = text;
      node.setAttribute('aria-describedby', describedId);
    },
    // Said to a screen reader after what it is saying: the page's one live region. The same text
    // again is said again.
    announce(text) {
      let region = document.getElementById('ohmira-announced');
      if (!region) {
        region = document.createElement('div');
        region.id = 'ohmira-announced';
        region.className = 'ohmira-unseen';
        region.setAttribute('role', 'status');
        region.setAttribute('aria-live', 'polite');
        document.body.appendChild(region);
      }
      if (region.textContent === text) {
        region.textContent = '';
        requestAnimationFrame(() => { region.textContent = text; });
      } else {
        region.textContent = text;
      }
    },
    // A denser rendering of the glyph, for the browser to choose by the screen's density.
    addGlyph(id, png, density) {
      const image = layer.get(id).querySelector('img');
      if (!image) return;
      const address = URL.createObjectURL(new Blob([png], {type: 'image/png'}));
      image.ohmiraAddresses.push(address);
      image.srcset = (image.srcset || image.src + ' 1x') + ', ' + address + ' ' + density + 'x';
      decodeGlyph(image);
    },
    // files: the picture's files in the site with their widths, the 96 dpi one first (none:
    // its data, or the box alone).
    setPicture(id, files, jpeg, size, width, height) {
      const image = layer.get(id).firstChild;
      const file = files[0][0];
      const sources = sourceSet(files);
      // The box's size and its aspect, which the narrow layout keeps, before the data comes.
      image.width = width;
      image.height = height;
      image.style.width = width + 'px';
      image.style.height = height + 'px';
      if (file || size > 0) {
        if (image.src.startsWith('blob:')) URL.revokeObjectURL(image.src);
        image.removeAttribute('src');
        image.removeAttribute('srcset');
        image.ohmiraPicture = file ? {file: file, sources: sources} : {data: jpeg, size: size};
        if (file) layer.prefetch(file, sources, width);
        image.setAttribute('data-pending', "");
        layer.showPictures(layer.get(id).parentNode);
      }
    },
    prefetch(files, width) {
      if (files[0][0]) layer.prefetch(files[0][0], sourceSet(files), width);
    },
    focused(id) {
      const node = layer.get(id);
      const active = document.activeElement;
      return node && active && (node === active || node.contains(active)) ? 1 : 0;
    },
    focus(id) {
      const node = layer.get(id);
      const target = lineOf(node);
      target.focus();
    },
    visible(id) {
      const node = layer.get(id);
      return node && node.getClientRects().length > 0 ? 1 : 0;
    },
    activeElement() {
      for (let node = document.activeElement; node; node = node.parentNode)
        if (node.ohmiraId) return node.ohmiraId;
      return 0;
    },
    textWidth(text, pixels, bold) {
      return layer.textWidth(text,
                       (bold ? 'bold ' : "") + pixels + 'px "Ohmira Tahoma"');
    },
    wrappedHeight(text, pixels, width) {
      const measure = document.createElement('div');
      measure.className = 'ohmira-measure';
      measure.style.fontSize = rem(pixels);
      measure.style.width = width + 'px';
      measure.textContent = text;
      document.body.appendChild(measure);
      const height = Math.ceil(measure.getBoundingClientRect().height);
      measure.remove();
      return height;
    },
    // Whether the page draws in the layout's own metrics, asked anew each time (a user's style
    // may come at any time). Until the first paint is out it is taken to (the first box comes
    // at once), and a box open then flows once it turns out not.
    ownMetrics() {
      return layer.painted() ? probeOwnMetrics() : 1;
    },
    // A text as the page draws it in the user's settings: a label's line, or a paragraph's
    // height at a width.
    measureLine(text, pixels, lineHeight, bold) {
      const line = measured('span', 'ohmira-label', text, pixels, lineHeight);
      if (bold) line.style.fontWeight = 'bold';
      const [width, height] = extent(line);
      line.remove();
      return [width, height];
    },
    measureParagraph(text, pixels, lineHeight, width) {
      const paragraph = measured('div', 'ohmira-label ohmira-wrapped', text, pixels, lineHeight);
      paragraph.style.width = width + 'px';
      const height = extent(paragraph)[1];
      paragraph.remove();
      return height;
    },
    // What a control needs to hold its text: a field's line, a list with its entries, a button
    // with its caption and a glyph of the size given, the tabs of a page control side by side
    // and their strip's height.
    measureInside(kind, texts, pixels, lineHeight, glyphWidth, glyphHeight) {
      const entries = texts.length ? texts.split('\n') : [];
      let node;
      if (kind === 0) {
        node = measured('input', 'ohmira-edit', '', pixels, lineHeight);
      } else if (kind === 1) {
        node = measured('select', 'ohmira-select', '', pixels, lineHeight);
        node.replaceChildren(...entries.map(entry => new Option(entry)));
      } else if (kind === 2) {
        node = measured('button', 'ohmira-button', '', pixels, lineHeight);
        const glyph = document.createElement('span');
        glyph.style.display = 'inline-block';
        glyph.style.width = glyphWidth + 'px';
        glyph.style.height = glyphHeight + 'px';
        const caption = document.createElement('span');
        caption.textContent = entries[0] || '';
        node.append(glyph, caption);
      } else {
        node = measured('div', 'ohmira-tabs', '', pixels, lineHeight);
        node.style.position = 'absolute';
        node.style.whiteSpace = 'nowrap';
        for (const entry of entries) {
          const tab = document.createElement('button');
          tab.className = 'ohmira-tab';
          tab.textContent = entry;
          node.appendChild(tab);
        }
      }
      node.style.width = node.style.height = 'auto';
      const size = extent(node);
      node.remove();
      return size;
    },
    setFlow(flow) {
      layer.setFlow(flow);
    },
    viewportWidth() {
      return document.documentElement.clientWidth;
    },
    viewportHeight() {
      return document.documentElement.clientHeight;
    },
    // The page's own box (start.js), where it is this one and nothing has taken it yet.
    pageBoxWidestLine(title, text) {
      const page = pageBox(title, text);
      return page ? Number(page.box.dataset.widestLine) : -1;
    },
    // The page's own box, where the user answered it before the program ran: taken over and
    // gone, with nothing of it laid out again.
    takeAnsweredPageBox(title, text) {
      const page = pageBox(title, text);
      if (!page || !page.answered) return 0;
      takeOver(page);
      page.box.remove();
      return 1;
    },
    openBox(error, title, text, language, left, top, width, height, iconLeft, iconTop, iconSize,
            textLeft, textTop, textWidth, textHeight, scrolls, okLeft, okTop, okWidth, okHeight,
            flows, layout) {
      const place = (node, l, t, w, h) => {
        node.style.left = l + 'px';
        node.style.top = t + 'px';
        node.style.width = w + 'px';
        node.style.height = h + 'px';
      };
      const page = error ? null : pageBox(title, text);
      let box, id;
      if (page) {
        // Taken over as it stands: its layout stays where the program's is the same (the page's
        // box was built from it).
        takeOver(page);
        box = page.box;
        id = layer.add(box);
        if (flows) box.classList.add('ohmira-box-flow');
      } else {
        box = document.createElement('dialog');
        box.className = flows ? 'ohmira-box ohmira-box-flow' : 'ohmira-box';
        box.setAttribute('role', 'alertdialog');
        id = layer.add(box);
        const caption = document.createElement('div');
        caption.className = 'ohmira-box-title';
        caption.id = 'ohmira-box-title-' + id;
        caption.textContent = title;
        const client = document.createElement('div');
        client.className = 'ohmira-box-client';
        const message = document.createElement('div');
        message.className = 'ohmira-box-text';
        message.id = 'ohmira-box-text-' + id;
        message.textContent = text;
        if (language) message.lang = language;
        client.appendChild(message);
        if (error) {
          const icon = document.createElement('div');
          icon.className = 'ohmira-box-icon';
          icon.setAttribute('role', 'img');
          icon.setAttribute('aria-label', 'Chyba');
          place(icon, iconLeft, iconTop, iconSize, iconSize);
          client.appendChild(icon);
        }
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'ohmira-box-ok';
        button.textContent = 'OK';
        client.appendChild(button);
        box.append(caption, client);
        box.setAttribute('aria-labelledby', caption.id);
        box.setAttribute('aria-describedby', message.id);
      }
      const client = box.querySelector('.ohmira-box-client');
      const message = box.querySelector('.ohmira-box-text');
      const ok = box.querySelector('.ohmira-box-ok');
      if (!page || box.dataset.layout !== layout) {
        message.classList.toggle('ohmira-scrolls', !!scrolls);
        client.style.width = width + 'px';
        client.style.height = height + 'px';
        place(message, textLeft, textTop, textWidth, textHeight);
        place(ok, okLeft, okTop, okWidth, okHeight);
        box.style.left = left + 'px';
        box.style.top = top + 'px';
      }
      const plain = text;
      let closed = false;
      const close = () => {
        if (closed) return;
        closed = true;
        layer.post(K.boxClosed, id, 0, 0);
      };
      // The page's box keeps start.js's listeners, which answer through the program from now on.
      if (page) page.answer = close;
      else self.ohmiraAnswers(box, ok, close);
      box.addEventListener('keydown', event => {
        if ((event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'C')) {
          event.preventDefault();
          layer.copy(plain);
        }
      });
      if (page) {
        page.show();
        if (!box.contains(document.activeElement)) ok.focus();
      } else {
        document.body.appendChild(box);
        box.showModal();
        ok.focus();
      }
      // A text that scrolls (a long one, or any on a small screen) takes the focus, so that the
      // keyboard can scroll it.
      const scrollable = () => {
        if (!box.isConnected) return window.removeEventListener('resize', scrollable);
        message.tabIndex = message.scrollHeight > message.clientHeight + 1 ? 0 : -1;
      };
      scrollable();
      window.addEventListener('resize', scrollable);
      box.addEventListener('close', () => window.removeEventListener('resize', scrollable));
      return id;
    },
    closeBox(id) {
      const box = layer.get(id);
      if (box && box.open) box.close();
      layer.drop(id);
    },
    decimalSeparator() {
      return layer.decimalSeparator();
    },
    open(address) {
      layer.open(address);
    },
    startTimer(number, milliseconds) {
      return setInterval(() => layer.post(K.tick, 0, number, 0), milliseconds);
    },
    stopTimer(timer) {
      clearInterval(timer);
    },
    tickAfterFrame(number) {
      requestAnimationFrame(() => setTimeout(() => layer.post(K.tick, 0, number, 0), 0));
    },
  };
})(Module['ohmira']);
