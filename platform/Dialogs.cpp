#include "platform/Dialogs.h"

#include <memory>
#include <utility>

#include "platform/Model.h"
#include "platform/Toolkit.h"

namespace ohmira {

namespace {
DialogHook dialogHook;

void ShowBox(DialogKind kind, const std::string& text) {
    // The box says its own text: no result of the changes before it is announced.
    for (FormModel* form : Forms()) form->BoxComing();
    if (dialogHook) {
        dialogHook(kind, text);
        return;
    }
    // Without a window manager nothing makes the window active again once the box is gone, and
    // the field the user was typing in would lose its next keys: the layer hands both back.
    const std::unique_ptr<BoxOwner> owner = BoxOwnerNow();
    RunBoxOnScreen(kind, text, owner.get());
    if (owner == nullptr || !owner->Shown()) return;
    owner->Activate();
    if (owner->SavedFocusUsable()) {
        owner->FocusSaved();
    } else {
        owner->FocusFirstTabStop();
    }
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
