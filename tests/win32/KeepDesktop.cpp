// Holds a hidden window until its Wine server stops, so that Wine keeps the desktop of the
// prefix up between two tests. Without it every test program starts the desktop anew, and
// ctest waits a second more for it to end, as it inherits the test's output.

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"OhmiraKeepDesktop";
    RegisterClassW(&windowClass);
    CreateWindowW(L"OhmiraKeepDesktop", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                  nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
