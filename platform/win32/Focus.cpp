// The forms, the focus within each, and the keys the layer gives a meaning of its own.

#include <algorithm>

#include "platform/Dispatch.h"
#include "platform/win32/ControlImpl.h"

#include <commctrl.h>

namespace ohmira {

std::vector<FormImpl*>& LiveForms() {
    static std::vector<FormImpl*> forms;
    return forms;
}

FormImpl* FormOf(HWND window) {
    if (window == nullptr) return nullptr;
    HWND root = GetAncestor(window, GA_ROOT);
    for (FormImpl* form : LiveForms()) {
        if (form->hwnd == root) return form;
    }
    return nullptr;
}

void FormImpl::SaveFocus() {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(hwnd, focus)) savedFocus = focus;
}

void RememberFocus(HWND owner, HWND focus) {
    for (FormImpl* form : LiveForms()) {
        if (form->hwnd == owner && focus != nullptr && IsChild(owner, focus))
            form->savedFocus = focus;
    }
}

bool SavedFocusUsable(const FormImpl& form) {
    HWND focus = form.savedFocus;
    return focus != nullptr && IsWindow(focus) && IsChild(form.hwnd, focus) &&
           IsWindowVisible(focus) && IsWindowEnabled(focus);
}

void RestoreFocus(FormImpl& form) {
    HWND focus =
        SavedFocusUsable(form) ? form.savedFocus : GetNextDlgTabItem(form.hwnd, nullptr, FALSE);
    if (focus != nullptr) SetFocus(focus);
}

bool HandleLayerKeys(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0)
        return false;
    FormImpl* form = FormOf(message.hwnd);
    if (form == nullptr || !IsWindowEnabled(form->hwnd)) return false;
    for (TControl::Impl* control : form->controls) {
        auto* pages = dynamic_cast<PageControlImpl*>(control);
        if (pages == nullptr || pages->pages.empty()) continue;
        const int count = static_cast<int>(pages->pages.size());
        const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
        const int next = (TabCtrl_GetCurSel(pages->hwnd) + step) % count;
        TabCtrl_SetCurSel(pages->hwnd, next);
        pages->ShowPage(next);
        return true;
    }
    return false;
}

void EnterPressed() {
    HWND focus = GetFocus();
    if (auto* button = dynamic_cast<ButtonImpl*>(ImplOf(focus)); Live(button)) {
        Dispatch(static_cast<TBitBtn*>(button->control)->OnClick);
        return;
    }
    if (auto* list = dynamic_cast<ListImpl*>(ImplOf(GetParent(focus))); Live(list) && list->Typed())
        list->typing.TypingEnded();
}

void DispatchWindowMessage(MSG& message) {
    if (HandleLayerKeys(message) || HandleBoxMessage(message)) return;
    // The dialog manager gives every form Tab, Shift+Tab, the arrows between buttons and Enter.
    if (FormImpl* form = FormOf(message.hwnd);
        form != nullptr && IsDialogMessageW(form->hwnd, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace ohmira
