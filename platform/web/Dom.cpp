/*
 * Builds and changes the page's elements for the C++ side and hands the browser's events back to
 * it. C++ knows an element by the integer the layer gave it when it was added, and the functions
 * here look the element up again by that integer. Listeners post to a queue; NextEvent takes one
 * event at a time from it, and Wait gives the browser its turn so that more can arrive. Text going
 * back to C++ lies in malloc memory, which Take copies and frees. Parts are found by position, so
 * the order of children laid down at creation must hold: strip first in a page control, line first
 * and list last in a typed list, caption last in a button.
 */
#include "platform/web/Dom.h"

#include <emscripten.h>

#include <cstdlib>

// The JavaScript halves. Each is small: it finds the element and reaches the DOM; what the
// program decides stays in C++. Listeners only queue (layer.js says why).

// clang-format off

EM_ASYNC_JS(void, ohmira_wait, (int milliseconds), {
    await Module.ohmira.wait(milliseconds);
});

// Takes the event at the front of the queue and writes its four numbers through the pointer.
// HEAP32 is indexed by 4-byte words, so the byte address is shifted: 1024 becomes index 256. Null
// means an empty queue; an event with empty text still returns a one-byte buffer, so the two
// cannot be confused. The buffer counts UTF-8 bytes plus the terminator, and the caller must free
// it.
EM_JS(char*, ohmira_next, (int* fields), {
    const event = Module.ohmira.queue.shift();
    if (!event) return 0;
    HEAP32[fields >> 2] = event[0];
    HEAP32[(fields >> 2) + 1] = event[1];
    HEAP32[(fields >> 2) + 2] = event[2];
    HEAP32[(fields >> 2) + 3] = event[3];
    const length = lengthBytesUTF8(event[4]) + 1;
    const text = _malloc(length);
    stringToUTF8(event[4], text, length);
    return text;
});

// The form starts hidden, so controls can be added and placed before ShowForm reveals it. The
// caption has to stay the first child, since SetTitle finds it there.
EM_JS(int, ohmira_form, (), {
    const layer = Module.ohmira;
    // The page's one window is its main part; its caption heads it, for a screen reader.
    const form = document.createElement('main');
    form.className = 'ohmira-form';
    form.hidden = true;
    const caption = document.createElement('h1');
    caption.className = 'ohmira-caption';
    form.appendChild(caption);
    document.body.appendChild(form);
    return layer.add(form);
});

// The strip must stay the first child: the other tab functions skip it with slice(1) and pair the
// remaining children, the panels, with the tabs by index. The key codes 7 to 10 follow on from the
// typed list's 1 to 6, so one kind of event can carry both. The default action is stopped so that
// the arrows, Home and End do not scroll the page as well; a key with Alt, Ctrl or Meta is left to
// the browser.
EM_JS(int, ohmira_page_control, (int parent), {
    const layer = Module.ohmira;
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
        layer.post(layer.kinds.key, id, key, 0);
    });
    return id;
});

// Returns the panel's id, which serves as the parent for the controls on that page; the tab button
// gets no id in the layer, and its clicks arrive under the page control's. The position is looked
// up at the click, not fixed here, because RemoveTab shifts it: with tabs A, B, C and A removed, a
// click on C posts 1. The new panel is not hidden here; ShowTab sets that.
EM_JS(int, ohmira_add_tab, (int pagesId, const char* caption), {
    const layer = Module.ohmira;
    const pages = layer.get(pagesId);
    const strip = pages.firstChild;
    const index = strip.childNodes.length;
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.className = 'ohmira-tab';
    tab.setAttribute('role', 'tab');
    tab.textContent = UTF8ToString(caption);
    const panel = document.createElement('div');
    panel.className = 'ohmira-panel';
    panel.setAttribute('role', 'tabpanel');
    const panelId = layer.add(panel);
    tab.id = 'ohmira-tab-' + panelId;
    panel.id = 'ohmira-panel-' + panelId;
    tab.setAttribute('aria-controls', panel.id);
    panel.setAttribute('aria-labelledby', tab.id);
    tab.addEventListener('click', () => layer.post(layer.kinds.tab, pagesId,
        Array.from(strip.childNodes).indexOf(tab), 0));
    strip.appendChild(tab);
    pages.appendChild(panel);
    return panelId;
});

// An index outside the range removes nothing. The panel is dropped by its id, so the layer's
// record of it goes too. No other tab is selected in place of the removed one; that takes a
// ShowTab call.
EM_JS(void, ohmira_remove_tab, (int pagesId, int index), {
    const layer = Module.ohmira;
    const pages = layer.get(pagesId);
    const tab = pages.firstChild.childNodes[index];
    const panel = Array.from(pages.childNodes).slice(1)[index];
    if (tab) tab.remove();
    if (panel) layer.drop(panel.ohmiraId);
});

