#include "platform/Shell.h"

#include <utility>

#include "platform/Backend.h"

namespace ohmira {

namespace {
ShellHook shellHook;
}

void ShellOpen(const TForm& owner, std::string_view address) {
    const std::string text(address);
    if (shellHook) {
        shellHook(text);
        return;
    }
    OpenWithDesktop(owner, text);
}

void SetShellHook(ShellHook hook) { shellHook = std::move(hook); }

}  // namespace ohmira
