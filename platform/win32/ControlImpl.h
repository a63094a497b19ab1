#pragma once

// What a control holds on the Win32 side; seen only by the Win32 backend and its test seam.
// Each kind of control keeps the state it needs and answers for itself what its kind adds: the
// window it makes, the notifications it takes, where it stands, what a new DPI changes.
//
// Windows are made when they are first needed: a form's with its first showing (or the first
// question only a window can answer), a page's with its first showing. Until then a control
// keeps what it is told and answers from it; each window costs milliseconds under Wine, and on
// Windows it is a kernel object with messages of its own.

#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Layout.h"
#include "platform/TypedList.h"
#include "platform/win32/Text.h"

namespace ohmira {

struct FormImpl;
struct LabelImpl;

struct TControl::Impl {
    virtual ~Impl();

    std::string name;
    TControl* control = nullptr;  // the control this belongs to
    Impl* container = nullptr;    // the page, page control or form it sits in
    FormImpl* form = nullptr;     // the form it belongs to (itself for a form)
    HWND hwnd = nullptr;

    // The place the layout gives, in pixels at 96 DPI; the window stands at it scaled.
    RECT designed{0, 0, 0, 0};
    bool placed = false;
    TAlign align = TAlign::alNone;
    TFont font;
    TCursor cursor = TCursor::crDefault;
    int tabStop = -1;                 // 0 or 1 once set; the kind's default until then
    std::vector<LabelImpl*> namedBy;  // the labels that name this control
    std::vector<Impl*> tabOrder;      // of a container's controls, as it was set
    bool making = false;              // its window is being made: what it reports is its own

    // Makes the control's window inside its container's, from what it was told.
    virtual void MakeWindow() = 0;
    // A notification (WM_COMMAND) its container received from it.
    virtual void Command(WORD) {}
    // A message to the control's own window, before the window's procedure; true when it is
    // used up, with the result.
    virtual bool Intercept(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // Where the control stands, given its place in the layout scaled to the DPI.
    virtual Box Fit(const Box& scaled) { return scaled; }
    // The form's DPI changed: fonts, glyphs and pictures follow, then the place.
    virtual void Rescale();
    // Another control of the form is going: no reference to it may stay.
    virtual void Forget(const Impl& other);
};

struct LabelImpl final : TControl::Impl {
    std::string caption;
    bool wordWrap = false;
    TAlignment alignment = TAlignment::taLeftJustify;
    bool hovering = false;
    Impl* focusControl = nullptr;  // the control this label names

    void MakeWindow() override;
    void Command(WORD code) override;
    bool Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    Box Fit(const Box& scaled) override;
    void Forget(const Impl& other) override;
};

struct EditImpl final : TControl::Impl {
    std::string text;  // until the window holds it
    bool readOnly = false;

    void MakeWindow() override;
    void Command(WORD code) override;
};

struct ButtonImpl final : TControl::Impl {
    std::string caption;
    TPngImage glyph;
    HICON glyphIcon = nullptr;

    ~ButtonImpl() override;
    void MakeWindow() override;
    void Command(WORD code) override;
    void Rescale() override;
    void ShowGlyph();
};

struct PictureCache;

struct ImageImpl final : TControl::Impl {
    TJPEGImage picture;
    TPictureMode pictureMode = TPictureMode::Plain;
    std::unique_ptr<PictureCache> cache;

    ImageImpl();
    ~ImageImpl() override;
    void MakeWindow() override;
    void Rescale() override;
    void Show(const TJPEGImage& newPicture, TPictureMode mode);
    void Paint(HDC dc);
};

struct ListImpl final : TControl::Impl, private TypedListView {
    TComboBoxStyle style = TComboBoxStyle::csDropDownList;
    int itemHeight = 0;
    std::vector<std::u16string> items;
    int index = -1;  // until the window holds them: the selection, and a typed list's text
    std::wstring text;
    int reported = -1;  // the entry the list showed after the last reported change
    bool dropped = false;
    std::wstring textBeforeDrop;
    int quiet = 0;  // the list's own writes are under way: no change to report
    TypedListController typing{*this};

    bool Typed() const { return style == TComboBoxStyle::csDropDown; }
    HWND Line() const;      // the line a typed list's text is typed into
    HWND DropDown() const;  // the list of entries
    int CurrentIndex() const;
    std::wstring ShownText() const;

    void MakeWindow() override;
    void Command(WORD code) override;
    bool Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    Box Fit(const Box& scaled) override;
    void Rescale() override;
    // The closed field stands at the height of the layout, whatever its font makes of it.
    void FitHeight();
    // Selects an entry and shows its text, without a change.
    void SelectShowing(int index);
    // A pick of the user's: always a change.
    void ReportPick(int index);
    // An arrow key on the closed list; true when the key is used up.
    bool Arrow(WPARAM key);
    // A message to the line of a typed list, before the line's procedure.
    bool InterceptLine(HWND line, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    std::vector<std::u16string> Items() const override { return items; }
    std::u16string Text() const override;
    int Cursor() const override;
    int Selected() const override { return CurrentIndex(); }
    void SelectKeepingText(int index) override;
    void SelectShowingText(int index) override { SelectShowing(index); }
    void ShowCompletion(const InlineCompletion& completion) override;
    bool ReportChange() override;
};

struct PageImpl final : TControl::Impl {
    std::string caption;

