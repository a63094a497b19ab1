#include "platform/win32/Seam.h"

#include "platform/win32/ControlImpl.h"

namespace ohmira {

HWND seam::HandleOf(const TControl& control) { return WindowOf(control.impl()); }

bool seam::HasWindow(const TControl& control) { return control.impl().hwnd != nullptr; }

HWND seam::LineOf(const TControl& control) {
    const auto* list = dynamic_cast<const ListImpl*>(&control.impl());
    if (list == nullptr) return HandleOf(control);
    WindowOf(control.impl());
    HWND line = list->Line();
    return line != nullptr ? line : list->hwnd;
}

std::vector<HWND> seam::FormWindows() {
    std::vector<HWND> windows;
    for (const FormImpl* form : LiveForms()) {
        if (form->hwnd != nullptr) windows.push_back(form->hwnd);
    }
    return windows;
}

}  // namespace ohmira
