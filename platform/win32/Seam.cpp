#include "platform/win32/Seam.h"

#include "platform/win32/View.h"

namespace ohmira {

HWND seam::HandleOf(const TControl& control) {
    Realize(control.impl());
    return WindowOf(control.impl());
}

HWND seam::LineOf(const TControl& control) {
    HWND window = HandleOf(control);
    if (control.impl().kind != ControlKind::List) return window;
    HWND line = static_cast<const ListView*>(ViewOf(control.impl()))->Line();
    return line != nullptr ? line : window;
}

int seam::TextScale() { return TextScalePercent(); }

std::vector<HWND> seam::FormWindows() {
    std::vector<HWND> windows;
    for (const FormModel* form : Forms()) {
        if (HWND window = WindowOf(*form)) windows.push_back(window);
    }
    return windows;
}

}  // namespace ohmira