    void MakeWindow() override;
};

struct PageControlImpl final : TControl::Impl {
    std::vector<PageImpl*> pages;
    int active = 0;  // until the window holds it

    void MakeWindow() override;
    void Forget(const Impl& other) override;
    // The pages fill the display area of the tab control.
    void PlacePages();
    void ShowPage(int index);
};

struct FormImpl final : TControl::Impl {
    std::string caption;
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

    ~FormImpl() override;
    void MakeWindow() override;
    void Rescale() override;
    // Top- and bottom-aligned controls across the client area.
    void LayOut();
    void ApplyClientSize();
    void ApplyIcons();
    // Makes the window of one page that has none yet; false when every page has one.
    bool MakeNextPage();
    // Everything of the form at a new DPI, where the system suggests (if it does).
    void ChangeDpi(int newDpi, const RECT* suggested);
    void SaveFocus();
};

// --- creating windows (WindowProcs.cpp) -----------------------------------------------------

// The state of a new control of the given kind inside its container.
template <typename Kind>
std::unique_ptr<Kind> Child(TWinControl& parent, TControl* self) {
    auto impl = std::make_unique<Kind>();
    impl->control = self;
    impl->container = &parent.impl();
    impl->form = parent.impl().form;
    return impl;
}

// The layer's own classes of child windows.
extern const wchar_t kPageClass[];
extern const wchar_t kImageClass[];

// The control's window, made first (with its container's, and for a page its controls') when it
// has none.
HWND WindowOf(TControl::Impl& control);
// Makes the windows of a container's controls that have none (a page control's pages wait for
// their showing), then names and orders them as they were told.
void MakeChildren(TControl::Impl& container);
// The timer that makes the pages not shown yet, one at a time, once the form has its first
// frame: a timer's message comes only when no input and no painting waits.
inline constexpr UINT_PTR kMakePagesTimer = 1;

// Registers a window class of the layer's, with the button face behind it or no background.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool buttonFace);
// Makes the control's window inside its container, with the default font of the layout; its
// own window procedure goes through Intercept when `intercepted`.
void CreateChild(TControl::Impl& control, const wchar_t* windowClass, DWORD style,
                 DWORD exStyle = 0, bool intercepted = false);
void CreateFormWindow(FormImpl& form);
// Routes the messages of a typed list's line through the list first.
void InterceptLine(HWND line, ListImpl& list);
// Gives the window its own procedure back (before it is destroyed).
void ReleaseWindow(HWND window);

// The control a window of the layer belongs to, or nullptr.
TControl::Impl* ImplOf(HWND window);
// A control's events reach its handlers only while its form stands.
bool Live(const TControl::Impl* control);

// --- the forms and the focus (Focus.cpp) ----------------------------------------------------

// The form a window belongs to, or nullptr.
FormImpl* FormOf(HWND window);
// Every form that exists, the first made first.
std::vector<FormImpl*>& LiveForms();
// A box is about to disable its owner: the control that has the focus now gets it back when
// the owner is active again.
void RememberFocus(HWND owner, HWND focus);
// Whether the control the form last had can take the focus again.
bool SavedFocusUsable(const FormImpl& form);
// Gives the focus back to what the form last had, or to its first tab stop.
void RestoreFocus(FormImpl& form);
// Handles the keys that the window layer gives a meaning of its own (Ctrl+Tab between pages);
// true when the message was used up.
bool HandleLayerKeys(const MSG& message);
// Enter outside any control that takes it: it ends the typing in a list, and presses a button.
void EnterPressed();
// The keys of a box (Enter, Escape, Tab, Ctrl+C), whatever loop takes them from the queue; true
// when the message was for a box and is used up.
bool HandleBoxMessage(MSG& message);
// Hands a message from the queue to its window, through the layer's keys and the dialog manager
// of its form, as the event loop does.
void DispatchWindowMessage(MSG& message);

// --- placing (Placing.cpp) ------------------------------------------------------------------

// A pixel length of the layout at the given DPI.
inline int Scaled(int length, int dpi) { return MulDiv(length, dpi, 96); }
int Dpi(const TControl::Impl& control);
Box BoxOf(const RECT& r);
// Puts the control where the layout and its kind want it, once its form has been shown.
void Place(TControl::Impl& control);
void ApplyFont(TControl::Impl& control);
SIZE TextSize(HWND window, HFONT font, const std::wstring& text);

// The font of the layout table at the given DPI, and one of a given height in pixels; owned by
// the layer.
HFONT FontFor(const TFont& font, int dpi);
int FontHeight(const TFont& font, int dpi);
HFONT FontOfHeight(const TFont& font, int height);

// --- pictures and icons (Pictures.cpp) ------------------------------------------------------

// An icon from PNG data at the given size, scaled smoothly when the PNG has another; nullptr
// for data that is no readable PNG.
HICON IconFromPng(const TPngImage& png, int width, int height);
// The window icon of the given size, from the image the shared rule chooses.
HICON WindowIcon(const std::vector<TPngImage>& images, int size);

// --- text and colours ----------------------------------------------------------------------

COLORREF ToColorRef(TColor color);

}  // namespace ohmira