// Goes through all tabs, not just the old and the new one, so it needs no record of which was
// shown before. An index that matches no tab, such as -1, hides every panel. The pictures are
// asked for after the loop, when the panel is no longer hidden.
EM_JS(void, ohmira_show_tab, (int pagesId, int index, int focus), {
    const pages = Module.ohmira.get(pagesId);
    const tabs = pages.firstChild.childNodes;
    const panels = Array.from(pages.childNodes).slice(1);
    for (let i = 0; i < tabs.length; ++i) {
        const shown = i === index;
        tabs[i].setAttribute('aria-selected', shown ? 'true' : 'false');
        // One stop for the whole strip: the Tab key reaches the selected tab, and the others are
        // reached with the arrow keys that the strip's listener posts.
        tabs[i].tabIndex = shown ? 0 : -1;
        // Relies on one panel for each tab, in the same order, as AddTab appends them and
        // RemoveTab takes them away.
        panels[i].hidden = !shown;
    }
    if (panels[index]) Module.ohmira.showPictures(panels[index]);
    if (focus && tabs[index]) tabs[index].focus();
});

// The choice between link and label is made here for good, since an element's tag cannot change. A
// plain label keeps its default action, so a click on it also moves the focus to the control that
// SetLabelFor tied to it.
EM_JS(int, ohmira_label, (int parent, int link), {
    const layer = Module.ohmira;
    const label = document.createElement(link ? 'a' : 'label');
    label.className = link ? 'ohmira-label ohmira-link' : 'ohmira-label';
    layer.get(parent).appendChild(label);
    const id = layer.add(label);
    // The program opens a link's address (Enter on it clicks too); the browser's own opening
    // would be a second one.
    label.addEventListener('click', event => {
        if (link) event.preventDefault();
        layer.post(layer.kinds.click, id, 0, 0);
    });
    label.addEventListener('mouseenter', () => layer.post(layer.kinds.enter, id, 0, 0));
    label.addEventListener('mouseleave', () => layer.post(layer.kinds.leave, id, 0, 0));
    return id;
});

// The DOM id is what SetLabelFor points a label at, and it can be set only once the layer has
// given its number. Browsers fire the input event for the user's edits, not for a value set by
// script, so SetValue does not come back as an event. In the same way maxLength limits typing, not
// SetValue.
EM_JS(int, ohmira_edit, (int parent), {
    const layer = Module.ohmira;
    const edit = document.createElement('input');
    edit.type = 'text';
    edit.className = 'ohmira-edit';
    edit.autocomplete = 'off';
    edit.spellcheck = false;
    edit.maxLength = 32767;
    layer.get(parent).appendChild(edit);
    const id = layer.add(edit);
    edit.id = 'ohmira-' + id;
    edit.addEventListener('input', () => layer.post(layer.kinds.input, id, 0, 0));
    return id;
});

// The chosen index travels with the event, so it tells the choice as it was at that moment even if
// the queue is read later. Setting the index from the program fires no change event.
EM_JS(int, ohmira_select, (int parent), {
    const layer = Module.ohmira;
    const select = document.createElement('select');
    select.className = 'ohmira-select';
    layer.get(parent).appendChild(select);
    const id = layer.add(select);
    select.id = 'ohmira-' + id;
    select.addEventListener('change', () =>
        layer.post(layer.kinds.change, id, select.selectedIndex, 0));
    return id;
});

// Other functions rely on the line being the first child and the list the last. Keydown posts a
// code and a character: "a" gives 0 and 97, Shift gives 0 and 0, Alt with ArrowDown gives 6 in
// place of 4. The arrows never reach the browser, which would move the caret; Enter and Escape are
// held back just while the list is open, and Tab keeps moving the focus. The listener on the
// document runs in the capture phase, so a press elsewhere is seen even if a handler there stops
// it.
EM_JS(int, ohmira_typed_list, (int parent), {
    const layer = Module.ohmira;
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
    line.addEventListener('input', () => layer.post(K.input, id, 0, 0));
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
            // Both the row's frame and the pointer are in viewport coordinates, so a scrolled list
            // needs no correction.
            const row = entries[i].getBoundingClientRect();
            // The bottom edge belongs to the next row: with rows at 100 to 116 and 116 to 132, a
            // pointer at 116 picks the second alone.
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
});

