// The test driver over the web backend, in headless Chromium. Script in a page cannot make
// trusted input, so the user's keys and clicks are made as the browser would make them: the
// value, the selection and the focus change as a user's key or click changes them, and the events
// that follow are dispatched to the element (keydown, input, change, click...). The listeners of
// the layer queue them, and the loop delivers them as the browser's turn would. The real keys of
// a real browser are proven by tests/web/e2e.py.

#include <emscripten.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/NumberText.h"
#include "driver/Driver.h"
#include "driver/DriverBackend.h"
#include "platform/web/Seam.h"

// clang-format off

// The element a control's keys and text go to: a typed list's line, else the element itself.
EM_JS(void, driver_install, (), {
    const layer = Module.ohmira;
    // A late first answer would overwrite the mark a test has just chosen.
    layer.deferSeparator = false;
    const driver = {};
    driver.target = id => {
        const node = layer.get(id);
        return node && node.classList.contains('ohmira-combo') ? node.firstChild : node;
    };
    driver.key = (target, type, key, options) => {
        const init = Object.assign({key: key, bubbles: true, cancelable: true}, options || {});
        return target.dispatchEvent(new KeyboardEvent(type, init));
    };
    // Replaces the selection of a line with the text, as typing or pasting does.
    driver.insert = (line, text, inputType) => {
        if (line.readOnly) return;
        const start = line.selectionStart, end = line.selectionEnd;
        const value = line.value.slice(0, start) + text + line.value.slice(end);
        if (line.maxLength >= 0 && value.length > line.maxLength) return;
        line.value = value;
        line.setSelectionRange(start + text.length, start + text.length);
        line.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: inputType,
                                                    data: text}));
    };
    driver.erase = (line, forward) => {
        if (line.readOnly) return;
        let start = line.selectionStart, end = line.selectionEnd;
        if (start === end) {
            // With nothing selected the range grows by one unit, held within the value. In "12,5"
            // with the cursor at 2, Backspace removes 1 to 2 and leaves "1,5" with the cursor at
            // 1. At an edge the range stays empty, and no input event follows.
            if (forward) end = Math.min(line.value.length, end + 1);
            else start = Math.max(0, start - 1);
        }
        if (start === end) return;
        line.value = line.value.slice(0, start) + line.value.slice(end);
        line.setSelectionRange(start, start);
        line.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: forward
                                                    ? 'deleteContentForward'
                                                    : 'deleteContentBackward'}));
    };
    // What Tab reaches, in order: inside an open box only its own, else the page's.
    driver.focusable = () => {
        const box = document.querySelector('dialog[open]');
        const root = box || document.body;
        return Array.from(root.querySelectorAll('input, select, button, [tabindex]')).filter(node =>
            node.tabIndex >= 0 && !node.disabled && node.getClientRects().length > 0 &&
            (box || !node.closest('dialog')));
    };
    driver.active = () => document.activeElement;
    layer.driver = driver;
});

// Gives each character the order of a real key: keydown, the change of the text, keyup. The loop
// walks whole code points, so a character made of two UTF-16 units is not split.
EM_JS(void, driver_type, (const char* text), {
    const driver = Module.ohmira.driver;
    for (const character of UTF8ToString(text)) {
        // Looked up for each character, since a listener may have moved the focus. With no active
        // element the character is dropped.
        const target = driver.active();
        if (!target) continue;
        const proceed = driver.key(target, 'keydown', character);
        // dispatchEvent() returns false when a listener cancelled the keydown, and then nothing is
        // inserted, as in a browser. The keyup still follows.
        if (proceed && (target.tagName === 'INPUT')) driver.insert(target, character, 'insertText');
        driver.key(target, 'keyup', character);
    }
});

