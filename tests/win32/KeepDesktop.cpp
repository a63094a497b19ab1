// Holds a hidden window until its Wine server stops, so that Wine keeps the desktop of the
// prefix up between two tests. Without it every test program starts the desktop anew, and
// ctest waits a second more for it to end, as it inherits the test's output. Given a file name,
// it makes that file once its window, and with it the desktop, is up.

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"OhmiraKeepDesktop";
    RegisterClassW(&windowClass);
    CreateWindowW(L"OhmiraKeepDesktop", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                  nullptr);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments != nullptr && count > 1) {
        CloseHandle(CreateFileW(arguments[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