// The caption has a span of its own, so that the text and the glyph can be replaced independently.
// It must stay the last child, where SetText looks for it.
EM_JS(int, ohmira_button, (int parent), {
    const layer = Module.ohmira;
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'ohmira-button';
    const caption = document.createElement('span');
    button.appendChild(caption);
    layer.get(parent).appendChild(button);
    const id = layer.add(button);
    button.addEventListener('click', () => layer.post(layer.kinds.click, id, 0, 0));
    return id;
});

// The id names the frame, not the img inside it: SetBox places the frame, and SetPicture reaches
// the image as its first child.
EM_JS(int, ohmira_image, (int parent), {
    const layer = Module.ohmira;
    const frame = document.createElement('div');
    frame.className = 'ohmira-picture';
    const image = document.createElement('img');
    image.alt = "";
    image.decoding = 'async';
    frame.appendChild(image);
    layer.get(parent).appendChild(frame);
    return layer.add(frame);
});

// An ordinary click is answered by the program, as the label's listener stops the default. The
// address still serves the browser's own ways, such as the middle button or the context menu;
// noopener keeps the opened page from getting a handle to this one.
EM_JS(void, ohmira_set_link, (int id, const char* address), {
    const link = Module.ohmira.get(id);
    if (link.tagName !== 'A') return;
    link.href = UTF8ToString(address);
    link.target = '_blank';
    link.rel = 'noopener';
});

EM_JS(void, ohmira_remove, (int id), { Module.ohmira.drop(id); });

// The unit has to be added, because CSS ignores a bare number as a length unless it is 0.
EM_JS(void, ohmira_set_box, (int id, int left, int top, int width, int height), {
    const style = Module.ohmira.get(id).style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
});

// Setting textContent replaces all children, so on a button it is aimed at the caption span; on
// the button itself it would wipe out the glyph.
EM_JS(void, ohmira_set_text, (int id, const char* text), {
    const node = Module.ohmira.get(id);
    const target = node.classList.contains('ohmira-button') ? node.lastChild : node;
    target.textContent = UTF8ToString(text);
});

// The line height is 1.2 times the size, rounded down after adding 2 before the division: 13
// pixels give 80 / 5 = 16, and 11 give 68 / 5 = 13. The unsigned shift undoes the sign that a
// large colour value takes on as an int, and the padding keeps leading zeros: 0xFF becomes
// #0000ff. A system colour ignores rgb.
EM_JS(void, ohmira_set_font, (int id, int pixels, int bold, int underline, int rgb, int system), {
    const style = Module.ohmira.get(id).style;
    style.fontSize = pixels + 'px';
    style.setProperty('--font-size', pixels + 'px');
    style.lineHeight = Math.floor((pixels * 6 + 2) / 5) + 'px';
    style.fontWeight = bold ? 'bold' : 'normal';
    style.textDecoration = underline ? 'underline' : 'none';
    style.color = system ? 'WindowText' : '#' + (rgb >>> 0).toString(16).padStart(6, '0');
});

// The empty string removes the inline cursor, which leaves the choice to the style sheet.
EM_JS(void, ohmira_set_cursor, (int id, int hand), {
    const node = Module.ohmira.get(id);
    node.style.cursor = hand ? 'pointer' : "";
    // What takes a click gets a finger's size on a phone.
    node.classList.toggle('ohmira-clickable', !!hand);
});

// With -1 the element is out of the Tab order but can still be focused by a click or by Focus. In
// a typed list the line is the part that takes the focus, not the box around it.
EM_JS(void, ohmira_set_tab_stop, (int id, int stop), {
    const node = Module.ohmira.get(id);
    const target = node.classList.contains('ohmira-combo') ? node.firstChild : node;
    target.tabIndex = stop ? 0 : -1;
});

// A label can point only at an element with a DOM id. An edit, a select and the line of a typed
// list get one when made; a button has none, and then the label stays as it was.
EM_JS(void, ohmira_set_label_for, (int label, int control), {
    const layer = Module.ohmira;
    const node = layer.get(control);
    const target = node.classList.contains('ohmira-combo') ? node.firstChild : node;
    if (target.id) layer.get(label).htmlFor = target.id;
});

EM_JS(void, ohmira_set_wrap, (int id, int wrap, int right), {
    const node = Module.ohmira.get(id);
    node.classList.toggle('ohmira-wrapped', !!wrap);
    node.style.textAlign = right ? 'right' : 'left';
});

// Appending a node that is already in the document moves it, it does not copy it. As elements with
// tabIndex 0 are reached in document order, calling this for siblings one after another sets their
// Tab order. The move takes the node out for a moment, so focus inside it is lost.
EM_JS(void, ohmira_move_to_end, (int id), {
    const node = Module.ohmira.get(id);
    node.parentNode.appendChild(node);
});