// The number is the position in the Key enum of Driver.h, and both tables here are in its order:
// CtrlShiftTab is 9, which gives 'Tab' with Ctrl and Shift. A key added or moved there has to be
// added or moved in both tables. A dispatched key event has no effect of its own, so the default
// actions are done by hand, unless a listener cancelled the keydown.
EM_JS(void, driver_press, (int which), {
    const driver = Module.ohmira.driver;
    const target = driver.active() || document.body;
    const names = ['Backspace', 'Delete', 'Enter', 'Escape', 'Tab', 'Tab', 'ArrowUp', 'ArrowDown',
                   'Tab', 'Tab', 'v', 'c'];
    const options = [{}, {}, {}, {}, {}, {shiftKey: true}, {}, {}, {ctrlKey: true},
                     {ctrlKey: true, shiftKey: true}, {ctrlKey: true}, {ctrlKey: true}][which];
    const key = names[which];
    const proceed = driver.key(target, 'keydown', key, options);
    if (proceed) {
        // Null when something other than a line has the focus, which turns the editing keys below
        // into plain events.
        const line = target.tagName === 'INPUT' ? target : null;
        if (which === 0 && line) driver.erase(line, false);
        if (which === 1 && line) driver.erase(line, true);
        // Enter on a focused button clicks it, as the browser's default action would.
        if (which === 2 && target.tagName === 'BUTTON') target.click();
        if ((which === 4 || which === 5) && !options.ctrlKey) {
            const all = driver.focusable();
            const at = all.indexOf(target);
            // Adding the length before the remainder wraps at both ends. With 5 stops, Tab from 4
            // gives (4 + 1 + 5) % 5 = 0, and BackTab from 0 gives (0 + 4 + 5) % 5 = 4. With no
            // stops at all there is no next element, and the focus stays.
            const next = all[(at + (which === 5 ? all.length - 1 : 1) + all.length) % all.length];
            if (next) next.focus();
        }
        if ((which === 6 || which === 7) && target.tagName === 'SELECT') {
            // A closed select moves to the next entry, as Chromium on Linux and Windows does.
            const index = target.selectedIndex + (which === 7 ? 1 : -1);
            // At the first or last entry the list neither moves nor reports anything.
            if (index >= 0 && index < target.options.length) {
                // Setting the index from script raises no events, so input and change are
                // dispatched by hand, in the browser's order.
                target.selectedIndex = index;
                target.dispatchEvent(new Event('input', {bubbles: true}));
                target.dispatchEvent(new Event('change', {bubbles: true}));
            }
        }
        // The text comes from a variable of the layer and not from the browser's clipboard. It
        // goes in by the same path as typing, so a read-only line refuses it, and so does a line
        // it would make too long.
        if (which === 10 && line) driver.insert(line, Module.ohmira.clipboard, 'insertFromPaste');
        if (which === 11 && line)
            Module.ohmira.clipboard = line.value.slice(line.selectionStart, line.selectionEnd);
    }
    driver.key(target, 'keyup', key, options);
});

