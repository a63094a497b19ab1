// The layer's window classes and procedures, and the chain that lets a control see its own
// window's messages first. Nothing may unwind into the system: each procedure catches what its
// handlers let through (Dispatch already shows an Exception; this is the last net).

#include <cwchar>
#include <unordered_map>

#include "platform/Dispatch.h"
#include "platform/Regional.h"
#include "platform/win32/ControlImpl.h"

#include <commctrl.h>

namespace ohmira {

extern const wchar_t kPageClass[] = L"OhmiraPage";
extern const wchar_t kImageClass[] = L"OhmiraImage";

namespace {

using Impl = TControl::Impl;

const wchar_t kFormClass[] = L"OhmiraForm";
// Child identifiers start above the dialog commands (IDOK, IDCANCEL, ...) that the dialog
// manager sends to a form for Enter and Escape.
int nextChildId = 1000;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Controls are subclassed through their window procedure, with the chain kept here: comctl32's
// SetWindowSubclass looks its chain up with GetPropW on every message, and under Wine each of
// those is a round trip to the server, some thirty for one pick in a list.
struct Subclassed {
    WNDPROC original;
    Impl* control;
    bool line;  // the line of a typed list, not the control's own window
};

std::unordered_map<HWND, Subclassed>& SubclassedWindows() {
    static std::unordered_map<HWND, Subclassed> windows;
    return windows;
}

LRESULT CallOriginal(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = SubclassedWindows().find(window);
    if (found == SubclassedWindows().end()) return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(found->second.original, window, message, wParam, lParam);
}

bool HandCursor(const Impl& control, UINT message, LPARAM lParam) {
    if (message != WM_SETCURSOR || control.cursor != TCursor::crHandPoint ||
        LOWORD(lParam) != HTCLIENT)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

LRESULT CALLBACK SubclassedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = SubclassedWindows().find(window);
    if (found == SubclassedWindows().end()) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC original = found->second.original;
        ReleaseWindow(window);
        return CallWindowProcW(original, window, message, wParam, lParam);
    }
    const Subclassed entry = found->second;
    try {
        LRESULT result = 0;
        if (entry.line) {
            auto* list = static_cast<ListImpl*>(entry.control);
            if (Live(list) && list->InterceptLine(window, message, wParam, lParam, result))
                return result;
        } else {
            if (HandCursor(*entry.control, message, lParam)) return TRUE;
            if (Live(entry.control) && entry.control->Intercept(message, wParam, lParam, result))
                return result;
        }
    } catch (...) {
    }
    return CallOriginal(window, message, wParam, lParam);
}

void Subclass(HWND window, Impl* control, bool line) {
    const auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassedProc)));
    SubclassedWindows()[window] = Subclassed{original, control, line};
}

bool ContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND: {
            auto* child = reinterpret_cast<HWND>(lParam);
            Impl* control = ImplOf(child);
            if (child != nullptr && Live(control) && control->hwnd == child) {
                control->Command(HIWORD(wParam));
            } else if (LOWORD(wParam) == IDOK && HIWORD(wParam) == 0) {
                EnterPressed();
            }
            result = 0;
            return true;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            auto* pages = dynamic_cast<PageControlImpl*>(ImplOf(header->hwndFrom));
            if (Live(pages) && header->code == TCN_SELCHANGE) {
                pages->ShowPage(TabCtrl_GetCurSel(pages->hwnd));
            }
            result = 0;
            return true;
        }
        case WM_CTLCOLORSTATIC: {
            auto* dc = reinterpret_cast<HDC>(wParam);
            Impl* control = ImplOf(reinterpret_cast<HWND>(lParam));
            if (dynamic_cast<EditImpl*>(control) != nullptr) {
                // A read-only field stays white, as a field to copy from.
                SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                return true;
            }
            SetBkMode(dc, TRANSPARENT);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            SetTextColor(dc, ToColorRef(control != nullptr ? control->font.color : clWindowText));
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        default:
            return false;
    }
}

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        LRESULT result = 0;
        if (ContainerMessage(message, wParam, lParam, result)) return result;
    } catch (...) {
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        auto* form = dynamic_cast<FormImpl*>(ImplOf(window));
        if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
        LRESULT result = 0;
        if (ContainerMessage(message, wParam, lParam, result)) return result;
        switch (message) {
            case WM_ACTIVATE:
                // The form keeps its own focused control across a box or a switch of windows,
                // as the system only hands the focus back to the window itself.
                if (LOWORD(wParam) == WA_INACTIVE) {
                    form->SaveFocus();
                } else if (HIWORD(wParam) == 0) {
                    RestoreFocus(*form);
                }
                return 0;
            case WM_SETFOCUS:
                RestoreFocus(*form);
                return 0;
            case WM_SIZE:
                form->LayOut();
                return 0;
            case WM_CLOSE:
                ShowWindow(window, SW_HIDE);
                if (!LiveForms().empty() && LiveForms().front() == form) PostQuitMessage(0);
                return 0;
            case WM_SETTINGCHANGE:
                if (lParam != 0 &&
                    std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                    UpdateLocaleDecimalMark();
                }
                break;
            case WM_TIMER:
                if (wParam != kMakePagesTimer) break;
                if (!form->MakeNextPage()) KillTimer(window, kMakePagesTimer);
                return 0;
            case WM_DPICHANGED:
                form->ChangeDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
                return 0;
            default:
                break;
        }
    } catch (...) {
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        auto* image = dynamic_cast<ImageImpl*>(ImplOf(window));
        if (image != nullptr && message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            image->Paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        if (message == WM_ERASEBKGND) return 1;
    } catch (...) {
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterWindowClass(kFormClass, FormProc, true);
    RegisterWindowClass(kPageClass, PageProc, true);
    RegisterWindowClass(kImageClass, ImageProc, false);
}

}  // namespace

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool buttonFace) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = buttonFace ? reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1) : nullptr;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

TControl::Impl* ImplOf(HWND window) {
    return window != nullptr ? reinterpret_cast<Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                             : nullptr;
}

bool Live(const TControl::Impl* control) {
    return control != nullptr && control->form != nullptr && !control->form->tearingDown;
}

void CreateChild(TControl::Impl& control, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                 bool intercepted) {
    RegisterClasses();
    const int id = nextChildId++;
    control.hwnd = CreateWindowExW(
        exStyle, windowClass, L"", WS_CHILD | style, 0, 0, 0, 0, control.container->hwnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    SetWindowLongPtrW(control.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    ApplyFont(control);
    if (intercepted) Subclass(control.hwnd, &control, false);
}

void CreateFormWindow(FormImpl& form) {
    RegisterClasses();
    form.hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                200, 100, nullptr, nullptr, Instance(), nullptr);
    SetWindowLongPtrW(form.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&form));
    form.dpi = static_cast<int>(GetDpiForWindow(form.hwnd));
    if (form.dpi <= 0) form.dpi = 96;
    ApplyFont(form);
}

void InterceptLine(HWND line, ListImpl& list) { Subclass(line, &list, true); }

void ReleaseWindow(HWND window) {
    const auto found = SubclassedWindows().find(window);
    if (found == SubclassedWindows().end()) return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
    SubclassedWindows().erase(found);
}

}  // namespace ohmira
