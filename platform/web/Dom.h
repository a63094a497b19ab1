#pragma once

// The DOM as the web backend reaches it: small functions over the elements layer.js keeps, each
// element by the number it was given. Texts are UTF-8. Seen only by the web backend and its seam.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace ohmira::dom {

// What the user did, as layer.js queues it.
enum EventKind {
    kInput = 1,       // a field's or a typed list's text changed: value = the text
    kClick = 2,       // a = 1 for the drop button of a typed list
    kEnter = 3,       // the pointer entered
    kLeave = 4,       // and left again
    kChange = 5,      // a pick-only list's pick: a = the entry
    kKey = 6,         // a key in a typed list or on the tab strip: a = Key, b = its character
    kBlur = 7,        // a typed list lost the focus: a = where it went (0, 1, 2: FocusGoesTo)
    kPick = 8,        // an entry of a typed list's drop-down was clicked: a = the entry
    kTab = 9,         // a tab was clicked: a = the page
    kBoxClosed = 10,  // the box on the screen was closed
    kTick = 11,       // a timer: a = its number
    kLanguage = 12,   // the browser's language changed
    kDropClosed = 13  // the drop-down closed without a pick (a click elsewhere)
};

enum Key {
    kOtherKey = 0,
    kEnterKey = 1,
    kTabKey = 2,
    kUp = 3,
    kDown = 4,
    kEscape = 5,
    kAltDown = 6,
    kLeft = 7,
    kRight = 8,
    kHome = 9,
    kEnd = 10
};

struct Event {
    int kind = 0;
    int element = 0;
    int a = 0;
    int b = 0;
    std::string value;  // kInput's: the field's or the typed list's text as it now stands
};

// Takes the oldest event queued; false when there is none.
bool NextEvent(Event& event);
// Waits, handing the browser its turn, until an event is queued or the time (-1: none) is up.
void Wait(int milliseconds);

int CreateForm();
int CreatePageControl(int parent);
int AddTab(int pages, const std::string& caption);  // the page's panel
void RemoveTab(int pages, int index);               // with its panel
// With focus, the tab takes it, scrolled into sight unless told not to.
void ShowTab(int pages, int index, bool focus, bool scroll = true);
// A label, or a link (an <a> whose address SetLink gives); a click on either is queued.
int CreateLabel(int parent, bool link);
void SetLink(int label, const std::string& address);
int CreateEdit(int parent);
int CreateSelect(int parent);
int CreateTypedList(int parent);
int CreateButton(int parent);
int CreateImage(int parent);
void Remove(int element);

void SetBox(int element, int left, int top, int width, int height);
void SetText(int element, const std::string& text);
void SetFont(int element, int pixels, int lineHeight, bool bold, bool underline);
// The text's colour by its role (TextRole), the program's own colour given for TextRole::Own.
void SetTextRole(int element, int role, std::uint32_t rgb);
void SetHandCursor(int element, bool hand);
void SetTabStop(int element, bool tabStop);
void SetLabelFor(int label, int control);
void SetWrap(int label, bool wrap, bool right);
void MoveToEnd(int element);
// The document's title, and the form's heading.
void SetTitle(int form, const std::string& title);
// Shows the form at its client size; 0 x 0 hides it.
void ShowForm(int form, int width, int height);

// Fields and typed lists: the text in the line, and its selection.
std::string Value(int element);
void SetValue(int element, const std::string& value);
int SelectionEnd(int element);
void SetSelection(int element, int start, int end);
void SetReadOnly(int element, bool readOnly);
// Its cell in the narrow layout: a row from 0, and 0 the whole width, 1 the main column, 2 the
// side; of a field or list, the rows that stay in sight with it (-1: none).
void SetNarrowCell(int element, int row, int column, int sightFirst, int sightLast);
// A field's or list's description for a screen reader; none for "".
void SetDescription(int element, const std::string& text);
// Said to a screen reader politely, from the page's live region.
void Announce(const std::string& text);
// inputmode="decimal": a phone's keypad with a decimal mark.
void SetNumericHint(int element, bool numeric);

// Lists.
void SetItems(int list, const std::string& itemsJoinedByNewlines);
void SetSelectIndex(int list, int index);
int SelectIndex(int list);
void OpenDropDown(int list, int rows, int rowHeight, int highlighted);
void HighlightEntry(int list, int index);
void CloseDropDown(int list);

void SetButtonGlyph(int button, const std::uint8_t* png, std::size_t size, int width, int height);
// A denser rendering of the glyph set last, for screens of that many pixels to a CSS pixel.
void AddButtonGlyph(int button, const std::uint8_t* png, std::size_t size, double density);
// A picture from its files in the site, which the browser chooses from by the screen's density
// and the width it is drawn at, or from its JPEG data; none: the box's size alone, in CSS pixels.
void SetPicture(int image, const TJPEGImage* picture, int width, int height);
// Fetches and decodes the file of a picture that the browser would choose for a box that wide,
// in the background, once the page has painted.
void Prefetch(const TJPEGImage& picture, int width);

bool Focused(int element);
void Focus(int element);
bool Visible(int element);
int ActiveElement();  // the element of ours that has the focus, or 0

// Measuring, in CSS pixels, in the layer's font at the given size.
int TextWidth(const std::string& text, int pixels, bool bold);
int WrappedHeight(const std::string& text, int pixels, int width);
int ViewportWidth();
int ViewportHeight();

// Whether the page draws in the layout's own metrics (no font size, minimum size, text zoom or
// spacing of the user's changes them); and texts as the page draws them in the user's settings:
// a line, a paragraph at a width, what a control of a kind (Field, List, Button, Tabs) needs to
// hold its texts (joined by newlines) and a glyph of the size given.
bool OwnMetrics();
void MeasureLine(const std::string& text, int pixels, int lineHeight, bool bold, int& width,
                 int& height);
int MeasureParagraph(const std::string& text, int pixels, int lineHeight, int width);
enum InsideKind { kField = 0, kList = 1, kButtonKind = 2, kTabs = 3 };
void MeasureInside(InsideKind kind, const std::string& texts, int pixels, int lineHeight,
                   int glyphWidth, int glyphHeight, int& width, int& height);
// The page in its one column (ohmira.css), or in the form's own layout where the screen and the
// pointer allow.
void SetFlow(bool flow);

// The text in `language` where that is not the page's (Spoken.h's BoxTextLanguage).
int OpenBox(bool error, const std::string& title, const std::string& text, const char* language,
            int left, int top,
            int width, int height, int iconLeft, int iconTop, int iconSize, int textLeft,
            int textTop, int textWidth, int textHeight, bool scrolls, int okLeft, int okTop,
            int okWidth, int okHeight, bool flows, const std::string& layoutKey);
void CloseBox(int box);
// Of the box the page opened before the program ran, where it is this one and not yet taken over:
// the widest line of its text as the page's box was built, else -1. OpenBox takes that box over
// (and leaves its layout as it is where it has `layoutKey`).
int PageBoxWidestLine(const std::string& title, const std::string& text);
// Whether that box is there and the user has answered it already; it is then taken over and gone.
bool TakeAnsweredPageBox(const std::string& title, const std::string& text);

std::string DecimalSeparator();
void Open(const std::string& address);
int StartTimer(int number, int milliseconds);
void StopTimer(int timer);
// One tick of the number once the browser has painted its next frame.
void TickAfterFrame(int number);

}  // namespace ohmira::dom
