#pragma once

// Hands an address (a web page, a mailto request) to the desktop, which opens it with the
// user's program for it. The outcome is not examined.

#include <functional>
#include <string>
#include <string_view>

namespace ohmira {

class TForm;

void ShellOpen(const TForm& owner, std::string_view address);

// While a hook is set, addresses are handed to it instead of the desktop (for tests).
using ShellHook = std::function<void(const std::string& address)>;
void SetShellHook(ShellHook hook);

}  // namespace ohmira
