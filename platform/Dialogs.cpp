#include "platform/Dialogs.h"

#include <utility>

#include "platform/Backend.h"

namespace ohmira {

namespace {
DialogHook dialogHook;

void ShowBox(DialogKind kind, const std::string& text) {
    if (dialogHook) {
        dialogHook(kind, text);
        return;
    }
    ShowBoxOnScreen(kind, text);
}
}  // namespace

void ShowMessage(std::string_view text) { ShowBox(DialogKind::Message, std::string(text)); }

void ShowErrorBox(std::string_view message) {
    std::string text(message);
    if (!text.empty() &&
        static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    ShowBox(DialogKind::Error, text);
}

void SetDialogHook(DialogHook hook) { dialogHook = std::move(hook); }

}  // namespace ohmira