// Reads one number about a control, chosen by code, so that a single bridge function serves many
// queries. The node is the control's outer element, the target the one that takes its keys. They
// differ for a typed list, whose place is that of the outer element but whose font, cursor and
// text length are those of its line. The codes have to agree with the calls to Number further
// down.
EM_JS(int, driver_number, (int id, int what), {
    const driver = Module.ohmira.driver;
    const node = Module.ohmira.get(id);
    const target = driver.target(id);
    const style = getComputedStyle(target);
    switch (what) {
        case 0: return node.offsetLeft;
        case 1: return node.offsetTop;
        case 2: return node.offsetWidth;
        case 3: return node.offsetHeight;
        // The computed size is in pixels and may be a fraction: "13.3333px" gives 13.
        case 4: return Math.round(parseFloat(style.fontSize));
        // The computed weight is a number even where the style says bold, and 700 is what bold
        // stands for.
        case 5: return parseInt(style.fontWeight, 10) >= 700 ? 1 : 0;
        case 6: return style.textDecorationLine.includes('underline') ? 1 : 0;
        case 7: {
            // The computed colour reads like "rgb(0, 102, 204)". Its first three numbers are
            // packed as 0xRRGGBB, here 0x0066CC.
            const rgb = style.color.match(/[0-9]+/g).map(Number);
            return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
        }
        case 22: {
            const rgb = style.backgroundColor.match(/[0-9]+/g).map(Number);
            return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
        }
        // Weight, size and family are put together in the order of a CSS font value, so the text
        // is measured in the font the label has.
        case 8: return Module.ohmira.textWidth(node.textContent, style.fontWeight + ' ' +
                                               style.fontSize + ' "Ohmira Tahoma"');
        // Needs a line height that computes to a length. A fraction is rounded up, so 15.6 gives
        // 16.
        case 9: return Math.ceil(parseFloat(style.lineHeight));
        // The height of the whole content, also where it runs past the element. It is not less
        // than the element's own inner height, so a short text in a tall label gives the label's
        // height.
        case 10: return node.scrollHeight;
        case 11: return node.classList.contains('ohmira-combo') ? 1 : 0;
        case 12: return target.readOnly ? 1 : 0;
        // An element that Tab does not reach has a tabIndex of -1. One that cannot be disabled has
        // no such property, which counts as enabled here.
        case 13: return target.tabIndex >= 0 && !target.disabled ? 1 : 0;
        case 14: return style.cursor === 'pointer' ? 1 : 0;
        case 15: case 16: {
            const image = node.querySelector('img');
            if (!image) return 0;
            return what === 15 ? image.width : image.height;
        }
        case 22: {
            const image = node.querySelector('img');
            return !image || !image.ohmiraPending ? 1 : 0;
        }
        // An element that is not displayed has no client rectangles. This tells that the control
        // is laid out with a width, not what was painted.
        case 17: return node.getClientRects().length > 0 && node.offsetWidth > 0 ? 1 : 0;
        // The bitwise or turns a missing selection into 0.
        case 18: return target.selectionEnd | 0;
        case 19: return target.value.length;
        case 20: return node.clientWidth;
        case 21: return node.clientHeight;
        default: return 0;
    }
});

// Returns a text about a control or the page, chosen by code, in memory allocated here for the
// caller to free, which Take does. Codes from 100 up mean a tab's text, with the index added to
// 100.
EM_JS(char*, driver_text, (int id, int what), {
    const driver = Module.ohmira.driver;
    const node = Module.ohmira.get(id);
    let text = "";
    if (what === 0) text = document.title;
    if (what === 1) {
        const target = driver.target(id);
        // A label element tied to the target by its id comes first, and aria-label is used only
        // when there is none.
        const label = target.id ? document.querySelector('label[for="' + target.id + '"]') : null;
        text = label ? label.textContent : (target.getAttribute('aria-label') || "");
    }
    if (what === 2) {
        const target = driver.target(id);
        // A select with nothing chosen has the index -1 and no option to read. For an element that
        // is neither a select nor a line, the text is its content.
        text = target.tagName === 'SELECT'
                   ? (target.selectedIndex >= 0 ? target.options[target.selectedIndex].text : "")
                   : target.tagName === 'INPUT' ? target.value : node.textContent;
    }
    if (what === 3) {
        // The attribute is taken as a single id, and the description is the text of the element it
        // names.
        const described = driver.target(id).getAttribute('aria-describedby');
        const node = described ? document.getElementById(described) : null;
        text = node ? node.textContent : "";
    }
    if (what === 4) {
        // The announcement region belongs to the page, so the form's id plays no part in this one.
        const region = document.getElementById('ohmira-announced');
        text = region ? region.textContent : "";
    }
    if (what >= 100) {
        // The first child of the pages' element holds the tabs in order, so 102 reads the third.
        // An index past the last finds no tab and gives no text.
        const tab = node.firstChild.childNodes[what - 100];
        text = tab ? tab.textContent : "";
    }
    const length = lengthBytesUTF8(text) + 1;
    const out = _malloc(length);
    stringToUTF8(text, out, length);
    return out;
});

