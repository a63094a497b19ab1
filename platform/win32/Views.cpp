// The controls' windows over the Win32 API: each view shows its model and maps what its window
// reports onto the model's events; what a window reports of the view's own writes is swallowed.

#include <algorithm>
#include <utility>

#include "platform/win32/Seam.h"
#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

namespace {

HWND HostOf(const ControlModel& control) {
    return control.container != nullptr ? WindowOf(*control.container) : nullptr;
}

// --- labels ---------------------------------------------------------------------------------

class LabelView final : public Win32View {
public:
    explicit LabelView(LabelModel& model) : Win32View(model), label_(model) {
        Create(L"STATIC", Style() & ~static_cast<DWORD>(WS_CHILD), 0, true);
    }

private:
    DWORD Style() const {
        DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX;
        if (label_.Alignment() == TAlignment::taRightJustify) {
            style |= SS_RIGHT;
        } else {
            style |= label_.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
        }
        return style;
    }

    void ShowOwn(Property property) override {
        switch (property) {
            case Property::Caption:
                SetWindowTextW(hwnd_, Wide(label_.Caption()).c_str());
                break;
            case Property::Link:
                // Off the tab order on the desktop, but a link to a screen reader.
                if (!label_.Link().empty()) AnnotateLink(hwnd_);
                break;
            case Property::WordWrap:
            case Property::Alignment:
                SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(Style()));
                InvalidateRect(hwnd_, nullptr, TRUE);
                break;
            case Property::FocusControl: {
                // The label stands just before the control it names in the Z-order, which is
                // where a screen reader looks for a control's name.
                const ControlModel* standsBefore = label_.StandsBefore();
                if (standsBefore == nullptr) break;
                HWND before = GetWindow(WindowOf(*standsBefore), GW_HWNDPREV);
                if (before == hwnd_) break;
                SetWindowPos(hwnd_, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            }
            default:
                break;
        }
    }

    Box Fit() const override {
        const int dpi = Dpi();
        if (label_.WordWrap()) {
            const Box place = label_.PlaceAt(dpi);
            FitWrappedText(hwnd_, label_.Font(), dpi, place.width, place.height);
            return place;
        }
        const SIZE text = TextSize(hwnd_, FontFor(label_.Font(), dpi), Wide(label_.Caption()));
        return label_.PlaceAt(dpi, {text.cx, text.cy});
    }

    void Command(WORD code) override {
        if (code == STN_CLICKED) label_.UserClicked();
    }

    bool Intercept(UINT message, WPARAM, LPARAM, LRESULT&) override {
        if (message == WM_MOUSEMOVE && !hovering_) {
            hovering_ = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&track);
            label_.PointerEntered();
        } else if (message == WM_MOUSELEAVE) {
            hovering_ = false;
            label_.PointerLeft();
        }
        return false;
    }

    LabelModel& label_;
    bool hovering_ = false;
};

// --- fields ---------------------------------------------------------------------------------

class EditView final : public Win32View {
public:
    explicit EditView(EditModel& model) : Win32View(model), edit_(model) {
        Create(L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE);
        SendMessageW(hwnd_, EM_SETLIMITTEXT, 32767, 0);
    }

private:
    void ShowOwn(Property property) override {
        if (property == Property::Text) {
            const std::wstring text = Wide(edit_.Text());
            // Writing the text it already has is no change, and the system would report one.
            if (WideText(hwnd_) == text) return;
            const Writing writing(*this);
            SetWindowTextW(hwnd_, text.c_str());
        } else if (property == Property::ReadOnly) {
            SendMessageW(hwnd_, EM_SETREADONLY, edit_.ReadOnly() ? TRUE : FALSE, 0);
        }
        // A desktop keyboard has every key: the numeric hint shows nothing here.
    }

    void Command(WORD code) override {
        if (code == EN_CHANGE && !Echo()) edit_.UserChanged(WindowText(hwnd_));
    }

    EditModel& edit_;
};

// --- pages ----------------------------------------------------------------------------------

class PageControlView final : public Win32View {
public:
    explicit PageControlView(PageControlModel& model) : Win32View(model), pages_(model) {
        Create(WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
               WS_EX_CONTROLPARENT);
    }

    // The page windows fill the display area of the tab control.
    void PlacePages() const {
        for (const PageModel* page : pages_.Pages()) {
            if (HWND window = WindowOf(*page)) PlacePage(window);
        }
    }