// The caption is read back from document.title, not from the argument, so both show the same text:
// the browser strips and collapses spaces there, turning "  A   B " into "A B".
EM_JS(void, ohmira_set_title, (int form, const char* title), {
    document.title = UTF8ToString(title);
    Module.ohmira.get(form).firstChild.textContent = document.title;
});

// A width of 0 is the sign to hide the form; the height plays no part in that. Pictures are asked
// for only after the form is revealed.
EM_JS(void, ohmira_show_form, (int id, int width, int height), {
    const form = Module.ohmira.get(id);
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    form.hidden = width === 0;
    if (!form.hidden) Module.ohmira.showPictures(form);
});

// The result is malloc memory that the caller must free, as with the other functions that return
// text.
EM_JS(char*, ohmira_value, (int id), {
    const node = Module.ohmira.get(id);
    const line = node.classList.contains('ohmira-combo') ? node.firstChild : node;
    const value = line.value;
    const length = lengthBytesUTF8(value) + 1;
    const text = _malloc(length);
    stringToUTF8(value, text, length);
    return text;
});

EM_JS(void, ohmira_set_value, (int id, const char* value), {
    const node = Module.ohmira.get(id);
    const line = node.classList.contains('ohmira-combo') ? node.firstChild : node;
    line.value = UTF8ToString(value);
});

// Counted in UTF-16 units, not in the bytes of the C++ string: after "é" the position is 1, though
// its UTF-8 takes 2 bytes. The | 0 turns a missing position into 0.
EM_JS(int, ohmira_selection_end, (int id), {
    const node = Module.ohmira.get(id);
    const line = node.classList.contains('ohmira-combo') ? node.firstChild : node;
    return line.selectionEnd | 0;
});

// Uses the same UTF-16 units as the function above, with the end left out: 3 and 8 select the
// units 3 to 7. Equal values just place the caret.
EM_JS(void, ohmira_set_selection, (int id, int start, int end), {
    const node = Module.ohmira.get(id);
    const line = node.classList.contains('ohmira-combo') ? node.firstChild : node;
    line.setSelectionRange(start, end);
});

// Acts on the edit's own input element, which stays focusable and selectable, so its text can
// still be copied.
EM_JS(void, ohmira_set_read_only, (int id, int readOnly), {
    Module.ohmira.get(id).readOnly = !!readOnly;
});

// CSS counts grid lines from 1, so row 0 becomes 1. The column must be 0, 1 or 2: 0 gives "1 /
// -1", from the first line to the last, and the others name one column. A negative first means
// there is no range, and null is stored.
EM_JS(void, ohmira_set_narrow_cell, (int id, int row, int column, int first, int last), {
    const node = Module.ohmira.get(id);
    node.style.setProperty('--narrow-row', String(row + 1));
    node.style.setProperty('--narrow-column', ['1 / -1', '1', '2'][column]);
    node.ohmiraRow = row;
    node.ohmiraSight = first >= 0 ? [first, last] : null;
});

// This is a hint for the on-screen keyboard and restricts nothing; any text can still be typed or
// pasted.
EM_JS(void, ohmira_set_numeric, (int id, int numeric), {
    const node = Module.ohmira.get(id);
    if (numeric) node.inputMode = 'decimal';
    else node.removeAttribute('inputmode');
});

