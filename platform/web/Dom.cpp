/*
 * Gives the web backend plain C++ calls for creating, changing, measuring and removing what stands
 * on the page. Elements go by integer numbers: a create call returns one, and later calls pass it
 * back as the element, the parent or the list. A call goes out through its EM_JS function and
 * finishes before it returns, apart from the wait. What the user does comes back as queued events,
 * which the event loop takes with NextEvent after Wait returns. Strings that the page hands over
 * are heap blocks that pass through Take, which copies and frees them.
 */
#include "platform/web/Dom.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

// The calls into the page's side, each one line into Module.ohmira.dom (platform/web/dom.js),
// which finds the element and reaches the DOM; texts cross as UTF-8. The wait is the one call
// that returns only later (Asyncify), and the one the program's waits are made of.

// clang-format off
EM_ASYNC_JS(void, ohmira_wait, (int milliseconds), { await Module.ohmira.wait(milliseconds); });
// The pointer reaches JavaScript as a byte address in the program's memory, and the page's side
// writes the event there. NextEvent provides room for five ints, so a sixth field needs a larger
// array there as well. A result of zero means that nothing was queued.
EM_JS(int, ohmira_next, (int* fields), { return Module.ohmira.next(fields); });
// In each of these definitions the parameter names are also the names used in the JavaScript body,
// so renaming one means changing both. The compiler doesn't check the body against the C++ types.
EM_JS(int, ohmira_form, (), { return Module.ohmira.dom.form(); });
EM_JS(int, ohmira_page_control, (int parent), { return Module.ohmira.dom.pageControl(parent); });
EM_JS(int, ohmira_add_tab, (int pagesId, const char* caption), { return Module.ohmira.dom.addTab(pagesId, UTF8ToString(caption)); });
EM_JS(void, ohmira_remove_tab, (int pagesId, int index), { Module.ohmira.dom.removeTab(pagesId, index); });
EM_JS(void, ohmira_show_tab, (int pagesId, int index, int focus, int scroll), { Module.ohmira.dom.showTab(pagesId, index, focus, scroll); });
EM_JS(int, ohmira_label, (int parent, int link), { return Module.ohmira.dom.label(parent, link); });
EM_JS(int, ohmira_edit, (int parent), { return Module.ohmira.dom.edit(parent); });
EM_JS(int, ohmira_select, (int parent), { return Module.ohmira.dom.select(parent); });
EM_JS(int, ohmira_typed_list, (int parent), { return Module.ohmira.dom.typedList(parent); });
EM_JS(int, ohmira_button, (int parent), { return Module.ohmira.dom.button(parent); });
EM_JS(int, ohmira_image, (int parent), { return Module.ohmira.dom.image(parent); });
EM_JS(void, ohmira_set_link, (int id, const char* address), { Module.ohmira.dom.setLink(id, UTF8ToString(address)); });
EM_JS(void, ohmira_remove, (int id), { Module.ohmira.dom.remove(id); });
EM_JS(void, ohmira_set_box, (int id, int left, int top, int width, int height), { Module.ohmira.dom.setBox(id, left, top, width, height); });
EM_JS(void, ohmira_set_text, (int id, const char* text), { Module.ohmira.dom.setText(id, UTF8ToString(text)); });
EM_JS(void, ohmira_set_font, (int id, int pixels, int lineHeight, int bold, int underline), { Module.ohmira.dom.setFont(id, pixels, lineHeight, bold, underline); });
EM_JS(void, ohmira_set_text_role, (int id, int role, int rgb), { Module.ohmira.dom.setTextRole(id, role, rgb); });
EM_JS(void, ohmira_set_cursor, (int id, int hand), { Module.ohmira.dom.setCursor(id, hand); });
EM_JS(void, ohmira_set_tab_stop, (int id, int stop), { Module.ohmira.dom.setTabStop(id, stop); });
EM_JS(void, ohmira_set_label_for, (int label, int control), { Module.ohmira.dom.setLabelFor(label, control); });
EM_JS(void, ohmira_set_wrap, (int id, int wrap, int right), { Module.ohmira.dom.setWrap(id, wrap, right); });
EM_JS(void, ohmira_move_to_end, (int id), { Module.ohmira.dom.moveToEnd(id); });
EM_JS(void, ohmira_set_title, (int form, const char* title), { Module.ohmira.dom.setTitle(form, UTF8ToString(title)); });
EM_JS(void, ohmira_show_form, (int id, int width, int height), { Module.ohmira.dom.showForm(id, width, height); });
// Returns a newly allocated C string that the C++ side owns. It has to go through Take, otherwise
// each reading of a value leaks a block.
EM_JS(char*, ohmira_value, (int id), { return Module.ohmira.newString(Module.ohmira.dom.value(id)); });
EM_JS(void, ohmira_set_value, (int id, const char* value), { Module.ohmira.dom.setValue(id, UTF8ToString(value)); });
EM_JS(int, ohmira_selection_end, (int id), { return Module.ohmira.dom.selectionEnd(id); });
EM_JS(void, ohmira_set_selection, (int id, int start, int end), { Module.ohmira.dom.setSelection(id, start, end); });
EM_JS(void, ohmira_set_read_only, (int id, int readOnly), { Module.ohmira.dom.setReadOnly(id, readOnly); });
EM_JS(void, ohmira_set_description, (int id, const char* text), { Module.ohmira.dom.setDescription(id, UTF8ToString(text)); });
EM_JS(void, ohmira_announce, (const char* text), { Module.ohmira.dom.announce(UTF8ToString(text)); });
EM_JS(void, ohmira_set_narrow_cell, (int id, int row, int column, int first, int last), { Module.ohmira.dom.setNarrowCell(id, row, column, first, last); });
EM_JS(void, ohmira_set_numeric, (int id, int numeric), { Module.ohmira.dom.setNumeric(id, numeric); });
EM_JS(void, ohmira_set_items, (int id, const char* joined), { Module.ohmira.dom.setItems(id, UTF8ToString(joined)); });
EM_JS(void, ohmira_set_select_index, (int id, int index), { Module.ohmira.dom.setSelectIndex(id, index); });
EM_JS(int, ohmira_select_index, (int id), { return Module.ohmira.dom.selectIndex(id); });
EM_JS(void, ohmira_open_drop, (int id, int rows, int rowHeight, int highlighted), { Module.ohmira.dom.openDrop(id, rows, rowHeight, highlighted); });
EM_JS(void, ohmira_highlight, (int id, int index), { Module.ohmira.dom.highlight(id, index); });
EM_JS(void, ohmira_close_drop, (int id), { Module.ohmira.dom.closeDrop(id); });
// The slice copies the PNG bytes out of the program's memory, so the page's copy stays valid if
// that memory is reused or the heap grows. A size of zero sends null instead of an array, so the
// page's side can tell that there is no glyph.
EM_JS(void, ohmira_set_glyph, (int id, const unsigned char* png, int size, int width, int height), { Module.ohmira.dom.setGlyph(id, size ? HEAPU8.slice(png, png + size) : null, width, height); });
// Copies the bytes as the call above does, but has no null case: a size of zero would arrive as an
// empty array.
EM_JS(void, ohmira_add_glyph, (int id, const unsigned char* png, int size, double density), { Module.ohmira.dom.addGlyph(id, HEAPU8.slice(png, png + size), density); });
// The three files cross as pairs of name and width. UTF8ToString turns a null name into an empty
// string, so a picture without files still makes a valid call. The JPEG goes as a bare address and
// size, with no copy made here, unlike the glyphs.
EM_JS(void, ohmira_set_picture, (int id, const char* file, int fileWidth, const char* twice, int twiceWidth, const char* thrice, int thriceWidth, const unsigned char* jpeg, int size, int width, int height), { Module.ohmira.dom.setPicture(id, [[UTF8ToString(file), fileWidth], [UTF8ToString(twice), twiceWidth], [UTF8ToString(thrice), thriceWidth]], jpeg, size, width, height); });
EM_JS(void, ohmira_prefetch, (const char* file, int fileWidth, const char* twice, int twiceWidth, const char* thrice, int thriceWidth, int width), { Module.ohmira.dom.prefetch([[UTF8ToString(file), fileWidth], [UTF8ToString(twice), twiceWidth], [UTF8ToString(thrice), thriceWidth]], width); });
EM_JS(int, ohmira_focused, (int id), { return Module.ohmira.dom.focused(id); });
EM_JS(void, ohmira_focus, (int id), { Module.ohmira.dom.focus(id); });
EM_JS(int, ohmira_visible, (int id), { return Module.ohmira.dom.visible(id); });
EM_JS(int, ohmira_active_element, (), { return Module.ohmira.dom.activeElement(); });
EM_JS(int, ohmira_text_width, (const char* text, int pixels, int bold), { return Module.ohmira.dom.textWidth(UTF8ToString(text), pixels, bold); });
EM_JS(int, ohmira_wrapped_height, (const char* text, int pixels, int width), { return Module.ohmira.dom.wrappedHeight(UTF8ToString(text), pixels, width); });
EM_JS(int, ohmira_viewport_width, (), { return Module.ohmira.dom.viewportWidth(); });
EM_JS(int, ohmira_viewport_height, (), { return Module.ohmira.dom.viewportHeight(); });
EM_JS(int, ohmira_own_metrics, (), { return Module.ohmira.dom.ownMetrics(); });
EM_JS(int, ohmira_measure_line, (const char* text, int pixels, int lineHeight, int bold), { const size = Module.ohmira.dom.measureLine(UTF8ToString(text), pixels, lineHeight, bold); return size[0] + size[1] * 65536; });
EM_JS(int, ohmira_measure_paragraph, (const char* text, int pixels, int lineHeight, int width), { return Module.ohmira.dom.measureParagraph(UTF8ToString(text), pixels, lineHeight, width); });
EM_JS(int, ohmira_measure_inside, (int kind, const char* texts, int pixels, int lineHeight, int glyphWidth, int glyphHeight), { const size = Module.ohmira.dom.measureInside(kind, UTF8ToString(texts), pixels, lineHeight, glyphWidth, glyphHeight); return size[0] + size[1] * 65536; });
EM_JS(void, ohmira_set_flow, (int flow), { Module.ohmira.dom.setFlow(flow); });
// Nearly all of these are ints, so two swapped arguments would still compile and only show as a
// misplaced box. The order has to agree in four places: this parameter list, the JavaScript call,
// OpenBox below and its caller.
EM_JS(int, ohmira_open_box, (int error, const char* title, const char* text, const char* language, int left, int top, int width, int height, int iconLeft, int iconTop, int iconSize, int textLeft, int textTop, int textWidth, int textHeight, int scrolls, int okLeft, int okTop, int okWidth, int okHeight, int flows, const char* key), { return Module.ohmira.dom.openBox(error, UTF8ToString(title), UTF8ToString(text), UTF8ToString(language), left, top, width, height, iconLeft, iconTop, iconSize, textLeft, textTop, textWidth, textHeight, scrolls, okLeft, okTop, okWidth, okHeight, flows, UTF8ToString(key)); });
EM_JS(int, ohmira_take_answered_page_box, (const char* title, const char* text), { return Module.ohmira.dom.takeAnsweredPageBox(UTF8ToString(title), UTF8ToString(text)); });
EM_JS(int, ohmira_page_box_widest_line, (const char* title, const char* text), { return Module.ohmira.dom.pageBoxWidestLine(UTF8ToString(title), UTF8ToString(text)); });
EM_JS(void, ohmira_close_box, (int id), { Module.ohmira.dom.closeBox(id); });
EM_JS(char*, ohmira_decimal_separator, (), { return Module.ohmira.newString(Module.ohmira.dom.decimalSeparator()); });
EM_JS(void, ohmira_open, (const char* address), { Module.ohmira.dom.open(UTF8ToString(address)); });
EM_JS(int, ohmira_start_timer, (int number, int milliseconds), { return Module.ohmira.dom.startTimer(number, milliseconds); });
EM_JS(void, ohmira_stop_timer, (int timer), { Module.ohmira.dom.stopTimer(timer); });
EM_JS(void, ohmira_tick_after_frame, (int number), { Module.ohmira.dom.tickAfterFrame(number); });

