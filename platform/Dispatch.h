#pragma once

#include "platform/Types.h"

namespace ohmira {

// Runs one event handler to its end; an error it lets escape is shown in the error box and the
// program goes on with the next event. Nothing ever propagates into the window system.
void Dispatch(const TNotifyEvent& handler) noexcept;

}  // namespace ohmira
