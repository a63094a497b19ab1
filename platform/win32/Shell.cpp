
#include "platform/Backend.h"
#include "platform/win32/ControlImpl.h"

#include <shellapi.h>

namespace ohmira {

void OpenWithDesktop(const TForm& owner, const std::string& address) {
    // The address is handed over exactly as it stands; the outcome is not examined.
    ShellExecuteW(owner.impl().hwnd, L"open", Wide(address).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

}  // namespace ohmira
