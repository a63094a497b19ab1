#include "platform/Shell.h"

#include <utility>

#include "platform/Controls.h"
#include "platform/Model.h"
#include "platform/Toolkit.h"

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
    OpenWithDesktop(static_cast<const FormModel&>(owner.impl()), text);
}

void SetShellHook(ShellHook hook) { shellHook = std::move(hook); }

}  // namespace ohmira
