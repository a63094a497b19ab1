#include <memory>

#include "platform/Toolkit.h"
#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

bool StartToolkit(const char*) {
    // The manifest declares the same; a system that refuses the call keeps what it declared.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    return true;
}

// Boxes take their caption from the title when they open; no window shows it.
void ShowTitle(const std::string&) {}

int RunEventLoop() {
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        DispatchWindowMessage(message);
    }
    return static_cast<int>(message.wParam);
}

void RunPendingEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the loop that waits for it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchWindowMessage(message);
    }
}

void StopToolkit() {}

}  // namespace ohmira
