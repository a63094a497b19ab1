#include "platform/win32/Seam.h"

#include "platform/win32/ControlImpl.h"

namespace ohmira {

HWND seam::HandleOf(const TControl& control) { return control.impl().hwnd; }

HWND seam::LineOf(const TControl& control) {
    const auto* list = dynamic_cast<const ListImpl*>(&control.impl());
    if (list == nullptr) return control.impl().hwnd;
    HWND line = list->Line();
    return line != nullptr ? line : list->hwnd;
}

std::vector<HWND> seam::FormWindows() {
    std::vector<HWND> windows;
    for (const FormImpl* form : LiveForms()) windows.push_back(form->hwnd);
    return windows;
}

}  // namespace ohmira