EM_JS(void, driver_focus, (int id), { Module.ohmira.driver.target(id).focus(); });

// A negative end means the end of the value, which is how SelectAll reaches it without knowing the
// length. An equal start and end place the cursor.
EM_JS(void, driver_select, (int id, int start, int end), {
    const line = Module.ohmira.driver.target(id);
    line.setSelectionRange(start, end < 0 ? line.value.length : end);
});

// A mousedown made by script does not move the focus, so it is moved by hand between the press and
// the release, where a browser would do it. A label keeps the focus where it is. click() at the
// end also runs the element's default action.
EM_JS(void, driver_click, (int id), {
    const node = Module.ohmira.driver.target(id);
    const init = {bubbles: true, cancelable: true, button: 0};
    node.dispatchEvent(new MouseEvent('mousedown', init));
    if (node.tabIndex >= 0 && node.tagName !== 'LABEL') node.focus();
    node.dispatchEvent(new MouseEvent('mouseup', init));
    node.click();
});

// A browser does not let these two events bubble, so they go to the control's own element and to
// no listener further out.
EM_JS(void, driver_hover, (int id, int inside), {
    const node = Module.ohmira.get(id);
    node.dispatchEvent(new MouseEvent(inside ? 'mouseenter' : 'mouseleave', {bubbles: false}));
});

// A pick with the mouse: a select takes the entry (and reports only a change, as browsers do);
// a typed list is opened with its button and the entry clicked.
EM_JS(int, driver_pick, (int id, int row, int step), {
    const node = Module.ohmira.get(id);
    if (node.tagName === 'SELECT') {
        node.focus();
        // Picking the entry already shown moves the focus but raises no event, which is what
        // ReportsPickOfTheChosenEntry promises for this backend.
        if (node.selectedIndex !== row) {
            node.selectedIndex = row;
            node.dispatchEvent(new Event('input', {bubbles: true}));
            node.dispatchEvent(new Event('change', {bubbles: true}));
        }
        // 1 means that the pick is done, 0 that a typed list was asked to open and step 1 has to
        // follow, and -1 that the list was hidden at step 1.
        return 1;
    }
    const init = {bubbles: true, cancelable: true, button: 0};
    if (step === 0) {
        node.firstChild.focus();
        // A typed list is made of its line, then its button, with the list of entries as the last
        // child. This function relies on that order.
        const drop = node.childNodes[1];
        drop.dispatchEvent(new MouseEvent('mousedown', init));
        drop.click();
        // The events have only been raised so far, and the program has to take them before the
        // list shows, so the click on the entry is a call of its own.
        return 0;
    }
    // The click lands where a pointer on the entry's middle does, on whatever the engine finds
    // there (the list itself, in some).
    const list = node.lastChild;
    if (list.hidden) return -1;
    const entry = list.childNodes[row];
    entry.scrollIntoView({block: 'nearest'});
    const place = entry.getBoundingClientRect();
    const x = place.left + place.width / 2, y = place.top + place.height / 2;
    const at = Object.assign({clientX: x, clientY: y}, init);
    const target = document.elementFromPoint(x, y) || entry;
    target.dispatchEvent(new MouseEvent('mousedown', at));
    target.dispatchEvent(new MouseEvent('mouseup', at));
    target.dispatchEvent(new MouseEvent('click', at));
    return 1;
});

// A select always gives 0, because its drop-down belongs to the browser and cannot be seen from
// the page.
EM_JS(int, driver_drop_open, (int id), {
    const node = Module.ohmira.get(id);
    return node.tagName !== 'SELECT' && !node.lastChild.hidden ? 1 : 0;
});

EM_JS(int, driver_page_has_focus, (), { return document.hasFocus() ? 1 : 0; });

EM_JS(void, driver_clipboard_set, (const char* text), {
    Module.ohmira.clipboard = UTF8ToString(text);
});

