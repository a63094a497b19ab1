#pragma once

// What each backend does on its own toolkit behind the shared parts of platform/; seen only by
// platform/ itself.

#include <string>

#include "platform/Dialogs.h"

namespace ohmira {

class TForm;

// Shows the box and returns once the user closed it.
void ShowBoxOnScreen(DialogKind kind, const std::string& text);

// Hands the address to the desktop's program for it; the outcome is not examined.
void OpenWithDesktop(const TForm& owner, const std::string& address);

}  // namespace ohmira
