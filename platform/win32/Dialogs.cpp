// The message box and the error box: a small modal window of our own, owned by the form it comes
// over. The system's message box cuts a long text off; this one wraps it anywhere and scrolls.

#include <algorithm>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/win32/ControlImpl.h"

#include <commctrl.h>

namespace ohmira {

namespace {

const wchar_t kBoxClass[] = L"OhmiraBox";
const wchar_t kTextClass[] = L"OhmiraBoxText";
constexpr int kTextId = 100;
constexpr int kIconId = 101;

struct Box {
    bool done = false;
    std::wstring text;
    HWND textView = nullptr;
    HFONT font = nullptr;
    int textHeight = 0;  // of the whole text, wrapped at the width of its view
    int lineHeight = 1;
    int scroll = 0;  // how far the text is scrolled up
};

constexpr UINT kTextFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | DT_EDITCONTROL;

void ScrollTo(Box& box, int position) {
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
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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

// The form the box comes over: the active one of ours, else the first one made.
HWND OwnerForBox() {
    HWND active = GetActiveWindow();
    if (active != nullptr && FormOf(active) != nullptr && FormOf(active)->hwnd == active &&
        IsWindowEnabled(active))
        return active;
    const auto& forms = LiveForms();
    return forms.empty() ? nullptr : forms.front()->hwnd;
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

void CopyToClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(target));
            GlobalUnlock(memory);
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

SIZE Measure(HFONT font, const std::wstring& text, int maxWidth) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    if (r.right > maxWidth) {
        // Wrapped as an edit control wraps: between words, and inside a run too long for a line.
        r = {0, 0, maxWidth, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | kTextFormat);
        r.right = maxWidth;
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {r.right + 1, r.bottom};
}

}  // namespace

bool HandleBoxMessage(MSG& msg) {
    HWND window = GetAncestor(msg.hwnd, GA_ROOT);
    wchar_t name[16] = {};
    if (window == nullptr || GetClassNameW(window, name, 16) == 0 ||
        std::wstring(name) != kBoxClass)
        return false;
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (box != nullptr && msg.message == WM_KEYDOWN) {
        if (msg.wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
            CopyToClipboard(window, box->text);
            return true;
        }
    }
    return IsDialogMessageW(window, &msg) != FALSE;
}

void ShowBoxOnScreen(DialogKind kind, const std::string& text) {
    RegisterBoxClass();
    HWND owner = OwnerForBox();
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

    const SIZE textSize = Measure(font, message, px(520));
    const int maxHeight = (work.bottom - work.top) * 2 / 3;
    const bool scrolls = textSize.cy > maxHeight;
    const int viewWidth =
        textSize.cx + (scrolls ? GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi)) : 0);
    const int viewHeight = std::min(static_cast<int>(textSize.cy), maxHeight);
    const bool error = kind == DialogKind::Error;
    const int iconSize = error ? GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)) : 0;
    const int rowWidth = (error ? iconSize + px(14) : 0) + viewWidth;
    const int rowHeight = std::max(iconSize, viewHeight);
    const SIZE okSize{px(75), px(23)};
    const int clientWidth =
        px(18) + std::max({rowWidth, static_cast<int>(okSize.cx), px(150)}) + px(18);
    const int clientHeight = px(16) + rowHeight + px(14) + okSize.cy + px(12);

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Before the main window shows, the box has the task bar button.
    const DWORD exStyle =
        WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | (ownerShown ? 0 : WS_EX_APPWINDOW);
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const TApplication* application = Application();
    const std::wstring title = Wide(application != nullptr ? application->Title() : std::string());

    Box box;
    box.text = message;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND window = CreateWindowExW(exStyle, kBoxClass, title.c_str(), style,
                                  work.left + (work.right - work.left - width) / 2,
                                  work.top + (work.bottom - work.top - height) / 2, width, height,
                                  owner, nullptr, instance, nullptr);
    if (window == nullptr) return;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    int textLeft = px(18);
    if (error) {
        HWND icon = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, px(18),
                                    px(16), iconSize, iconSize, window,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIconId)),
                                    instance, nullptr);
        // The system's error icon, at the size of the DPI.
        auto* image = static_cast<HICON>(
            LoadImageW(nullptr, IDI_ERROR, IMAGE_ICON, iconSize, iconSize, LR_SHARED));
        if (image == nullptr) image = LoadIconW(nullptr, IDI_ERROR);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(image), 0);
        textLeft += iconSize + px(14);
    }
    HWND textView = CreateWindowExW(
        0, kTextClass, message.c_str(), WS_CHILD | WS_VISIBLE | (scrolls ? WS_VSCROLL : 0),
        textLeft, px(16) + (rowHeight - viewHeight) / 2, viewWidth, viewHeight, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
    box.textView = textView;
    box.font = font;
    box.textHeight = textSize.cy;
    box.lineHeight = std::max(1, static_cast<int>(Measure(font, L"X", px(520)).cy));
    SetWindowLongPtrW(textView, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    if (scrolls) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = textSize.cy - 1;
        info.nPage = static_cast<UINT>(viewHeight);
        SetScrollInfo(textView, SB_VERT, &info, TRUE);
    }
    HWND ok = CreateWindowExW(
        0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
        (clientWidth - okSize.cx) / 2, clientHeight - px(12) - okSize.cy, okSize.cx, okSize.cy,
        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
    SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // The owner gets back the control it had; it takes no input while the box is open.
    if (owner != nullptr) {
        RememberFocus(owner, GetFocus());
        EnableWindow(owner, FALSE);
    }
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
    DestroyWindow(window);
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
    if (owner != nullptr && IsWindowVisible(owner)) {
        if (GetActiveWindow() != owner) SetForegroundWindow(owner);
        if (TControl::Impl* form = FormOf(owner); form != nullptr && GetActiveWindow() == owner)
            RestoreFocus(*form);
    }
}

}  // namespace ohmira
