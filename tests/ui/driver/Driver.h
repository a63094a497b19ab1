#pragma once

// What the UI suites do to the window, in terms of the form's own controls, the same on every
// backend. Input goes through the toolkit as a user's would (key and mouse events into the
// window's queue), never by calling a handler or setting a text. Places and sizes are in the
// window's pixels; Scaled() gives a length of the layout table (96 DPI) in them.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Controls.h"

namespace ohmira::test {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect& other) const {
        return left == other.left && top == other.top && width == other.width &&
               height == other.height;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size& other) const {
        return width == other.width && height == other.height;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.width << " x " << s.height;
}

// --- the test program -----------------------------------------------------------------------

// Before the application starts: the platform to run on, unless the caller chose one.
void PrepareEnvironment();
// The name of the backend ("qt" or "win32") and of the platform it runs on.
std::string Backend();
std::string Platform();

// Runs the events waiting in the queue, as the event loop would between two user actions.
void ProcessEvents();
// Runs the event loop until the state holds or the bound passes; whether it holds.
bool WaitFor(const std::function<bool()>& state, int milliseconds = 5000);
// Calls the tick from the event loop every few milliseconds, inside a box's own loop as well,
// until it returns false; a tick never runs inside itself. Input given inside a tick may be
// taken only once the tick has returned, as the loop around takes it: a check that needs its
// effect waits for it.
void Every(int milliseconds, std::function<bool()> tick);

// --- windows --------------------------------------------------------------------------------

// Whether the form is the active window, with its keyboard input.
bool IsActive(const TForm& form);
bool WaitForActive(const TForm& form);
// Whether any form of the program is on the screen.
bool AnyFormVisible();
// Whether the control has its toolkit object (its widget, window or element) yet; asking makes
// none.
bool HasToolkitObject(const TControl& control);

// A length of the layout table in the window's pixels.
int Scaled(int length);
Rect Scaled(const Rect& place);

// The place of a control in its page or form, and the form's client size.
Rect Place(const TControl& control);
Size ClientSize(const TForm& form);
void ResizeClient(TForm& form, int width, int height);
std::string WindowTitle(const TForm& form);
bool HasMinimizeAndMaximize(const TForm& form);
// The sizes of the window icons the form shows (task bar, title bar).
std::vector<Size> WindowIconSizes(const TForm& form);
std::string TabText(const TPageControl& pages, int index);

// --- how controls look ----------------------------------------------------------------------

struct FontLook {
    int pixels = 0;  // the em height in the window's pixels
    bool bold = false;
    bool underline = false;
};
FontLook Font(const TControl& control);
// 0xRRGGBB of the text as it is drawn, and of the form's ground (the face) under it.
std::uint32_t TextColour(const TLabel& label);
std::uint32_t FaceColour(const TForm& form);
// The size of a label's text on one line, and the height it takes wrapped at its width.
Size TextSize(const TLabel& label);
int WrappedHeight(const TLabel& label);
// The text the toolkit shows in the control: a label's, a field's, a typed list's line, a
// pick-only list's chosen entry.
std::string ShownText(const TControl& control);
// The name that a screen reader gives the control.
std::string AccessibleName(const TControl& control);
// A field's or list's description as a screen reader meets it; what the form's backend last
// gave a screen reader to announce ("" nothing yet).
std::string AccessibleDescription(const TControl& control);
std::string Announcement(const TForm& form);
bool IsEditable(const TComboBox& list);
bool IsReadOnly(const TEdit& edit);
bool TakesTabFocus(const TControl& control);
// Whether a label that stands for an address is a link that Tab reaches (a browser's); a
// desktop keeps it a label.
bool LinksAreTabStops();
bool HasHandCursor(const TControl& control);
// The size of the glyph the button shows; 0 x 0 for none.
Size GlyphSize(const TBitBtn& button);
// Draws the control off the screen; whether that went through.
bool Draws(const TControl& control);
// What the control draws, in the screen's pixels: RGB, rows top to bottom (the desktops' drivers;
// a page cannot read back what the browser painted).
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};
Pixels DrawnPixels(const TControl& control);
// The button's glyph as the toolkit draws it, in the screen's pixels, and a PNG as the toolkit
// reads it: RGBA, not premultiplied.
Pixels GlyphPixels(const TBitBtn& button);
Pixels PngPixels(const TPngImage& png);
// The screen's pixels to a pixel of the layout where the control is: the device pixel ratio, or
// the DPI over 96.
double DeviceScale(const TControl& control);

// --- the user -------------------------------------------------------------------------------

enum class Key {
    Backspace,
    Delete,
    Return,
    Escape,
    Tab,
    BackTab,
    Up,
    Down,
    CtrlTab,
    CtrlShiftTab,
    Paste,
    Copy
};

// Gives the control the keyboard focus, as a click would.
void Focus(TControl& control);
// Types the text into whatever has the focus, one character at a time.
void Type(std::string_view text);
void Press(Key key);
// Selects all of a field's (or a typed list's) text, and places its cursor; positions count
// UTF-16 units, as the toolkits do.
void SelectAll(TControl& control);
void SetCursorPosition(TControl& control, int position);
int CursorPosition(const TControl& control);
int TextLength(const TControl& control);
void SetClipboard(const std::string& text);
std::string Clipboard();

// Opens the list with the mouse and clicks the entry.
void PickWithMouse(TComboBox& list, int row);
// Whether a pick-only list reports a mouse pick of the entry it already shows: the desktop
// lists do, a browser's <select> does not.
bool ReportsPickOfTheChosenEntry();
// Moves through the closed list with the arrow keys until the row is reached.
void PickWithKeyboard(TComboBox& list, int row);
void Click(TControl& control);
// Moves the pointer into the control or out of it again.
void Hover(TControl& control, bool inside);

// Changes the user's regional decimal mark as the user would, with the system's announcement;
// false when this machine cannot give that mark. The settings come back with the next call of
// RestoreRegionalSettings.
bool SetRegionalDecimalMark(char mark);
void RestoreRegionalSettings();

// --- the real boxes -------------------------------------------------------------------------

struct BoxLook {
    std::string title;
    std::string text;
    bool hasIcon = false;
    std::vector<std::string> buttons;
    bool okIsDefault = false;
    bool okVisible = false;
    bool onScreen = false;  // the whole box, frame and all, on the screen
    bool active = false;
    bool textWhole = false;  // its text within its view, or a view that scrolls it
};
// The box on the screen, if one is.
std::optional<BoxLook> ShownBox();
// Closes the box that is shown as its OK button would.
void CloseBox();

}  // namespace ohmira::test
