// The message box and the error box: a small modal window of our own, owned by the form it comes
// over. The system's message box cuts a long text off; this one wraps it anywhere and scrolls.

#include <algorithm>
#include <memory>

#include "platform/Application.h"
#include "platform/Toolkit.h"
#include "platform/BoxLayout.h"
#include "platform/win32/Seam.h"
#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

namespace {

const wchar_t kBoxClass[] = L"OhmiraBox";
const wchar_t kTextClass[] = L"OhmiraBoxText";
constexpr int kTextId = 100;
constexpr int kIconId = 101;

struct OpenBox {
    bool done = false;
    std::string given;  // the text as it was given
    std::wstring text;  // as it is drawn
    HWND icon = nullptr;
    HWND ok = nullptr;
    HWND textView = nullptr;
    HFONT font = nullptr;
    int textHeight = 0;  // of the whole text, wrapped at the width of its view
    int lineHeight = 1;
    int scroll = 0;  // how far the text is scrolled up
};

constexpr UINT kTextFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | DT_EDITCONTROL;

void ScrollTo(OpenBox& box, int position) {
    RECT client;
    GetClientRect(box.textView, &client);
    position =
        std::clamp(position, 0, std::max(0, box.textHeight - static_cast<int>(client.bottom)));
    if (position == box.scroll) return;
    box.scroll = position;
    SetScrollPos(box.textView, SB_VERT, position, TRUE);
    InvalidateRect(box.textView, nullptr, TRUE);
}

// The box's text, drawn as it was measured: wrapped between words and inside a run too long for
// a line, and scrolled when it is taller than the screen allows. (An edit control would do, but
// lays a text of 32,767 characters out far too slowly.)
LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<OpenBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (box == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client;
            GetClientRect(window, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            HGDIOBJ previous = SelectObject(dc, box->font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            RECT text{0, -box->scroll, client.right, box->textHeight - box->scroll};
            DrawTextW(dc, box->text.c_str(), static_cast<int>(box->text.size()), &text,
                      kTextFormat);
            SelectObject(dc, previous);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_VSCROLL: {
            RECT client;
            GetClientRect(window, &client);
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            GetScrollInfo(window, SB_VERT, &info);
            int position = box->scroll;
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    position -= box->lineHeight;
                    break;
                case SB_LINEDOWN:
                    position += box->lineHeight;
                    break;
                case SB_PAGEUP:
                    position -= client.bottom;
                    break;
                case SB_PAGEDOWN:
                    position += client.bottom;
                    break;
                case SB_TOP:
                    position = 0;
                    break;
                case SB_BOTTOM:
                    position = box->textHeight;
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    position = info.nTrackPos;
                    break;
                default:
                    break;
            }
            ScrollTo(*box, position);
            return 0;
        }
        case WM_MOUSEWHEEL:
            ScrollTo(*box, box->scroll -
                               GET_WHEEL_DELTA_WPARAM(wParam) * 3 * box->lineHeight / WHEEL_DELTA);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<OpenBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_GETOBJECT) AccessibleObjectAsked();
    switch (message) {
        case WM_COMMAND:
            if ((LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && box != nullptr)
                box->done = true;
            return 0;
        case WM_CLOSE:
            if (box != nullptr) box->done = true;
            return 0;
        case WM_CTLCOLORSTATIC: {
            auto* dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_MOUSEWHEEL:
            // The wheel scrolls a long text wherever the pointer is in the box.
            if (box != nullptr && box->textView != nullptr)
                return SendMessageW(box->textView, message, wParam, lParam);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterBoxClass() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterWindowClass(kBoxClass, BoxProc, true);
    RegisterWindowClass(kTextClass, TextProc, false);
}

std::wstring WithWindowsLineBreaks(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size() + 16);
    for (wchar_t c : text) {
        if (c == L'\n') out += L'\r';
        out += c;
    }
    return out;
}

// The text's extent on its own lines (width 0), or wrapped at the width as an edit control
// wraps: between words, and inside a run too long for a line.
SIZE Measure(HFONT font, const std::wstring& text, int width) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              width == 0 ? DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS : DT_CALCRECT | kTextFormat);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {r.right, r.bottom};
}

OpenBox* OpenBoxOf(HWND window) {
    wchar_t name[16] = {};
    if (window == nullptr || GetClassNameW(window, name, 16) == 0 ||
        std::wstring(name) != kBoxClass)
        return nullptr;
    return reinterpret_cast<OpenBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

bool HandleBoxMessage(MSG& msg) {
    HWND window = GetAncestor(msg.hwnd, GA_ROOT);
    OpenBox* box = OpenBoxOf(window);
    if (box == nullptr) return false;
    if (msg.message == WM_KEYDOWN) {
        if (msg.wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
            seam::PutOnClipboard(window, box->given);
            return true;
        }
    }
    return IsDialogMessageW(window, &msg) != FALSE;
}

namespace {

// The form the box comes over: the active one of ours, else the first one made; with the
// control that has its focus now.
class Win32BoxOwner : public BoxOwner {
public:
    explicit Win32BoxOwner(HWND window) : window_(window) {}

    HWND Window() const { return window_; }
    bool Shown() const override { return IsWindowVisible(window_) != FALSE; }
    void Activate() override {
        if (GetActiveWindow() != window_) SetForegroundWindow(window_);
    }
    bool SavedFocusUsable() const override {
        const FormView* form = FormOf(window_);
        return form != nullptr && ohmira::SavedFocusUsable(*form);
    }
    void FocusSaved() override { Refocus(); }
    void FocusFirstTabStop() override { Refocus(); }

private:
    // Only an owner that is active again takes the focus: one that was refused waits for the
    // user's click, and then its activation gives it back.
    void Refocus() {
        if (FormView* form = FormOf(window_); form != nullptr && GetActiveWindow() == window_)
            RestoreFocus(*form);
    }

    HWND window_;
};

}  // namespace

std::unique_ptr<BoxOwner> BoxOwnerNow() {
    HWND active = GetActiveWindow();
    HWND owner = nullptr;
    if (active != nullptr && FormOf(active) != nullptr && FormOf(active)->Window() == active &&
        IsWindowEnabled(active)) {
        owner = active;
    } else if (!Forms().empty()) {
        // A form that has no window yet (the disclaimer comes first) owns no box.
        owner = WindowOf(*Forms().front());
    }
    if (owner == nullptr) return nullptr;
    // The owner gets back the control it had; the box disables it while it is open.
    RememberFocus(owner, GetFocus());
    return std::make_unique<Win32BoxOwner>(owner);
}

void RunBoxOnScreen(DialogKind kind, const std::string& text, BoxOwner* boxOwner) {
    RegisterBoxClass();
    HWND owner = boxOwner != nullptr ? static_cast<Win32BoxOwner*>(boxOwner)->Window() : nullptr;
    const bool ownerShown = owner != nullptr && IsWindowVisible(owner);
    const int dpi = owner != nullptr ? static_cast<int>(GetDpiForWindow(owner))
                                     : static_cast<int>(GetDpiForSystem());
    const auto px = [dpi](int length) { return Scaled(length, dpi); };
    HFONT font = FontFor(TFont{}, dpi);
    const std::wstring message = WithWindowsLineBreaks(Wide(text));

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(owner != nullptr ? MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY)
                                     : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT work = monitor.rcWork;

    const bool error = kind == DialogKind::Error;
    const int iconSize = error ? GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)) : 0;
    BoxMeasures measures;
    measures.dpi = dpi;
    const SIZE oneLine = Measure(font, message, 0);
    measures.textOnOneLine = {oneLine.cx, oneLine.cy};
    // DrawText's extent leaves out the last pixel its ClearType fringe may take.
    measures.overhang = 1;
    measures.wrappedHeight = [font, &message](int width) {
        return static_cast<int>(Measure(font, message, width).cy);
    };
    measures.icon = {iconSize, iconSize};
    // The layout's button, or larger where the user's text size needs it for its caption.
    const SIZE caption = Measure(font, L"OK", 0);
    measures.button = {std::max(px(kBoxButton.width), static_cast<int>(caption.cx) + px(16)),
                       std::max(px(kBoxButton.height), static_cast<int>(caption.cy) + px(8))};
    measures.scrollBarWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
    measures.narrowest = px(kBoxNarrowest);
    measures.screenHeight = work.bottom - work.top;
    const BoxGeometry geometry = LayOutBox(measures);

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Before the main window shows, the box has the task bar button.
    const DWORD exStyle =
        WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | (ownerShown ? 0 : WS_EX_APPWINDOW);
    RECT frame{0, 0, geometry.client.width, geometry.client.height};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
    const Box place = CentreIn(BoxOf(work), {frame.right - frame.left, frame.bottom - frame.top});
    const TApplication* application = Application();
    const std::wstring title = Wide(application != nullptr ? application->Title() : std::string());

