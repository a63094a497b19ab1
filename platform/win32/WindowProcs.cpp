// The layer's window classes and procedures, and the chain that lets a control see its own
// window's messages first. Nothing may unwind into the system: each procedure catches what its
// handlers let through (Dispatch already shows an Exception; this is the last net).

#include <cwchar>
#include <unordered_map>

#include "platform/Dispatch.h"
#include "platform/Regional.h"
#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

extern const wchar_t kPageClass[] = L"OhmiraPage";
extern const wchar_t kImageClass[] = L"OhmiraImage";

namespace {

// Only CreateFormWindow uses this name, so it stays in this file; the page and image names are
// declared in View.h for the views that create such windows.
const wchar_t kFormClass[] = L"OhmiraForm";
// Child identifiers start above the dialog commands (IDOK, IDCANCEL, ...) that the dialog
// manager sends to a form for Enter and Escape.
int nextChildId = 1000;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Controls are subclassed through their window procedure, with the chain kept here: comctl32's
// SetWindowSubclass looks its chain up with GetPropW on every message, and under Wine each of
// those is a round trip to the server, some thirty for one pick in a list.
struct Subclassed {
    // The procedure the window had before, which still does the control's real work and is put
    // back by ReleaseWindow.
    WNDPROC original;
    // Not owned. The entry must be gone before the view is: ~Win32View releases its window, and a
    // window that dies first drops its entry at WM_NCDESTROY.
    Win32View* view;
    bool line;  // the line of a typed list, not the control's own window
};

// Made at its first use. There is no lock, so windows have to be subclassed, used and released on
// one thread.
std::unordered_map<HWND, Subclassed>& SubclassedWindows() {
    static std::unordered_map<HWND, Subclassed> windows;
    return windows;
}

// The table is searched again here, since a handler may have released or destroyed the window in
// the meantime. A window no longer in it falls back to DefWindowProcW.
LRESULT CallOriginal(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = SubclassedWindows().find(window);
    if (found == SubclassedWindows().end()) return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(found->second.original, window, message, wParam, lParam);
}

// The low word of lParam is the hit test, so borders and scroll bars keep their own cursors. Once
// the hand is set, the message must be answered with TRUE, or further processing would put the
// class's cursor back.
bool HandCursor(const ControlModel& control, UINT message, LPARAM lParam) {
    if (message != WM_SETCURSOR || control.CursorShape() != TCursor::crHandPoint ||
        LOWORD(lParam) != HTCLIENT)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

LRESULT CALLBACK SubclassedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This only takes note of the question; the message goes on as usual and is answered below.
    if (message == WM_GETOBJECT) AccessibleObjectAsked();
    const auto found = SubclassedWindows().find(window);
    if (found == SubclassedWindows().end()) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The last message a window gets. The original procedure is copied out first because
        // ReleaseWindow erases the entry `found` points to; the control then still receives the
        // message and can free its data. Without the removal, a later window with the same handle
        // would meet an old view.
        const WNDPROC original = found->second.original;
        ReleaseWindow(window);
        return CallWindowProcW(original, window, message, wParam, lParam);
    }
    // A copy, not a reference: a handler may release this window or subclass others, and the entry
    // could vanish while it is in use.
    const Subclassed entry = found->second;
    try {
        LRESULT result = 0;
        // For a control that is not live no handler runs, but its messages still reach the
        // original procedure, so the window goes on painting and working.
        const bool live = entry.view->Model().Live();
        if (entry.line) {
            auto* list = static_cast<ListView*>(entry.view);
            if (live && list->InterceptLine(message, wParam, lParam, result)) return result;
        } else {
            if (HandCursor(entry.view->Model(), message, lParam)) return TRUE;
            if (live && entry.view->Intercept(message, wParam, lParam, result)) return result;
        }
    } catch (...) {
    }
    // Reached when nobody used up the message, and also after an exception: the control then does
    // what it would have done without its view.
    return CallOriginal(window, message, wParam, lParam);
}