    void PlacePage(HWND page) const {
        RECT area;
        GetClientRect(hwnd_, &area);
        TabCtrl_AdjustRect(hwnd_, FALSE, &area);
        SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    void ShowOwn(Property property) override {
        if (property == Property::Pages) {
            const Writing writing(*this);
            tabs_.Follow(
                pages_, [this](int index, int) { TabCtrl_DeleteItem(hwnd_, index); },
                [this](const PageModel& page) {
                    std::wstring text = Wide(page.caption);
                    TCITEMW item{};
                    item.mask = TCIF_TEXT;
                    item.pszText = text.data();
                    SendMessageW(hwnd_, TCM_INSERTITEMW, TabCtrl_GetItemCount(hwnd_),
                                 reinterpret_cast<LPARAM>(&item));
                    return 0;
                });
        }
        if (property == Property::Pages || property == Property::ActivePage) ShowActive();
    }

    void ShowActive() const {
        if (!pages_.Pages().empty() && TabCtrl_GetCurSel(hwnd_) != pages_.Active())
            TabCtrl_SetCurSel(hwnd_, pages_.Active());
        HWND focus = GetFocus();
        for (const PageModel* page : pages_.Pages()) {
            HWND window = WindowOf(*page);
            if (window == nullptr) continue;
            const bool show = page->Index() == pages_.Active();
            if (!show && focus != nullptr && IsChild(window, focus)) SetFocus(hwnd_);
            ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        }
    }

    void Rescale() override {
        Win32View::Rescale();
        PlacePages();
    }

    PageControlModel& pages_;
    TabStrip<int> tabs_;
};

class PageView final : public Win32View {
public:
    explicit PageView(PageModel& model) : Win32View(model) {
        Create(kPageClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
        static_cast<const PageControlView*>(ViewOf(model.pageControl))->PlacePage(hwnd_);
    }
};

}  // namespace

const ViewMakers kViewMakers{Make<LabelView>,       Make<EditView>, Make<ListView>,
                             MakeButtonView,        MakeImageView,  Make<PageView>,
                             Make<PageControlView>, Make<FormView>};

// --- every view -----------------------------------------------------------------------------

Win32View::Win32View(ControlModel& model) : model_(model) {}

Win32View::~Win32View() {
    if (hwnd_ != nullptr) ForgetAnnotations(hwnd_);
    if (hwnd_ == nullptr || !IsWindow(hwnd_)) return;
    // Whatever the window still reports while it goes reaches no handler.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ReleaseWindow(hwnd_);
    DestroyWindow(hwnd_);
}

void Win32View::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, bool intercepted) {
    hwnd_ = CreateChildWindow(*this, HostOf(model_), windowClass, style, exStyle);
    ApplyFont(*this);
    if (intercepted) Subclass(hwnd_, *this, false);
}

FormView* Win32View::Form() const { return static_cast<FormView*>(ViewOf(*model_.form)); }

int Win32View::Dpi() const {
    const FormView* form = Form();
    return form != nullptr ? form->dpi : 96;
}