EM_JS(char*, driver_clipboard, (), {
    const text = Module.ohmira.clipboard;
    const length = lengthBytesUTF8(text) + 1;
    const out = _malloc(length);
    stringToUTF8(text, out, length);
    return out;
});

// A null pointer clears the chosen language, which is how PutBackRegionalSettings undoes a test's
// choice.
EM_JS(void, driver_language, (const char* language), {
    Module.ohmira.language = language ? UTF8ToString(language) : null;
});

EM_JS(void, driver_announce_language, (), { window.dispatchEvent(new Event('languagechange')); });

EM_JS(int, driver_box, (int id, int what), {
    const box = Module.ohmira.get(id);
    const ok = box.querySelector('.ohmira-box-ok');
    const inside = (rect, outer) => rect.left >= outer.left && rect.top >= outer.top &&
                                    rect.right <= outer.right && rect.bottom <= outer.bottom;
    const viewport = {left: 0, top: 0, right: document.documentElement.clientWidth,
                      bottom: document.documentElement.clientHeight};
    switch (what) {
        // Both rectangles are in viewport coordinates, so they compare directly, and touching an
        // edge still counts as inside.
        case 0: return inside(box.getBoundingClientRect(), viewport) ? 1 : 0;
        // The button has to lie within the box as well as the viewport, so one pushed out of a box
        // that is too small does not count as visible.
        case 1: return inside(ok.getBoundingClientRect(), box.getBoundingClientRect()) &&
                       inside(ok.getBoundingClientRect(), viewport) ? 1 : 0;
        case 2: return box.open && box.contains(document.activeElement) ? 1 : 0;
        case 3: return ok === document.activeElement || box.contains(document.activeElement)
                       ? 1 : 0;
        case 4: {
            const text = box.querySelector('.ohmira-box-text');
            // Both heights are rounded to whole pixels, so a difference of one is let through: 61
            // in 60 passes, 62 does not. A text that scrolls passes at any height.
            return text.scrollHeight <= text.clientHeight + 1 ||
                   getComputedStyle(text).overflowY === 'auto' ? 1 : 0;
        }
        default: return 0;
    }
});

EM_JS(char*, driver_box_title, (int id), {
    const title = Module.ohmira.get(id).querySelector('.ohmira-box-title').textContent;
    const length = lengthBytesUTF8(title) + 1;
    const out = _malloc(length);
    stringToUTF8(title, out, length);
    return out;
});

// Calls click() on the button directly, so this works wherever the focus is.
EM_JS(void, driver_box_ok, (int id), {
    Module.ohmira.get(id).querySelector('.ohmira-box-ok').click();
});

// clang-format on

