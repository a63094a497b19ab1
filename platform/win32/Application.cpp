#include "platform/Application.h"

#include "core/Exceptions.h"
#include "platform/Dialogs.h"
#include "platform/Regional.h"
#include "platform/win32/ControlImpl.h"

#include <commctrl.h>

namespace ohmira {

namespace {
TApplication* currentApplication = nullptr;
}

void DispatchWindowMessage(MSG& message) {
    if (HandleLayerKeys(message) || HandleBoxMessage(message)) return;
    // The dialog manager gives every form Tab, Shift+Tab, the arrows between buttons and Enter.
    if (TControl::Impl* form = FormOf(message.hwnd);
        form != nullptr && IsDialogMessageW(form->hwnd, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

struct TApplication::Impl {
    bool initialized = false;
    std::string title;
    std::vector<std::unique_ptr<TForm>> forms;
};

TApplication::TApplication() : impl_(std::make_unique<Impl>()) { currentApplication = this; }

TApplication::~TApplication() {
    impl_->forms.clear();
    if (currentApplication == this) currentApplication = nullptr;
}

TApplication* Application() { return currentApplication; }

bool TApplication::Initialize(const char*) {
    if (impl_->initialized) return true;
    impl_->initialized = true;
    EnsureExtendedPrecision();
    // The manifest declares the same; a system that refuses the call keeps what it declared.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    UpdateLocaleDecimalMark();
    return true;
}

void TApplication::SetMainFormOnTaskBar(bool) {
    // The main form is a top-level window of its own: it has the task bar button, and there is
    // no hidden application window.
}

void TApplication::SetTitle(std::string_view title) { impl_->title = std::string(title); }

const std::string& TApplication::Title() const { return impl_->title; }

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    impl_->forms.push_back(std::move(form));
}

int TApplication::Run() {
    if (!impl_->initialized || impl_->forms.empty()) return 1;
    impl_->forms.front()->Show();
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        DispatchWindowMessage(message);
    }
    return static_cast<int>(message.wParam);
}

void TApplication::ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchWindowMessage(message);
    }
}

void TApplication::ShowException(const Exception& error) { ShowErrorBox(error.Message()); }

}  // namespace ohmira