// Shared by forms and pages, because a control reports to its direct parent: one on a page speaks
// to the page's window and never to the form's. True means the message is answered with `result`;
// false leaves it to the caller.
bool ContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND: {
            auto* child = reinterpret_cast<HWND>(lParam);
            Win32View* control = LiveView(child);
            // Only a report from the control's own window counts. Commands of the dialog manager
            // may come without a window, with an lParam of zero, and go on to the next test.
            if (child != nullptr && control != nullptr && control->Window() == child) {
                control->Command(HIWORD(wParam));
            } else if (LOWORD(wParam) == IDOK && HIWORD(wParam) == 0) {
                // Enter arrives from the dialog manager as IDOK, which is 1. Child identifiers
                // start at 1000, so no control's report is mistaken for it, and a high word of 0
                // rules out accelerators, which have 1 there.
                EnterPressed();
            }
            result = 0;
            return true;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            Win32View* pages = LiveView(header->hwndFrom);
            if (pages != nullptr && pages->Model().kind == ControlKind::PageControl &&
                header->code == TCN_SELCHANGE) {
                // TCN_SELCHANGE comes after the tab control has switched, so its current selection
                // is already the page the user picked.
                static_cast<PageControlModel&>(pages->Model())
                    .UserShowed(TabCtrl_GetCurSel(pages->Window()));
            }
            result = 0;
            return true;
        }
        case WM_CTLCOLORSTATIC: {
            auto* dc = reinterpret_cast<HDC>(wParam);
            const Win32View* control = ViewOf(reinterpret_cast<HWND>(lParam));
            // A read-only or disabled edit field asks for its colours with this message and not
            // with WM_CTLCOLOREDIT, which is why fields turn up among the labels.
            if (control != nullptr && control->Model().kind == ControlKind::Edit) {
                // A read-only field stays white, as a field to copy from.
                SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                return true;
            }
            // The text is drawn without a box of its own over the returned brush. That brush
            // belongs to the system and must not be deleted.
            SetBkMode(dc, TRANSPARENT);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            const bool link = control != nullptr && control->Model().kind == ControlKind::Label &&
                              !static_cast<const LabelModel&>(control->Model()).Link().empty();
            // A static window without a view is coloured like a label with the default text
            // colour.
            const TColor asked = control != nullptr ? control->Model().Font().color : clWindowText;
            SetTextColor(dc, ToColorRef(LabelColour(asked, link, SystemScheme())));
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
    if (message == WM_GETOBJECT) AccessibleObjectAsked();
    try {
        // Messages sent while CreateWindowExW runs come before the view is stored, and those sent
        // during destruction come after ~Win32View has cleared it. Both find no view here and get
        // the default treatment.
        Win32View* view = ViewOf(window);
        if (view == nullptr || view->Model().kind != ControlKind::Form)
            return DefWindowProcW(window, message, wParam, lParam);
        auto* form = static_cast<FormView*>(view);
        LRESULT result = 0;
        if (ContainerMessage(message, wParam, lParam, result)) return result;
        switch (message) {
            case WM_ACTIVATE:
                // The form keeps its own focused control across a box or a switch of windows,
                // as the system only hands the focus back to the window itself.
                if (LOWORD(wParam) == WA_INACTIVE) {
                    form->SaveFocus();
                } else if (HIWORD(wParam) == 0) {
                    // A nonzero high word means the window is minimised, where no control should
                    // take the focus. The message does not go on to DefWindowProcW, which would
                    // set the focus to the form's window itself.
                    RestoreFocus(*form);
                }
                return 0;
            case WM_SETFOCUS:
                // Whenever the form's own window gets the focus, it is handed on to a control, as
                // the form itself takes no typing.
                RestoreFocus(*form);
                return 0;
            case WM_SIZE:
                form->LayOut();
                return 0;
            case WM_CLOSE:
                // The window is hidden, not destroyed: DefWindowProcW would destroy it, so the
                // message ends here. FormView sends the same message to hide a form, and that too
                // ends the event loop when the form is the first in Forms().
                form->Model().UserClosed();
                ShowWindow(window, SW_HIDE);
                if (!Forms().empty() && Forms().front() == &form->Model()) PostQuitMessage(0);
                return 0;
            case WM_SETTINGCHANGE:
                if (lParam != 0 &&
                    std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                    UpdateLocaleDecimalMark();
                }
                if (lParam != 0 && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam),
                                               L"ImmersiveColorSet") == 0)
                    FollowAppsTheme(window);
                // The user's text size comes with no name of its own: it is read at every change.
                if (ReadTextScale()) form->ChangeDpi(form->dpi, nullptr);
                break;
            case WM_TIMER:
                if (wParam == kPauseTimer) {
                    // Stopped before the model is told, so that a new pause begun in PauseEnded
                    // keeps its timer.
                    KillTimer(window, kPauseTimer);
                    form->Model().PauseEnded();
                    return 0;
                }
                if (wParam != kIdleTimer) break;
                form->Idle();
                return 0;
            case WM_DPICHANGED:
                // The new DPI is in the word, for example 144 at 150 percent, and lParam points to
                // the window rectangle the system proposes for it.
                form->ChangeDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
                return 0;
            case WM_SYSCOLORCHANGE:
                // The user's colours changed (a high contrast theme): the controls are told, and
                // every text the layer colours itself is drawn again in them.
                for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
                     child = GetWindow(child, GW_HWNDNEXT))
                    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
                RedrawWindow(window, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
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
        Win32View* image = ViewOf(window);
        if (image != nullptr && image->Model().kind == ControlKind::Image && message == WM_PAINT) {
            PAINTSTRUCT paint;
            // BeginPaint also marks the window as painted; without it, WM_PAINT would come again
            // and again.
            HDC dc = BeginPaint(window, &paint);
            PaintImage(*image, dc);
            EndPaint(window, &paint);
            return 0;
        }
        // Drawn into another's context: a magnifier's, or PrintWindow's.
        if (image != nullptr && image->Model().kind == ControlKind::Image &&
            message == WM_PRINTCLIENT) {
            PaintImage(*image, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        // Claims the background as erased, so nothing flashes between the old picture and the new
        // one.
        if (message == WM_ERASEBKGND) return 1;
    } catch (...) {
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses() {
    // Every window creation comes through here, and only the first registers the classes.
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
    // A system colour given as a brush is its number plus one, so that colour 0 is not taken for
    // no brush at all: COLOR_BTNFACE is 15 and is passed as 16.
    windowClass.hbrBackground = buttonFace ? reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1) : nullptr;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

// Whatever stands in the window's user data is taken for a Win32View, so no other code may store
// anything there in a window passed to this. Zero gives nullptr.
Win32View* ViewOf(HWND window) {
    return window != nullptr
               ? reinterpret_cast<Win32View*>(GetWindowLongPtrW(window, GWLP_USERDATA))
               : nullptr;
}

HWND CreateChildWindow(Win32View& view, HWND parent, const wchar_t* windowClass, DWORD style,
                       DWORD exStyle) {
    RegisterClasses();
    // Each child gets a number of its own. The window starts with no size at 0, 0 and is placed
    // later by its view.
    const int id = nextChildId++;
    HWND window =
        CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&view));
    return window;
}

HWND CreateFormWindow(FormView& form) {
    RegisterClasses();
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 200, 100, nullptr, nullptr, Instance(), nullptr);
    // Converted to Win32View* before it is stored, because ViewOf reads exactly that type back.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<Win32View*>(&form)));
    // Done before the form is first shown, so its title bar appears in the right theme from the
    // start.
    FollowAppsTheme(window);
    return window;
}

// To be called once per window: a second call would record SubclassedProc itself as the original,
// and CallOriginal would then call it without end.
void Subclass(HWND window, Win32View& view, bool line) {
    const auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassedProc)));
    SubclassedWindows()[window] = Subclassed{original, &view, line};
}

void ReleaseWindow(HWND window) {
    const auto found = SubclassedWindows().find(window);
    // A window that was never subclassed, or is already released, is left alone, so ~Win32View can
    // call this for every kind of control.
    if (found == SubclassedWindows().end()) return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
    SubclassedWindows().erase(found);
}

}  // namespace ohmira
