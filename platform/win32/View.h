#pragma once

// The Win32 side of a control: its window, made from its model when the model first needs it,
// and what only the window system has (handles, a hover, the DPI, the focus a form keeps); seen
// only by the Win32 backend and its test seam. Each kind answers for itself what its kind adds:
// the notifications it takes, where it stands, what a new DPI changes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Colours.h"
#include "platform/Model.h"
#include "platform/ViewProtocol.h"
#include "platform/win32/Text.h"

namespace ohmira {

class FormView;

class Win32View : public ControlView {
public:
    explicit Win32View(ControlModel& model);
    ~Win32View() override;

    ControlModel& Model() const { return model_; }
    HWND Window() const { return hwnd_; }
    FormView* Form() const;
    int Dpi() const;

    void Show(Property property) override;
    bool HasFocus() const override;
    bool OnScreen() const override;

    // A notification (WM_COMMAND) its container received from it.
    virtual void Command(WORD) {}
    // A message to the control's own window, before the window's procedure; true when it is
    // used up, with the result.
    virtual bool Intercept(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // The form's DPI changed: fonts, glyphs and pictures follow, then the place.
    virtual void Rescale();
    // Puts the window where the model and its kind want it.
    void Place();

protected:
    virtual void ShowOwn(Property) {}
    // Where the window stands, given the model's place scaled to the DPI.
    virtual Box Fit() const;
    // Makes the window inside its container's, with the default font of the layout; its own
    // window procedure goes through Intercept when `intercepted`.
    void Create(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0,
                bool intercepted = false);

    ControlModel& model_;
    HWND hwnd_ = nullptr;
};

class FormView final : public Win32View {
public:
    explicit FormView(FormModel& model);
    ~FormView() override;

    FormModel& Model() const { return form_; }
    int dpi = 96;
    HWND savedFocus = nullptr;  // the control it had when it was last active

    // Aligned controls across the client area.
    void LayOut();
    // Everything of the form at a new DPI, where the system suggests (if it does), or at a new
    // text size of the user's at the same: its texts measured and its layout fitted again first.
    void ChangeDpi(int newDpi, const RECT* suggested);
    void SaveFocus();
    void ScheduleIdleTurn() override;
    void SchedulePause(int milliseconds) override;
    void Announce(const std::string& text) override;

    // The idle timer's tick: the model's turn.
    void Idle();
    void Rescale() override;

private:
    void ShowOwn(Property property) override;
    void ResizeClient();
    void ApplyIcons();

    FormModel& form_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

class ListView final : public Win32View {
public:
    explicit ListView(ListModel& model);
    ~ListView() override;

    HWND Line() const;      // the line a typed list's text is typed into
    HWND DropDown() const;  // the list of entries
    ListModel& List() const { return list_; }