    OpenBox box;
    box.given = text;
    box.text = message;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND window = CreateWindowExW(exStyle, kBoxClass, title.c_str(), style, place.left, place.top,
                                  place.width, place.height, owner, nullptr, instance, nullptr);
    if (window == nullptr) return;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Named by its caption and described by its message, as a screen reader reads a box.
    AnnotateDescription(window, text);

    const auto child = [window, instance](const wchar_t* windowClass, const wchar_t* caption,
                                          DWORD childStyle, const Box& at, int id) {
        return CreateWindowExW(0, windowClass, caption, WS_CHILD | WS_VISIBLE | childStyle, at.left,
                               at.top, at.width, at.height, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                               nullptr);
    };
    if (error) {
        HWND icon = child(L"STATIC", nullptr, SS_ICON, geometry.icon, kIconId);
        box.icon = icon;
        // The system's error icon, at the size of the DPI.
        auto* image = static_cast<HICON>(
            LoadImageW(nullptr, IDI_ERROR, IMAGE_ICON, iconSize, iconSize, LR_SHARED));
        if (image == nullptr) image = LoadIconW(nullptr, IDI_ERROR);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(image), 0);
    }
    HWND textView = child(kTextClass, message.c_str(), geometry.scrolls ? WS_VSCROLL : 0,
                          geometry.text, kTextId);
    box.textView = textView;
    box.font = font;
    box.textHeight = geometry.textHeight;
    box.lineHeight = std::max(1, static_cast<int>(Measure(font, L"X", px(520)).cy));
    SetWindowLongPtrW(textView, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    if (geometry.scrolls) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = geometry.textHeight - 1;
        info.nPage = static_cast<UINT>(geometry.text.height);
        SetScrollInfo(textView, SB_VERT, &info, TRUE);
    }
    HWND ok = child(L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, geometry.ok, IDOK);
    box.ok = ok;
    SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // The owner takes no input while the box is open.
    if (owner != nullptr) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(ok);

    MSG msg;
    bool quit = false;
    while (!box.done) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit = got == 0;
            break;
        }
        DispatchWindowMessage(msg);
    }
    // Enabled before the box goes, so the system makes the owner active again.
    if (owner != nullptr) EnableWindow(owner, TRUE);
    ForgetAnnotations(window);
    DestroyWindow(window);
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

namespace {

// A callback of the system's calling convention, which on 32-bit Windows no lambda converts to.
BOOL CALLBACK FindShownBox(HWND window, LPARAM found) {
    if (OpenBoxOf(window) == nullptr || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

}  // namespace

seam::BoxParts seam::ShownBox() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownBox, reinterpret_cast<LPARAM>(&found));
    const OpenBox* box = OpenBoxOf(found);
    if (box == nullptr) return {};
    return {found, box->given, box->textView, box->icon, box->ok, {box->ok}};
}

bool seam::PutOnClipboard(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    std::wstring wide = Wide(text);
    // Windows' own line breaks, for the programs the text is pasted into.
    std::wstring lines;
    for (wchar_t c : wide) {
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    const std::size_t bytes = (lines.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            std::copy(lines.c_str(), lines.c_str() + lines.size() + 1,
                      static_cast<wchar_t*>(target));
            GlobalUnlock(memory);
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    return true;
}

std::optional<std::string> seam::ClipboardText() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            for (const wchar_t* c = wide; *c != L'\0'; ++c) {
                if (*c != L'\r') text += *c;
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return Utf8Of(text.data(), static_cast<int>(text.size()));
}

}  // namespace ohmira
