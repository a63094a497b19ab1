#include "platform/Dispatch.h"

#include <exception>

#include "core/Exceptions.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

namespace ohmira {

void Dispatch(const TNotifyEvent& handler) noexcept {
    if (!handler) return;
    try {
        try {
            handler();
        } catch (const Exception& error) {
            if (TApplication* application = Application()) {
                application->ShowException(error);
            } else {
                ShowErrorBox(error.Message());
            }
        } catch (const std::exception& error) {
            ShowErrorBox(error.what());
        }
    } catch (...) {
        // Showing the box itself failed (out of memory): there is nothing left to tell.
    }
}

}  // namespace ohmira
