// The forms, the focus within each, and the keys the layer gives a meaning of its own.

#include <algorithm>

#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

// Compares root windows, so a control at any depth finds its form. A box is a root of its own,
// owned but not a child, so its windows give null.
FormView* FormOf(HWND window) {
    if (window == nullptr) return nullptr;
    HWND root = GetAncestor(window, GA_ROOT);
    for (const FormModel* form : Forms()) {
        // A dead handle has a null root, which would otherwise match a form that has no window
        // yet.
        if (WindowOf(*form) == root && root != nullptr)
            return static_cast<FormView*>(ViewOf(*form));
    }
    return nullptr;
}

// Anything but a descendant of the form's own window leaves the earlier saved focus as it was.
void RememberFocus(HWND owner, HWND focus) {
    FormView* form = FormOf(owner);
    if (form != nullptr && form->Window() == owner && focus != nullptr && IsChild(owner, focus))
        form->savedFocus = focus;
}

// Asked again at each use, since the saved control may have been destroyed, hidden or disabled
// since.
bool SavedFocusUsable(const FormView& form) {
    HWND focus = form.savedFocus;
    return focus != nullptr && IsWindow(focus) && IsChild(form.Window(), focus) &&
           IsWindowVisible(focus) && IsWindowEnabled(focus);
}

void RestoreFocus(FormView& form) {
    HWND focus =
        SavedFocusUsable(form) ? form.savedFocus : GetNextDlgTabItem(form.Window(), nullptr, FALSE);
    if (focus != nullptr) SetFocus(focus);
}

bool HandleLayerKeys(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0)
        return false;
    FormView* form = FormOf(message.hwnd);
    if (form == nullptr || !IsWindowEnabled(form->Window()) || !form->Model().Live()) return false;
    for (ControlModel* control : form->Model().Controls()) {
        // The first page control with pages takes Ctrl+Tab, wherever in the form the focus is.
        if (control->kind != ControlKind::PageControl || !control->Made()) continue;
        auto& pages = static_cast<PageControlModel&>(*control);
        if (pages.Pages().empty()) continue;
        pages.UserStepped(GetKeyState(VK_SHIFT) < 0 ? PageStep::Previous : PageStep::Next);
        return true;
    }
    return false;
}

void EnterPressed() {
    HWND focus = GetFocus();
    if (Win32View* button = LiveView(focus);
        button != nullptr && button->Model().kind == ControlKind::Button) {
        static_cast<ButtonModel&>(button->Model()).UserPressed();
        return;
    }
    // In a typed list the focus is in the edit line, a child of the combo box, hence the parent.
    if (Win32View* list = LiveView(GetParent(focus));
        list != nullptr && list->Model().kind == ControlKind::List) {
        auto& model = static_cast<ListModel&>(list->Model());
        if (model.Typed()) model.UserEndedTyping();
    }
}

void DispatchWindowMessage(MSG& message) {
    // Ctrl+Tab goes first, before IsDialogMessageW can take it as a plain Tab. That call also
    // dispatches what it handles, so going on would deliver the message twice.
    if (HandleLayerKeys(message) || HandleBoxMessage(message)) return;
    // The dialog manager gives every form Tab, Shift+Tab, the arrows between buttons and Enter.
    if (FormView* form = FormOf(message.hwnd);
        form != nullptr && IsDialogMessageW(form->Window(), &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace ohmira
