#pragma once

// What a control holds on the Win32 side; seen only by the Win32 backend and its test driver.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/TypedList.h"

namespace ohmira {

enum class ControlKind { Form, PageControl, TabSheet, Label, Edit, ComboBox, Button, Image };

struct PictureCache;

struct TControl::Impl {
    ControlKind kind;
    std::string name;
    TControl* control = nullptr;  // the control this belongs to
    Impl* container = nullptr;    // the page, page control or form it sits in
    Impl* form = nullptr;         // the form it belongs to (itself for a form)
    HWND hwnd = nullptr;

    // The place the layout gives, in pixels at 96 DPI; the window stands at it scaled.
    RECT designed{0, 0, 0, 0};
    bool placed = false;
    TAlign align = TAlign::alNone;
    TFont font;
    TCursor cursor = TCursor::crDefault;

    // Labels.
    bool wordWrap = false;
    TAlignment alignment = TAlignment::taLeftJustify;
    bool hovering = false;
    Impl* focusControl = nullptr;  // the control this label names
    std::vector<Impl*> namedBy;    // the labels that name this control

    // Lists.
    TComboBoxStyle style = TComboBoxStyle::csDropDownList;
    int itemHeight = 0;
    std::vector<std::u16string> items;
    TypedListRules rules;
    int reported = -1;  // the entry the list showed after the last reported change
    bool dropped = false;
    std::wstring textBeforeDrop;
    int quiet = 0;           // the list's own writes are under way: no change to report
    bool inserting = false;  // the user's last key inserted text (for the inline completion)

    // Buttons.
    TPngImage glyph;
    HICON glyphIcon = nullptr;

    // Pictures.
    TJPEGImage picture;
    TPictureMode pictureMode = TPictureMode::Plain;
    std::unique_ptr<PictureCache> cache;

    // Page controls and pages.
    std::vector<Impl*> pages;

    // Forms.
    int dpi = 96;
    SIZE clientSize{0, 0};  // at 96 DPI
    bool centred = false;
    bool shown = false;
    bool tearingDown = false;  // its controls are being destroyed: no more events
    std::vector<TPngImage> icons;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    HWND savedFocus = nullptr;
    std::vector<Impl*> controls;  // every control of the form, in the order they were made

    Impl();
    ~Impl();
};

// Registers a window class of the layer's, with the button face behind it or no background.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool buttonFace);

// The form a window belongs to, or nullptr.
TControl::Impl* FormOf(HWND window);

// Every form that exists, the first made first.
const std::vector<TControl::Impl*>& LiveForms();

// A box is about to disable its owner: the control that has the focus now gets it back when
// the owner is active again.
void RememberFocus(HWND owner, HWND focus);

// Gives the focus back to what the form last had, or to its first tab stop.
void RestoreFocus(TControl::Impl& form);

// Handles the keys that the window layer gives a meaning of its own (Ctrl+Tab between pages);
// true when the message was used up.
bool HandleLayerKeys(const MSG& message);

// The keys of a box (Enter, Escape, Tab, Ctrl+C), whatever loop takes them from the queue; true
// when the message was for a box and is used up.
bool HandleBoxMessage(MSG& message);

// Hands a message from the queue to its window, through the layer's keys and the dialog manager
// of its form, as the event loop does.
void DispatchWindowMessage(MSG& message);

// A pixel length of the layout at the given DPI.
inline int Scaled(int length, int dpi) { return MulDiv(length, dpi, 96); }

std::wstring Wide(std::string_view text);
std::string Narrow(const wchar_t* text, int length);
std::string WindowText(HWND window);

// The font of the layout table at the given DPI, and one of a given height in pixels; owned by
// the layer.
HFONT FontFor(const TFont& font, int dpi);
int FontHeight(const TFont& font, int dpi);
HFONT FontOfHeight(const TFont& font, int height);

}  // namespace ohmira