// Entries are separated by newlines, so an entry cannot hold one. The empty string is tested first
// because splitting it would give one empty entry, not none.
EM_JS(void, ohmira_set_items, (int id, const char* joined), {
    const node = Module.ohmira.get(id);
    const text = UTF8ToString(joined);
    const items = text.length ? text.split('\n') : [];
    if (node.tagName === 'SELECT') {
        node.replaceChildren(...items.map(item => new Option(item)));
        // A drop-down select picks its first option by itself when filled; -1 leaves nothing
        // chosen until SetSelectIndex or the user chooses.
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
});

EM_JS(void, ohmira_set_select_index, (int id, int index), {
    Module.ohmira.get(id).selectedIndex = index;
});

EM_JS(int, ohmira_select_index, (int id), { return Module.ohmira.get(id).selectedIndex; });

// The height is a limit, not a fixed size: 8 rows of 16 allow 130 pixels, and a shorter list takes
// less while a longer one scrolls. SetItems has to come first, as the row height is set on the
// entries present now. A highlighted index of -1 marks no entry.
EM_JS(void, ohmira_open_drop, (int id, int rows, int rowHeight, int highlighted), {
    const node = Module.ohmira.get(id);
    const list = node.lastChild;
    list.style.maxHeight = (rows * rowHeight + 2) + 'px';
    for (const entry of list.childNodes) entry.style.height = rowHeight + 'px';
    list.hidden = false;
    node.firstChild.setAttribute('aria-expanded', 'true');
    const entries = list.childNodes;
    for (let i = 0; i < entries.length; ++i)
        entries[i].setAttribute('aria-selected', i === highlighted ? 'true' : 'false');
    if (entries[highlighted]) {
        // The focus stays in the line while the list is open, so a screen reader learns of the
        // current entry through its id.
        node.firstChild.setAttribute('aria-activedescendant', entries[highlighted].id);
        entries[highlighted].scrollIntoView({block: 'nearest'});
    }
});

// Marks one entry and clears the rest, which also undoes what the mouse marked when moving over
// the list. An index without an entry, such as -1, clears all of them.
EM_JS(void, ohmira_highlight, (int id, int index), {
    const node = Module.ohmira.get(id);
    const entries = node.lastChild.childNodes;
    for (let i = 0; i < entries.length; ++i)
        entries[i].setAttribute('aria-selected', i === index ? 'true' : 'false');
    if (entries[index]) {
        node.firstChild.setAttribute('aria-activedescendant', entries[index].id);
        // With "nearest" the list scrolls just as far as needed, and not at all when the entry is
        // already in sight.
        entries[index].scrollIntoView({block: 'nearest'});
    } else {
        node.firstChild.removeAttribute('aria-activedescendant');
    }
});

// The entries stay in place, so the list can be opened again without SetItems. Its hidden state is
// also what the line's keydown listener consults before it holds back Enter and Escape.
EM_JS(void, ohmira_close_drop, (int id), {
    const node = Module.ohmira.get(id);
    node.lastChild.hidden = true;
    node.firstChild.setAttribute('aria-expanded', 'false');
    node.firstChild.removeAttribute('aria-activedescendant');
});

// The bytes are copied out of the program's memory by slice, so the caller need not keep them
// after the call. An existing image is used again, and its earlier blob address is revoked before
// the new one is set, since the browser would otherwise hold the old data.
EM_JS(void, ohmira_set_glyph, (int id, const unsigned char* png, int size, int width, int height), {
    const button = Module.ohmira.get(id);
    let image = button.querySelector('img');
    if (size === 0) {
        // No data means no glyph, which leaves the button with its caption alone.
        if (image) image.remove();
        return;
    }
    if (!image) {
        image = document.createElement('img');
        image.alt = "";
        // Goes in front of the span, so that the caption remains the last child.
        button.insertBefore(image, button.firstChild);
    }
    const data = new Blob([HEAPU8.slice(png, png + size)], {type: 'image/png'});
    if (image.src) URL.revokeObjectURL(image.src);
    image.src = URL.createObjectURL(data);
    image.width = width;
    image.height = height;
    // A picture that cannot be decoded shows nothing, not the browser's sign for a broken one.
    image.ohmiraPending = true;
    image.decode().then(() => { image.ohmiraPending = false; },
                        () => { image.ohmiraPending = false; image.remove(); });
});

// Without a file and without data just the size changes and the present picture stays. If both are
// given, the file wins.
EM_JS(void, ohmira_set_picture, (int id, const char* file, const unsigned char* jpeg, int size,
                                 int width, int height), {
    const layer = Module.ohmira;
    const image = layer.get(id).firstChild;
    if (file || size > 0) {
        // Only blob addresses are held open by the browser and need releasing; a picture from a
        // file has none.
        if (image.src.startsWith('blob:')) URL.revokeObjectURL(image.src);
        // Takes the old picture off at once, so it is not shown while the new one is pending.
        image.removeAttribute('src');
        // Records what to show, not the picture itself; for data that is an address in the
        // program's memory and a size, with no copy made here.
        image.ohmiraPicture = file ? {file: UTF8ToString(file)} : {data: jpeg, size: size};
        if (file) layer.prefetch(image.ohmiraPicture.file);
        image.setAttribute('data-pending', "");
        layer.showPictures(layer.get(id).parentNode);
    }
    image.style.width = width + 'px';
    image.style.height = height + 'px';
});

EM_JS(void, ohmira_prefetch, (const char* file), {
    Module.ohmira.prefetch(UTF8ToString(file));
});

// The focus counts when it is on a part inside as well, as in a typed list, where the line has it
// and the id belongs to the box.
EM_JS(int, ohmira_focused, (int id), {
    const node = Module.ohmira.get(id);
    const active = document.activeElement;
    return node && active && (node === active || node.contains(active)) ? 1 : 0;
});

EM_JS(void, ohmira_focus, (int id), {
    const node = Module.ohmira.get(id);
    const target = node.classList.contains('ohmira-combo') ? node.firstChild : node;
    target.focus();
});

// An element that is not rendered, itself or through a hidden ancestor, has no client rectangles.
// So a control on a tab that is not shown counts as not visible, while one merely scrolled out of
// sight counts as visible.
EM_JS(int, ohmira_visible, (int id), {
    const node = Module.ohmira.get(id);
    return node && node.getClientRects().length > 0 ? 1 : 0;
});

// Climbs from the focused node to the nearest one the layer knows: the line of a typed list gives
// the box's id, and a tab button gives its page control's. 0 means that none was found, so it can
// never name an element.
EM_JS(int, ohmira_active_element, (), {
    for (let node = document.activeElement; node; node = node.parentNode)
        if (node.ohmiraId) return node.ohmiraId;
    return 0;
});

EM_JS(int, ohmira_text_width, (const char* text, int pixels, int bold), {
    return Module.ohmira.textWidth(UTF8ToString(text),
                                   (bold ? 'bold ' : "") + pixels + 'px "Ohmira Tahoma"');
});

// An element has a height only while it is laid out in the document, so the measuring one is
// appended, read and removed before the browser can paint it. Rounding up keeps a fraction of a
// pixel from cutting the last line.
EM_JS(int, ohmira_wrapped_height, (const char* text, int pixels, int width), {
    const measure = document.createElement('div');
    measure.className = 'ohmira-measure';
    measure.style.fontSize = pixels + 'px';
    measure.style.width = width + 'px';
    measure.textContent = UTF8ToString(text);
    document.body.appendChild(measure);
    const height = Math.ceil(measure.getBoundingClientRect().height);
    measure.remove();
    return height;
});

// These sizes leave out the page's scroll bars, unlike those of window.innerWidth and innerHeight.
EM_JS(int, ohmira_viewport_width, (), { return document.documentElement.clientWidth; });
EM_JS(int, ohmira_viewport_height, (), { return document.documentElement.clientHeight; });

// The box must be in the document before showModal, which throws otherwise. OK, Enter, Escape and
// the browser's own cancel all lead to close, which posts boxClosed once and leaves the dialog
// standing; CloseBox takes it down. The text is focusable only if it overflows by more than one
// pixel: 202 over 200 counts, 201 does not. That is worked out again on each resize, and the
// listener on window goes once the box is closed or detached.
EM_JS(int, ohmira_open_box, (int error, const char* title, const char* text, int left, int top,
                             int width, int height, int iconLeft, int iconTop, int iconSize,
                             int textLeft, int textTop, int textWidth, int textHeight, int scrolls,
                             int okLeft, int okTop, int okWidth, int okHeight), {
    const layer = Module.ohmira;
    const place = (node, l, t, w, h) => {
        node.style.left = l + 'px';
        node.style.top = t + 'px';
        node.style.width = w + 'px';
        node.style.height = h + 'px';
    };
    const box = document.createElement('dialog');
    box.className = 'ohmira-box';
    box.setAttribute('role', 'alertdialog');
    const id = layer.add(box);
    const caption = document.createElement('div');
    caption.className = 'ohmira-box-title';
    caption.id = 'ohmira-box-title-' + id;
    caption.textContent = UTF8ToString(title);
    const client = document.createElement('div');
    client.className = 'ohmira-box-client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    const message = document.createElement('div');
    message.className = 'ohmira-box-text' + (scrolls ? ' ohmira-scrolls' : "");
    message.id = 'ohmira-box-text-' + id;
    message.textContent = UTF8ToString(text);
    place(message, textLeft, textTop, textWidth, textHeight);
    client.appendChild(message);
    if (error) {
        // For a plain message the icon's position and size go unused. The icon holds no text, so
        // its label is what a screen reader says.
        const icon = document.createElement('div');
        icon.className = 'ohmira-box-icon';
        icon.setAttribute('role', 'img');
        icon.setAttribute('aria-label', 'Chyba');
        place(icon, iconLeft, iconTop, iconSize, iconSize);
        client.appendChild(icon);
    }
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'ohmira-box-ok';
    ok.textContent = 'OK';
    place(ok, okLeft, okTop, okWidth, okHeight);
    client.appendChild(ok);
    box.append(caption, client);
    box.setAttribute('aria-labelledby', caption.id);
    box.setAttribute('aria-describedby', message.id);
    box.style.left = left + 'px';
    box.style.top = top + 'px';
    const plain = UTF8ToString(text);
    let closed = false;
    const close = () => {
        if (closed) return;
        closed = true;
        layer.post(layer.kinds.boxClosed, id, 0, 0);
    };
    ok.addEventListener('click', close);
    box.addEventListener('cancel', event => {
        event.preventDefault();
        close();
    });
    box.addEventListener('keydown', event => {
        if (event.key === 'Enter' || event.key === 'Escape') {
            // Enter would otherwise press the focused OK button too, and Escape would set off the
            // dialog's own cancel.
            event.preventDefault();
            close();
        } else if ((event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'C')) {
            // Replaces the browser's copy, which would take just the selection, with the whole
            // message.
            event.preventDefault();
            layer.copy(plain);
        }
    });
    document.body.appendChild(box);
    box.showModal();
    ok.focus();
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
});

// The dialog is closed first, which ends the modal state and gives the page its input back, and
// then its id is dropped. A box already closed skips the first step.
EM_JS(void, ohmira_close_box, (int id), {
    const box = Module.ohmira.get(id);
    if (box && box.open) box.close();
    Module.ohmira.drop(id);
});

EM_JS(char*, ohmira_decimal_separator, (), {
    const value = Module.ohmira.decimalSeparator();
    const length = lengthBytesUTF8(value) + 1;
    const text = _malloc(length);
    stringToUTF8(value, text, length);
    return text;
});

EM_JS(void, ohmira_open, (const char* address), { Module.ohmira.open(UTF8ToString(address)); });

// Two numbers are in play: the one passed in comes back with each tick, so the program can tell
// its timers apart, and the one returned is the browser's handle, which StopTimer needs. Ticks
// belong to no element, hence the 0.
EM_JS(int, ohmira_start_timer, (int number, int milliseconds), {
    const layer = Module.ohmira;
    return setInterval(() => layer.post(layer.kinds.tick, 0, number, 0), milliseconds);
});

// Stops further ticks but does not take back one already in the queue, so a last tick may still be
// read after this.
EM_JS(void, ohmira_stop_timer, (int timer), { clearInterval(timer); });

// The frame callback runs before the browser paints; the timeout inside it runs as a later task,
// so the tick follows the drawing of what was changed up to now. It posts once, not repeatedly.
EM_JS(void, ohmira_tick_after_frame, (int number), {
    const layer = Module.ohmira;
    requestAnimationFrame(() => setTimeout(() => layer.post(layer.kinds.tick, 0, number, 0), 0));
});

// clang-format on

namespace ohmira::dom {

namespace {

// Takes over a buffer that the JavaScript side got from _malloc, which is why free is the right
// match. Null gives an empty string. The pointer must not be used afterwards.
std::string Take(char* text) {
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

}  // namespace

// Returns false on an empty queue and leaves the event as it was, so a caller can loop until then.
bool NextEvent(Event& event) {
    int fields[4] = {};
    char* text = ohmira_next(fields);
    if (text == nullptr) return false;
    event = {fields[0], fields[1], fields[2], fields[3], Take(text)};
    return true;
}

// Suspends the C++ stack until the layer's promise settles. Listeners run in the meantime, and
// what they post is there for NextEvent afterwards.
void Wait(int milliseconds) { ohmira_wait(milliseconds); }

int CreateForm() { return ohmira_form(); }
int CreatePageControl(int parent) { return ohmira_page_control(parent); }
// The pointer from c_str holds for the length of the call, which is enough: the JavaScript decodes
// the caption into a string of its own before it returns. The other wrappers that pass text for
// the page to keep work the same way.
int AddTab(int pages, const std::string& caption) { return ohmira_add_tab(pages, caption.c_str()); }
void RemoveTab(int pages, int index) { ohmira_remove_tab(pages, index); }
void ShowTab(int pages, int index, bool focus) { ohmira_show_tab(pages, index, focus ? 1 : 0); }
int CreateLabel(int parent, bool link) { return ohmira_label(parent, link ? 1 : 0); }
void SetLink(int label, const std::string& address) { ohmira_set_link(label, address.c_str()); }
int CreateEdit(int parent) { return ohmira_edit(parent); }
int CreateSelect(int parent) { return ohmira_select(parent); }
int CreateTypedList(int parent) { return ohmira_typed_list(parent); }
int CreateButton(int parent) { return ohmira_button(parent); }
int CreateImage(int parent) { return ohmira_image(parent); }
void Remove(int element) { ohmira_remove(element); }

void SetBox(int element, int left, int top, int width, int height) {
    ohmira_set_box(element, left, top, width, height);
}
void SetText(int element, const std::string& text) { ohmira_set_text(element, text.c_str()); }
void SetFont(int element, int pixels, bool bold, bool underline, std::uint32_t rgb, bool system) {
    // The cast keeps the bits of the colour, and the JavaScript reads them as unsigned again.
    ohmira_set_font(element, pixels, bold ? 1 : 0, underline ? 1 : 0, static_cast<int>(rgb),
                    system ? 1 : 0);
}
void SetHandCursor(int element, bool hand) { ohmira_set_cursor(element, hand ? 1 : 0); }
void SetTabStop(int element, bool tabStop) { ohmira_set_tab_stop(element, tabStop ? 1 : 0); }
void SetLabelFor(int label, int control) { ohmira_set_label_for(label, control); }
void SetWrap(int label, bool wrap, bool right) {
    ohmira_set_wrap(label, wrap ? 1 : 0, right ? 1 : 0);
}
void MoveToEnd(int element) { ohmira_move_to_end(element); }
void SetTitle(int form, const std::string& title) { ohmira_set_title(form, title.c_str()); }
void ShowForm(int form, int width, int height) { ohmira_show_form(form, width, height); }

std::string Value(int element) { return Take(ohmira_value(element)); }
void SetValue(int element, const std::string& value) { ohmira_set_value(element, value.c_str()); }
int SelectionEnd(int element) { return ohmira_selection_end(element); }
void SetSelection(int element, int start, int end) { ohmira_set_selection(element, start, end); }
void SetNarrowCell(int element, int row, int column, int sightFirst, int sightLast) {
    ohmira_set_narrow_cell(element, row, column, sightFirst, sightLast);
}
void SetReadOnly(int element, bool readOnly) { ohmira_set_read_only(element, readOnly ? 1 : 0); }
void SetNumericHint(int element, bool numeric) { ohmira_set_numeric(element, numeric ? 1 : 0); }

void SetItems(int list, const std::string& joined) { ohmira_set_items(list, joined.c_str()); }
void SetSelectIndex(int list, int index) { ohmira_set_select_index(list, index); }
int SelectIndex(int list) { return ohmira_select_index(list); }
void OpenDropDown(int list, int rows, int rowHeight, int highlighted) {
    ohmira_open_drop(list, rows, rowHeight, highlighted);
}
void HighlightEntry(int list, int index) { ohmira_highlight(list, index); }
void CloseDropDown(int list) { ohmira_close_drop(list); }

void SetButtonGlyph(int button, const std::uint8_t* png, std::size_t size, int width, int height) {
    ohmira_set_glyph(button, png, static_cast<int>(size), width, height);
}
void SetPicture(int image, const char* file, const std::uint8_t* jpeg, std::size_t size,
                int width, int height) {
    // The file may be null, with the picture then given as bytes. Those bytes are noted by
    // address, unlike a button glyph's, which are copied during the call.
    ohmira_set_picture(image, file, jpeg, static_cast<int>(size), width, height);
}
void Prefetch(const char* file) { ohmira_prefetch(file); }

bool Focused(int element) { return ohmira_focused(element) != 0; }
void Focus(int element) { ohmira_focus(element); }
bool Visible(int element) { return ohmira_visible(element) != 0; }
int ActiveElement() { return ohmira_active_element(); }

int TextWidth(const std::string& text, int pixels, bool bold) {
    return ohmira_text_width(text.c_str(), pixels, bold ? 1 : 0);
}
int WrappedHeight(const std::string& text, int pixels, int width) {
    return ohmira_wrapped_height(text.c_str(), pixels, width);
}
int ViewportWidth() { return ohmira_viewport_width(); }
int ViewportHeight() { return ohmira_viewport_height(); }

// Returns as soon as the box is up and does not wait for an answer. The caller waits for the
// boxClosed event with this id and then calls CloseBox, as RunBoxOnScreen does; until then the
// page under the box takes no input.
int OpenBox(bool error, const std::string& title, const std::string& text, int left, int top,
            int width, int height, int iconLeft, int iconTop, int iconSize, int textLeft,
            int textTop, int textWidth, int textHeight, bool scrolls, int okLeft, int okTop,
            int okWidth, int okHeight) {
    return ohmira_open_box(error ? 1 : 0, title.c_str(), text.c_str(), left, top, width, height,
                           iconLeft, iconTop, iconSize, textLeft, textTop, textWidth, textHeight,
                           scrolls ? 1 : 0, okLeft, okTop, okWidth, okHeight);
}
void CloseBox(int box) { ohmira_close_box(box); }

std::string DecimalSeparator() { return Take(ohmira_decimal_separator()); }
void Open(const std::string& address) { ohmira_open(address.c_str()); }
int StartTimer(int number, int milliseconds) { return ohmira_start_timer(number, milliseconds); }
void StopTimer(int timer) { ohmira_stop_timer(timer); }
void TickAfterFrame(int number) { ohmira_tick_after_frame(number); }

}  // namespace ohmira::dom