void Win32View::Show(Property property) {
    switch (property) {
        case Property::Font:
            ApplyFont(*this);
            InvalidateRect(hwnd_, nullptr, TRUE);
            break;
        case Property::TabStop: {
            const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
            SetWindowLongPtrW(hwnd_, GWL_STYLE,
                              model_.TabStop() ? style | WS_TABSTOP : style & ~WS_TABSTOP);
            break;
        }
        case Property::Focus:
            ::SetFocus(hwnd_);
            break;
        case Property::TabOrder:
            // The dialog manager moves through the tab stops in Z-order.
            for (const ControlModel* control : model_.TabSequence())
                SetWindowPos(WindowOf(*control), HWND_BOTTOM, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        case Property::Place:
            Place();
            break;
        case Property::Spoken:
            AnnotateDescription(hwnd_, SpokenDescriptionOf(model_));
            break;
        default:
            // The cursor is the model's, read as the pointer moves over the window.
            ShowOwn(property);
    }
}

Box Win32View::Fit() const { return model_.PlaceAt(Dpi()); }

void Win32View::Place() {
    if (model_.AlignedInForm()) {
        if (FormView* form = Form()) form->LayOut();
        return;
    }
    const Box box = Fit();
    SetWindowPos(hwnd_, nullptr, box.left, box.top, box.width, box.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32View::Rescale() {
    ApplyFont(*this);
    if (model_.Told(Property::Place)) Place();
}

bool Win32View::OnScreen() const { return IsWindowVisible(hwnd_) != FALSE; }

bool Win32View::HasFocus() const {
    HWND focus = GetFocus();
    if (focus == nullptr || hwnd_ == nullptr) return false;
    if (focus == hwnd_) return true;
    // A typed list's line is a window of its own inside the list.
    return model_.kind == ControlKind::List && GetParent(focus) == hwnd_;
}

Win32View* ViewOf(const ControlModel& control) {
    return static_cast<Win32View*>(control.view.get());
}

HWND WindowOf(const ControlModel& control) {
    const Win32View* view = ViewOf(control);
    return view != nullptr ? view->Window() : nullptr;
}

Win32View* LiveView(HWND window) {
    Win32View* view = ViewOf(window);
    return view != nullptr && view->Model().Live() ? view : nullptr;
}

// --- forms ----------------------------------------------------------------------------------

FormView::FormView(FormModel& model) : Win32View(model), form_(model) {
    hwnd_ = CreateFormWindow(*this);
    dpi = static_cast<int>(GetDpiForWindow(hwnd_));
    if (dpi <= 0) dpi = 96;
    ApplyFont(*this);
}

FormView::~FormView() {
    if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

void FormView::ShowOwn(Property property) {
    switch (property) {
        case Property::Caption:
            SetWindowTextW(hwnd_, Wide(form_.Caption()).c_str());
            break;
        case Property::ClientSize:
            ResizeClient();
            break;
        case Property::Icons:
            ApplyIcons();
            break;
        case Property::Visible: {
            if (!form_.Visible()) {
                SendMessageW(hwnd_, WM_CLOSE, 0, 0);
                break;
            }
            if (form_.FirstShowing() && form_.Centred()) {
                RECT frame;
                GetWindowRect(hwnd_, &frame);
                MONITORINFO monitor{};
                monitor.cbSize = sizeof monitor;
                GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
                const Box place = CentreIn(BoxOf(monitor.rcWork),
                                           {frame.right - frame.left, frame.bottom - frame.top});
                SetWindowPos(hwnd_, nullptr, place.left, place.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            ShowWindow(hwnd_, SW_SHOWNORMAL);
            SetForegroundWindow(hwnd_);
            UpdateWindow(hwnd_);
            break;
        }
        default:
            break;
    }
}

// A timer's message comes only when no input and no painting waits: after the first frame.
void FormView::ScheduleIdleTurn() { SetTimer(hwnd_, kIdleTimer, 0, nullptr); }

// Set again, a timer starts its time again: the pause is counted from the last change.
void FormView::SchedulePause(int milliseconds) {
    SetTimer(hwnd_, kPauseTimer, static_cast<UINT>(milliseconds), nullptr);
}

void FormView::Announce(const std::string& text) { RaiseAnnouncement(hwnd_, text); }

void FormView::Idle() {
    KillTimer(hwnd_, kIdleTimer);
    form_.IdleTurn();
}

void FormView::LayOut() {
    RECT client;
    GetClientRect(hwnd_, &client);
    for (const auto& [control, box] : form_.AlignedPlaces({client.right, client.bottom}, dpi)) {
        HWND window = WindowOf(*control);
        SetWindowPos(window, nullptr, box.left, box.top, box.width, box.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (control->kind == ControlKind::PageControl)
            static_cast<const PageControlView*>(ViewOf(*control))->PlacePages();
        if (control->kind == ControlKind::Image) InvalidateRect(window, nullptr, TRUE);
    }
}

void FormView::SaveFocus() {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(hwnd_, focus)) savedFocus = focus;
}

// ---------------------------------------------------------------------------------------------

std::wstring Wide(std::string_view text) {
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

std::string Utf8Of(const wchar_t* text, int length) {
    if (length < 0) length = static_cast<int>(wcslen(text));
    if (length == 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::wstring WideText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

std::string WindowText(HWND window) {
    const std::wstring text = WideText(window);
    return Utf8Of(text.data(), static_cast<int>(text.size()));
}

namespace {

TColor FromColorRef(COLORREF colour) {
    return static_cast<TColor>(GetRValue(colour)) << 16 |
           static_cast<TColor>(GetGValue(colour)) << 8 | GetBValue(colour);
}

}  // namespace

Scheme SystemScheme() {
    Scheme scheme;
    scheme.face = FromColorRef(GetSysColor(COLOR_BTNFACE));
    scheme.text = FromColorRef(GetSysColor(COLOR_BTNTEXT));
    scheme.field = FromColorRef(GetSysColor(COLOR_WINDOW));
    scheme.fieldText = FromColorRef(GetSysColor(COLOR_WINDOWTEXT));
    scheme.link = FromColorRef(GetSysColor(COLOR_HOTLIGHT));
    scheme.selection = FromColorRef(GetSysColor(COLOR_HIGHLIGHT));
    scheme.selectionText = FromColorRef(GetSysColor(COLOR_HIGHLIGHTTEXT));
    return scheme;
}

namespace {
int darkTitleAsked = -1;  // what the last form was given, for the seam
}

void FollowAppsTheme(HWND window) {
    DWORD light = 1;
    ReadUserDword(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                  L"AppsUseLightTheme", light);
    // DWMWA_USE_IMMERSIVE_DARK_MODE, which mingw-w64's header does not name yet; dwmapi is loaded
    // at run time, as the program links only the system's own five DLLs.
    constexpr DWORD kUseImmersiveDarkMode = 20;
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    static const auto setAttribute = [] {
        HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return dwm != nullptr ? reinterpret_cast<SetAttribute>(reinterpret_cast<void*>(
                                    GetProcAddress(dwm, "DwmSetWindowAttribute")))
                              : nullptr;
    }();
    const BOOL dark = light == 0 ? TRUE : FALSE;
    // A light theme asks nothing of a window that was never dark.
    if (setAttribute == nullptr || (!dark && darkTitleAsked != 1)) return;
    setAttribute(window, kUseImmersiveDarkMode, &dark, sizeof dark);
    darkTitleAsked = dark ? 1 : 0;
}

int seam::DarkTitleBarAsked() { return darkTitleAsked; }

COLORREF ToColorRef(TColor color) {
    if (color == clWindowText) return GetSysColor(COLOR_WINDOWTEXT);
    if (color == clBtnFace) return GetSysColor(COLOR_BTNFACE);
    return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

}  // namespace ohmira
