#include "platform/Application.h"

#include "core/Exceptions.h"
#include "platform/Controls.h"
#include "platform/Toolkit.h"
#include "platform/Dialogs.h"
#include "platform/Regional.h"

namespace ohmira {

namespace {
TApplication* currentApplication = nullptr;
}

struct TApplication::Impl {
    bool initialized = false;
    std::string title;
    std::vector<std::unique_ptr<TForm>> forms;
};

TApplication::TApplication() : impl_(std::make_unique<Impl>()) { currentApplication = this; }

TApplication::~TApplication() {
    // The forms go while the toolkit still stands.
    impl_->forms.clear();
    if (impl_->initialized) StopToolkit();
    if (currentApplication == this) currentApplication = nullptr;
}

TApplication* Application() { return currentApplication; }

bool TApplication::Initialize(const char* programName) {
    if (impl_->initialized) return true;
    EnsureExtendedPrecision();
    if (!StartToolkit(programName != nullptr ? programName : "ohmira")) return false;
    impl_->initialized = true;
    UpdateLocaleDecimalMark();
    if (!impl_->title.empty()) ShowTitle(impl_->title);
    return true;
}

void TApplication::SetMainFormOnTaskBar(bool) {
    // Every form is a top-level window with its own task bar entry; there is no hidden
    // application window to own it.
}

void TApplication::SetTitle(std::string_view title) {
    impl_->title = std::string(title);
    if (impl_->initialized) ShowTitle(impl_->title);
}

const std::string& TApplication::Title() const { return impl_->title; }

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    impl_->forms.push_back(std::move(form));
}

int TApplication::Run() {
    if (!impl_->initialized || impl_->forms.empty()) return 1;
    impl_->forms.front()->Show();
    return RunEventLoop();
}

void TApplication::ProcessMessages() {
    if (impl_->initialized) RunPendingEvents();
}

void TApplication::ShowException(const Exception& error) { ShowErrorBox(error.Message()); }

}  // namespace ohmira