    void Show(Property property) override;
    void Command(WORD code) override;
    bool Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // A message to the line of a typed list, before the line's procedure.
    bool InterceptLine(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Rescale() override;
    int LineCursor() const override;
    void SelectLineFrom(int start) override;

private:
    void ShowOwn(Property property) override;
    Box Fit() const override;
    int CurrentIndex() const;
    // The model's selection, and a typed list's text, without a report.
    void ShowSelection();
    // The closed field stands at the height of the layout, whatever its font makes of it.
    void FitHeight();
    // An arrow key on the closed list; true when the key is used up.
    bool Arrow(WPARAM key);

    ListModel& list_;
    int fittedHeight_ = 0;  // the field's height FitHeight last gave it
};

// The view of a control that has one, else nullptr; the window of one, else nullptr.
Win32View* ViewOf(const ControlModel& control);
HWND WindowOf(const ControlModel& control);
// The view a window of the layer belongs to, or nullptr.
Win32View* ViewOf(HWND window);
// The view of a control whose events may reach its handlers (its form stands), or nullptr.
Win32View* LiveView(HWND window);

// The layer's own classes of child windows.
extern const wchar_t kPageClass[];
extern const wchar_t kImageClass[];
// The timer that runs the form's idle steps: a timer's message comes only when no input and no
// painting waits.
inline constexpr UINT_PTR kIdleTimer = 1;
// The timer that ends the user's pause before the results are announced.
inline constexpr UINT_PTR kPauseTimer = 2;

// --- what a screen reader is told (Accessible.cpp) ------------------------------------------

// The window's description to Active Accessibility (a field's unit; a box's message); "" takes
// it away.
void AnnotateDescription(HWND window, const std::string& description);
// The window (a label that stands for an address) is a link, opened by its default action.
void AnnotateLink(HWND window);
// What was told of a window goes with it: a later window with its handle starts with nothing.
void ForgetAnnotations(HWND window);
// A window of ours was asked for its accessible object (WM_GETOBJECT): from now on what is told
// reaches the system, and what was told before goes there now.
void AccessibleObjectAsked();
// UI Automation's notification from the form's window: the screen reader says the text.
void RaiseAnnouncement(HWND window, const std::string& text);

// --- creating windows (WindowProcs.cpp) -----------------------------------------------------

// Registers a window class of the layer's, with the button face behind it or no background.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool buttonFace);
HWND CreateFormWindow(FormView& form);
HWND CreateChildWindow(Win32View& view, HWND parent, const wchar_t* windowClass, DWORD style,
                       DWORD exStyle);
// Routes the messages of the window (or a typed list's line) through its view first.
void Subclass(HWND window, Win32View& view, bool line);
// Gives the window its own procedure back (before it is destroyed).
void ReleaseWindow(HWND window);

// --- the forms and the focus (Focus.cpp) ----------------------------------------------------

// The view of the form a window belongs to, or nullptr.
FormView* FormOf(HWND window);
// A box is about to disable its owner: the control that has the focus now gets it back when
// the owner is active again.
void RememberFocus(HWND owner, HWND focus);
// Whether the control the form last had can take the focus again.
bool SavedFocusUsable(const FormView& form);
// Gives the focus back to what the form last had, or to its first tab stop.
void RestoreFocus(FormView& form);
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

inline int Scaled(int length, int dpi) { return ScaledLength(length, dpi); }
Box BoxOf(const RECT& r);
SIZE TextSize(HWND window, HFONT font, const std::wstring& text);
// A paragraph keeps its place in the layout where the font draws wider than the one the layout
// was measured with: it takes a smaller size, a pixel at a time.
void FitWrappedText(HWND label, const TFont& font, int dpi, int width, int height);
void ApplyFont(const Win32View& view);

// The font of the layout table at the given DPI, and one of a given height in pixels; owned by
// the layer. Its height follows the user's text size (Make text bigger) and, where the form had to
// be scaled down to the screen, the form's font scale (TextFit.h); or the scale given.
HFONT FontFor(const TFont& font, int dpi);
int FontHeight(const TFont& font, int dpi);
int FontHeight(const TFont& font, int dpi, int fontScale);
HFONT FontOfHeight(const TFont& font, int height);
// The user's text size in percent (HKCU\Software\Microsoft\Accessibility TextScaleFactor, 100
// to 225); read again by ReadTextScale, which tells whether it changed.
int TextScalePercent();
bool ReadTextScale();
// A DWORD of the user's registry (HKEY_CURRENT_USER); false where there is none.
bool ReadUserDword(const wchar_t* key, const wchar_t* name, DWORD& value);
// The text of a window and its extent, one line or wrapped at a width, in a font.
int WrappedTextHeight(HWND window, HFONT font, const std::wstring& text, int width);

// --- pictures and icons (Pictures.cpp) ------------------------------------------------------

std::unique_ptr<ControlView> MakeImageView(ImageModel& image);
std::unique_ptr<ControlView> MakeButtonView(ButtonModel& button);
// Draws a picture's view (ImageProc's WM_PAINT).
void PaintImage(Win32View& image, HDC dc);
// An icon from PNG data at the given size, scaled smoothly when the PNG has another; nullptr
// for data that is no readable PNG.
HICON IconFromPng(const TPngImage& png, int width, int height);
// The window icon of the given size, from the image the shared rule chooses.
HICON WindowIcon(const std::vector<TPngImage>& images, int size);

// --- text and colours ----------------------------------------------------------------------

COLORREF ToColorRef(TColor color);
// The system's colours as the layer draws with them (Colours.h).
Scheme SystemScheme();
// A form's title bar dark where the user asks apps for the dark theme (AppsUseLightTheme 0),
// light otherwise: the common controls have no dark mode of their own, so only the frame follows.
void FollowAppsTheme(HWND window);

}  // namespace ohmira
