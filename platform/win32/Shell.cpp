
#include "platform/Toolkit.h"
#include "platform/win32/View.h"

namespace ohmira {

void OpenWithDesktop(const FormModel& owner, const std::string& address) {
    // The shell and what it brings along (shlwapi, shcore) take about a megabyte: it is loaded
    // on the first request, not with the program, and stays.
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const auto shellExecute = [] {
        HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return shell != nullptr ? reinterpret_cast<ShellExecuteFunction>(reinterpret_cast<void*>(
                                      GetProcAddress(shell, "ShellExecuteW")))
                                : nullptr;
    }();
    if (shellExecute == nullptr) return;
    // The address is handed over exactly as it stands; the outcome is not examined.
    shellExecute(WindowOf(owner), L"open", Wide(address).c_str(), nullptr, nullptr,
                 SW_SHOWNORMAL);
}

}  // namespace ohmira