namespace ohmira::test {

namespace {

// Above zero while a tick runs. It is a count and not a flag, so that a tick of another Every
// call, run inside the first, does not clear it on its return.
int insideTick = 0;

// Takes over a string that one of the script functions allocated: copies it, then frees it. Each
// such result has to pass through here once, or its memory is lost.
std::string Take(char* text) {
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

int Element(const TControl& control) { return seam::ElementOf(control); }
int Number(const TControl& control, int what) { return driver_number(Element(control), what); }

// After a user's input the loop takes what it queued, unless a tick gave it: the loop around the
// tick takes it then, as it would a user's.
void Delivered() {
    if (insideTick == 0) seam::Pump();
}

// A flag is enough here, with no old value beside it, because putting back means clearing the
// language and not writing an earlier one.
bool languageSaved = false;

}  // namespace

// Has to run before any other function of the driver, since the script functions find their
// helpers in the object this installs. main calls it first.
void PrepareEnvironment() { driver_install(); }

std::string Backend() { return "web"; }

std::string Platform() { return "chromium"; }

void ProcessEvents() { seam::Pump(); }

// The events are taken before each test of the state, and the time is looked at only after it. So
// the state is tested at least once, even with a bound of 0, and an effect that arrives in the
// last round still counts.
bool WaitFor(const std::function<bool()>& state, int milliseconds) {
    const double end = emscripten_get_now() + milliseconds;
    for (;;) {
        seam::Pump();
        if (state()) return true;
        if (emscripten_get_now() >= end) return false;
        // Gives the browser its turn for a few milliseconds, without which timers and rendering
        // could not move on while a test waits.
        seam::WaitAndPump(5);
    }
}

void Every(int milliseconds, std::function<bool()> tick) {
    seam::Every(milliseconds, [tick = std::move(tick)] {
        // While the count is up, Delivered leaves the queue alone, so input given by the tick is
        // taken by the loop around it and not from within the tick.
        ++insideTick;
        const bool more = tick();
        --insideTick;
        return more;
    });
}

bool IsActive(const TForm& form) {
    // A form under an open box is not active, and neither is one in a page that lacks the
    // browser's focus.
    return seam::ShownForm() == Element(form) && !seam::ShownBox().element &&
           driver_page_has_focus() != 0;
}

bool WaitForActive(const TForm& form) {
    return WaitFor([&form] { return IsActive(form); });
}

bool AnyFormVisible() { return seam::ShownForm() != 0; }

int Scaled(int length) { return length; }

Rect Scaled(const Rect& place) { return place; }

Rect Place(const TControl& control) {
    return {Number(control, 0), Number(control, 1), Number(control, 2), Number(control, 3)};
}

Size ClientSize(const TForm& form) { return {Number(form, 20), Number(form, 21)}; }

// A page has no frame to resize: the form keeps its size in the middle of the viewport.
void ResizeClient(TForm&, int, int) {}

std::string WindowTitle(const TForm& form) { return Take(driver_text(Element(form), 0)); }

bool HasMinimizeAndMaximize(const TForm&) { return false; }

std::vector<Size> WindowIconSizes(const TForm&) { return {}; }

std::string TabText(const TPageControl& pages, int index) {
    // The index travels inside the code: tab 2 is asked for as 102.
    return Take(driver_text(Element(pages), 100 + index));
}

FontLook Font(const TControl& control) {
    return {Number(control, 4), Number(control, 5) != 0, Number(control, 6) != 0};
}

std::uint32_t TextColour(const TLabel& label) {
    return static_cast<std::uint32_t>(Number(label, 7));
}

std::uint32_t FaceColour(const TForm& form) { return static_cast<std::uint32_t>(Number(form, 22)); }

Size TextSize(const TLabel& label) { return {Number(label, 8), Number(label, 9)}; }

int WrappedHeight(const TLabel& label) { return Number(label, 10); }

std::string ShownText(const TControl& control) { return Take(driver_text(Element(control), 2)); }

std::string AccessibleName(const TControl& control) {
    return Take(driver_text(Element(control), 1));
}

std::string AccessibleDescription(const TControl& control) {
    return Take(driver_text(Element(control), 3));
}

std::string Announcement(const TForm& form) { return Take(driver_text(Element(form), 4)); }

bool IsEditable(const TComboBox& list) { return Number(list, 11) != 0; }

bool IsReadOnly(const TEdit& edit) { return Number(edit, 12) != 0; }

bool TakesTabFocus(const TControl& control) { return Number(control, 13) != 0; }

bool LinksAreTabStops() { return true; }

bool HasHandCursor(const TControl& control) { return Number(control, 14) != 0; }

Size GlyphSize(const TBitBtn& button) {
    // The browser decodes the picture in its own time.
    if (!WaitFor([&button] { return Number(button, 22) != 0; }))
        ADD_FAILURE() << "the glyph was not decoded within 5 s";
    return {Number(button, 15), Number(button, 16)};
}

bool Draws(const TControl& control) { return Number(control, 17) != 0; }

void Focus(TControl& control) {
    driver_focus(Element(control));
    // The focus event is queued by the layer, so it is delivered before the control is asked
    // whether it has the focus.
    Delivered();
    if (!control.Focused()) ADD_FAILURE() << control.Name() << " did not take the focus";
}

void Type(std::string_view text) {
    // One character at a time, each delivered before the next, as a user's keys are.
    std::string character;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte tells the length of a UTF-8 character: 0x41 gives 1, 0xC3 gives 2, 0xE2
        // gives 3 and 0xF0 gives 4. The text has to be valid UTF-8 and start at a character's
        // first byte.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        character.assign(text.substr(i, length));
        i += length;
        driver_type(character.c_str());
        Delivered();
    }
}

void Press(Key key) {
    // The enum's value goes over as a plain number and serves as the index into the tables of
    // driver_press.
    driver_press(static_cast<int>(key));
    Delivered();
}

void SelectAll(TControl& control) { driver_select(Element(control), 0, -1); }

void SetCursorPosition(TControl& control, int position) {
    driver_select(Element(control), position, position);
}

// With a selection this is its end, without one the cursor.
int CursorPosition(const TControl& control) { return Number(control, 18); }

// A script string counts UTF-16 units, the same measure as the cursor positions.
int TextLength(const TControl& control) { return Number(control, 19); }

void SetClipboard(const std::string& text) { driver_clipboard_set(text.c_str()); }

std::string Clipboard() { return Take(driver_clipboard()); }

bool ReportsPickOfTheChosenEntry() { return false; }

void PickWithMouse(TComboBox& list, int row) {
    const int element = Element(list);
    // A pick-only list is finished by this call, which then returns 1. For a typed list it only
    // presses the button, and the wait below pumps until the list is open.
    if (driver_pick(element, row, 0) == 0) {
        Delivered();
        if (!WaitFor([element] { return driver_drop_open(element) != 0; })) {
            ADD_FAILURE() << list.Name() << " did not open";
            return;
        }
        driver_pick(element, row, 1);
    }
    Delivered();
}

void Click(TControl& control) {
    driver_click(Element(control));
    Delivered();
}

void Hover(TControl& control, bool inside) {
    driver_hover(Element(control), inside ? 1 : 0);
    Delivered();
}

bool WriteRegionalDecimalMark(char mark) {
    languageSaved = true;
    // The page's language stands in for the regional setting: Czech for the comma, US English for
    // any other mark. The answer is true for each mark, and SetRegionalDecimalMark finds out
    // afterwards whether it was taken.
    driver_language(mark == ',' ? "cs-CZ" : "en-US");
    return true;
}

bool PutBackRegionalSettings() {
    // Without a change to undo this returns false, and RestoreRegionalSettings then announces
    // nothing.
    if (!languageSaved) return false;
    languageSaved = false;
    driver_language(nullptr);
    return true;
}

void AnnounceRegionalChange() {
    driver_announce_language();
    // Pumps inside a tick as well, unlike Delivered, because SetRegionalDecimalMark compares the
    // mark right after this call.
    seam::Pump();
}

std::optional<BoxLook> ShownBox() {
    const seam::BoxParts box = seam::ShownBox();
    if (box.element == 0) return std::nullopt;
    BoxLook look;
    look.title = Take(driver_box_title(box.element));
    look.text = box.text;
    // The icon is not looked up in the page: the seam's error mark for the box decides.
    look.hasIcon = box.error;
    look.buttons = {"OK"};
    // Enter anywhere in the box closes it as OK does.
    look.okIsDefault = true;
    look.onScreen = driver_box(box.element, 0) != 0;
    look.okVisible = driver_box(box.element, 1) != 0;
    // The focus has to be inside the open box, and the page itself has to have the browser's
    // focus.
    look.active = driver_box(box.element, 2) != 0 && driver_page_has_focus() != 0;
    look.textWhole = driver_box(box.element, 4) != 0;
    return look;
}

void CloseBox() {
    // The box is asked for anew at each call, and with none shown nothing is clicked.
    if (const seam::BoxParts box = seam::ShownBox(); box.element != 0) {
        driver_box_ok(box.element);
        Delivered();
    }
}

}  // namespace ohmira::test