// clang-format on

namespace ohmira::dom {

namespace {

// Takes ownership of a string allocated on the page's side: copies it, then frees the block, so
// the pointer must not be used or taken again. Null gives an empty string, and free accepts null,
// so callers need no check of their own.
std::string Take(char* text) {
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

}  // namespace

// Takes one event off the page's queue. When there is none it returns false and leaves the event
// as it was, which is what ends the loop in Pump.
bool NextEvent(Event& event) {
    // Starts at zero so that a text address the page's side leaves unset reads as null, which Take
    // turns into an empty text.
    int fields[5] = {};
    if (ohmira_next(fields) == 0) return false;
    // The values are assigned by position, so their order has to follow the members of Event. The
    // fifth is the address of the event's text. It fits an int because pointers are 32 bits wide
    // here, and an address above 2 GB, negative as an int, becomes the right address again in the
    // cast to uintptr_t.
    event = {fields[0], fields[1], fields[2], fields[3],
             Take(reinterpret_cast<char*>(static_cast<std::uintptr_t>(fields[4])))};
    return true;
}

// Suspends the whole C++ call stack while the browser runs, so a caller must expect the page to
// have changed when it returns. The event loop and the message box pass -1 to wait with no time
// limit. Nothing is delivered here: WaitAndPump empties the queue afterwards.
void Wait(int milliseconds) { ohmira_wait(milliseconds); }

int CreateForm() { return ohmira_form(); }
int CreatePageControl(int parent) { return ohmira_page_control(parent); }
// The pointer from c_str() is good only during the call, which is enough because the JavaScript
// side decodes it before going on. Decoding stops at the first zero byte, so a text with one
// inside arrives cut short. The same holds for the other texts passed this way.
int AddTab(int pages, const std::string& caption) { return ohmira_add_tab(pages, caption.c_str()); }
void RemoveTab(int pages, int index) { ohmira_remove_tab(pages, index); }
// Flags cross as 0 or 1, so the page's side sees numbers, and a strict comparison with true would
// fail there.
void ShowTab(int pages, int index, bool focus, bool scroll) {
    ohmira_show_tab(pages, index, focus ? 1 : 0, scroll ? 1 : 0);
}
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
void SetFont(int element, int pixels, int lineHeight, bool bold, bool underline) {
    ohmira_set_font(element, pixels, lineHeight, bold ? 1 : 0, underline ? 1 : 0);
}
// The cast keeps all 32 bits, but JavaScript sees a signed number: a value with its top bit set
// arrives negative and needs masking or an unsigned shift before it is compared.
void SetTextRole(int element, int role, std::uint32_t rgb) {
    ohmira_set_text_role(element, role, static_cast<int>(rgb));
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

// The result is a copy of the moment, so it doesn't follow what the user types later.
std::string Value(int element) { return Take(ohmira_value(element)); }
void SetValue(int element, const std::string& value) { ohmira_set_value(element, value.c_str()); }
int SelectionEnd(int element) { return ohmira_selection_end(element); }
// The offsets go through as they are. Nothing here converts between them and byte positions in the
// UTF-8 text that Value returns, and the two differ once the text has characters beyond ASCII.
void SetSelection(int element, int start, int end) { ohmira_set_selection(element, start, end); }
void SetDescription(int element, const std::string& text) {
    ohmira_set_description(element, text.c_str());
}
void Announce(const std::string& text) { ohmira_announce(text.c_str()); }
void SetNarrowCell(int element, int row, int column, int sightFirst, int sightLast) {
    ohmira_set_narrow_cell(element, row, column, sightFirst, sightLast);
}
void SetReadOnly(int element, bool readOnly) { ohmira_set_read_only(element, readOnly ? 1 : 0); }
void SetNumericHint(int element, bool numeric) { ohmira_set_numeric(element, numeric ? 1 : 0); }

// The whole list crosses as one string that the caller has already joined; nothing is split or
// checked here.
void SetItems(int list, const std::string& joined) { ohmira_set_items(list, joined.c_str()); }
// The index isn't checked against the list, and -1, which ListImpl starts with for its selection,
// is passed on like any other.
void SetSelectIndex(int list, int index) { ohmira_set_select_index(list, index); }
int SelectIndex(int list) { return ohmira_select_index(list); }
void OpenDropDown(int list, int rows, int rowHeight, int highlighted) {
    ohmira_open_drop(list, rows, rowHeight, highlighted);
}
void HighlightEntry(int list, int index) { ohmira_highlight(list, index); }
void CloseDropDown(int list) { ohmira_close_drop(list); }

// An empty glyph is given by a size of zero, and the pointer is then not read. AddButtonGlyph has
// no such case and expects real data.
void SetButtonGlyph(int button, const std::uint8_t* png, std::size_t size, int width, int height) {
    ohmira_set_glyph(button, png, static_cast<int>(size), width, height);
}
void AddButtonGlyph(int button, const std::uint8_t* png, std::size_t size, double density) {
    ohmira_add_glyph(button, png, static_cast<int>(size), density);
}
void SetPicture(int image, const TJPEGImage* picture, int width, int height) {
    static const TJPEGImage kNone;
    const TJPEGImage& p = picture != nullptr ? *picture : kNone;
    // The image's data has to stay alive at least until this call returns, because only its
    // address crosses. The two denser entries fill the second and third pairs of file and width,
    // in the same order as in Prefetch.
    ohmira_set_picture(image, p.file, p.width, p.denser[0].file, p.denser[0].width,
                       p.denser[1].file, p.denser[1].width, p.data, static_cast<int>(p.size), width,
                       height);
}
// Sends only file names and widths, never the embedded data, so it is of use only for a picture
// that has a file. PrefetchFirstPictures checks that before it calls.
void Prefetch(const TJPEGImage& p, int width) {
    ohmira_prefetch(p.file, p.width, p.denser[0].file, p.denser[0].width, p.denser[1].file,
                    p.denser[1].width, width);
}

bool Focused(int element) { return ohmira_focused(element) != 0; }
void Focus(int element) { ohmira_focus(element); }
bool Visible(int element) { return ohmira_visible(element) != 0; }
// BoxOwnerNow stores this number so that the focus can be put back after a box, and its owner
// object treats zero as no element to return to.
int ActiveElement() { return ohmira_active_element(); }

int TextWidth(const std::string& text, int pixels, bool bold) {
    return ohmira_text_width(text.c_str(), pixels, bold ? 1 : 0);
}
int WrappedHeight(const std::string& text, int pixels, int width) {
    return ohmira_wrapped_height(text.c_str(), pixels, width);
}
int ViewportWidth() { return ohmira_viewport_width(); }
int ViewportHeight() { return ohmira_viewport_height(); }

bool OwnMetrics() { return ohmira_own_metrics() != 0; }
// Undoes the packing of ohmira_measure_line: 1179768 % 65536 gives the width 120, and 1179768 /
// 65536 gives the height 18. This holds for widths from 0 to 65535 and heights up to 32767; a
// wider line would spill into the height.
void MeasureLine(const std::string& text, int pixels, int lineHeight, bool bold, int& width,
                 int& height) {
    const int size = ohmira_measure_line(text.c_str(), pixels, lineHeight, bold ? 1 : 0);
    width = size % 65536;
    height = size / 65536;
}
int MeasureParagraph(const std::string& text, int pixels, int lineHeight, int width) {
    return ohmira_measure_paragraph(text.c_str(), pixels, lineHeight, width);
}
// Uses the same packing as MeasureLine, with the same limits on width and height.
void MeasureInside(InsideKind kind, const std::string& texts, int pixels, int lineHeight,
                   int glyphWidth, int glyphHeight, int& width, int& height) {
    const int size = ohmira_measure_inside(kind, texts.c_str(), pixels, lineHeight, glyphWidth,
                                           glyphHeight);
    width = size % 65536;
    height = size / 65536;
}
void SetFlow(bool flow) { ohmira_set_flow(flow ? 1 : 0); }

// Opens the box and returns its number at once, without waiting for an answer. RunBoxOnScreen does
// the waiting, pumping events until BoxClosed reports this number, and then passes it to CloseBox.
// The icon takes a single size, as it is square, while the text and the button each have a width
// and a height.
int OpenBox(bool error, const std::string& title, const std::string& text, const char* language,
            int left, int top, int width, int height, int iconLeft, int iconTop, int iconSize,
            int textLeft, int textTop, int textWidth, int textHeight, bool scrolls, int okLeft,
            int okTop, int okWidth, int okHeight, bool flows, const std::string& layoutKey) {
    return ohmira_open_box(error ? 1 : 0, title.c_str(), text.c_str(), language, left, top, width, height,
                           iconLeft, iconTop, iconSize, textLeft, textTop, textWidth, textHeight,
                           scrolls ? 1 : 0, okLeft, okTop, okWidth, okHeight, flows ? 1 : 0,
                           layoutKey.c_str());
}
// A negative result means that there is no width to reuse, and RunBoxOnScreen then measures the
// text with TextWidth instead.
int PageBoxWidestLine(const std::string& title, const std::string& text) {
    return ohmira_page_box_widest_line(title.c_str(), text.c_str());
}
// When this is true, RunBoxOnScreen returns without opening a box of its own, so the title and
// text passed here must be the ones that it would have shown.
bool TakeAnsweredPageBox(const std::string& title, const std::string& text) {
    return ohmira_take_answered_page_box(title.c_str(), text.c_str()) != 0;
}
void CloseBox(int box) { ohmira_close_box(box); }

std::string DecimalSeparator() { return Take(ohmira_decimal_separator()); }
void Open(const std::string& address) { ohmira_open(address.c_str()); }
// Two numbers are in play. The one passed in is the ticker's key, which comes back in the tick
// event for RunTick to look up; the one returned is the page's timer, which StopTimer needs. The
// returned one must not be zero, because Ticker uses zero for having no timer.
int StartTimer(int number, int milliseconds) { return ohmira_start_timer(number, milliseconds); }
void StopTimer(int timer) { ohmira_stop_timer(timer); }
// Asks for a single tick, so RunTick calls it again for as long as the tick returns true. There is
// no handle to cancel it with: if the ticker is stopped first, the late event finds no entry under
// its number and RunTick ignores it.
void TickAfterFrame(int number) { ohmira_tick_after_frame(number); }

}  // namespace ohmira::dom
