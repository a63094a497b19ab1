#pragma once

// The two modal boxes every page uses, captioned with the application title and centred on the
// screen: the message box (no icon) and the error box (error icon). One "OK" button each.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace ohmira {

void ShowMessage(std::string_view text);

// Adds the full stop when the message's last character sorts after ".".
void ShowErrorBox(std::string_view message);

// While a hook is set, boxes are handed to it instead of being shown (for tests).
using DialogHook = std::function<void(DialogKind kind, const std::string& text)>;
void SetDialogHook(DialogHook hook);

}  // namespace ohmira
