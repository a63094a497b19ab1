// Starts the Windows program as a user would and checks, from outside its process, that it
// works: the disclaimer comes, OK opens the main window, and a "3" typed at the end of the
// diameter's "0" shows the cross-section 7,065. Then it closes the window and waits for the
// program to end. Every wait has a bound; a step that does not come fails with its name.
//   start_check.exe path\to\ohmira.exe
// Exit status 0 when every step came, 1 otherwise.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The bound of each single wait, not of the whole run.
constexpr DWORD kBoundMs = 20000;

// Carries the question into FindTopLevel and the answer back through the one LPARAM that
// EnumWindows passes on. found must start as nullptr, as that is how a miss is told.
struct Search {
    DWORD process;
    const wchar_t* className;
    HWND found;
};

// When the call fails the buffer stays zeroed, and the empty name matches no class asked for here.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Sends the messages itself because GetWindowTextW does not fetch the text of a control in another
// process. The buffer has one place more for the terminator, which the resize takes off again:
// "7,065" needs 6 and ends with 5.
std::wstring TextOf(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The first call only measures, the second converts. With an explicit length no terminator is
// counted, and an empty text gives an empty string.
std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                        size, nullptr, nullptr);
    return out;
}

// Returning FALSE ends the enumeration at the first match; TRUE goes on to the next window.
BOOL CALLBACK FindTopLevel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) &&
        ClassOf(window) == search->className) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Waits for a visible top-level window of the class in the process; nullptr when none came.
HWND WaitForWindow(DWORD process, const wchar_t* className) {
    // The loop looks before it checks the time, so there is at least one look.
    const ULONGLONG end = GetTickCount64() + kBoundMs;
    do {
        Search search{process, className, nullptr};
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return search.found;
        Sleep(20);
    } while (GetTickCount64() < end);
    return nullptr;
}

// The condition may leave what it last saw in captured variables, as main does with the fields and
// the cross-section, so they can be used or printed afterwards.
template <typename Condition>
bool WaitFor(Condition condition) {
    const ULONGLONG end = GetTickCount64() + kBoundMs;
    do {
        if (condition()) return true;
        Sleep(20);
    } while (GetTickCount64() < end);
    return false;
}

// The input goes to whichever window has the keyboard, not to a given one, so main makes sure of
// the active window and the focus before typing.
void Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void Press(WORD key) {
    Key(key, false);
    Key(key, true);
}

// A click at a point of the client area, the middle when none is given.
void Click(HWND window, POINT at = {-1, -1}) {
    // Only x is tested: a negative one stands for no point given.
    if (at.x < 0) {
        RECT client;
        GetClientRect(window, &client);
        at = {client.right / 2, client.bottom / 2};
    }
    ClientToScreen(window, &at);
    const int x = at.x;
    const int y = at.y;
    INPUT input[3] = {};
    for (auto& each : input) each.type = INPUT_MOUSE;
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Absolute moves count from 0 to 65535 across the whole virtual desktop, whose left or top
    // edge may be negative and is therefore subtracted. With a width of 1920 from 0, x = 960 gives
    // 32784.
    input[0].mi.dx = static_cast<LONG>((x - GetSystemMetrics(SM_XVIRTUALSCREEN)) * 65535 / (width - 1));
    input[0].mi.dy = static_cast<LONG>((y - GetSystemMetrics(SM_YVIRTUALSCREEN)) * 65535 / (height - 1));
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // One call for all three keeps other input from coming between the move and the click.
    SendInput(3, input, sizeof input[0]);
}

BOOL CALLBACK CollectChildren(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// The enumeration also reaches windows nested in others, so fields inside a page are found; the
// visibility test leaves out those of hidden pages.
std::vector<HWND> Children(HWND parent, const wchar_t* className) {
    std::vector<HWND> all;
    EnumChildWindows(parent, CollectChildren, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> wanted;
    for (HWND child : all) {
        if (ClassOf(child) == className && IsWindowVisible(child)) wanted.push_back(child);
    }
    return wanted;
}

// Ends the program as well, so that a failed check leaves no process behind, and returns the exit
// status for main to pass on.
int Fail(const char* step, HANDLE process) {
    std::printf("start_check: %s\n", step);
    std::fflush(stdout);
    TerminateProcess(process, 1);
    return 1;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 2) {
        std::fprintf(stderr, "usage: start_check.exe program.exe\n");
        return 2;
    }
    // The quotes keep a path with spaces as one argument. It is a string of its own because
    // CreateProcessW may write into the command line.
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &child)) {
        std::printf("start_check: the program did not start (error %lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(child.hThread);

    HWND box = WaitForWindow(child.dwProcessId, L"OhmiraBox");
    if (box == nullptr) return Fail("no disclaimer within 20 s", child.hProcess);
    std::printf("start_check: the disclaimer \"%s\" came\n", Utf8(TextOf(box)).c_str());
    // Posted, not sent, so this process does not wait for the box to handle it.
    PostMessageW(box, WM_COMMAND, IDOK, 0);

    HWND form = WaitForWindow(child.dwProcessId, L"OhmiraForm");
    if (form == nullptr) return Fail("no main window within 20 s of OK", child.hProcess);
    std::printf("start_check: the main window \"%s\" came\n", Utf8(TextOf(form)).c_str());

    // The window comes active; if not, a click on its banner makes it so.
    if (!WaitFor([&] { return GetForegroundWindow() == form; })) {
        Click(form, {8, 8});
        if (!WaitFor([&] { return GetForegroundWindow() == form; })) {
            return Fail("the main window never became active", child.hProcess);
        }
    }
    // Ctrl+Tab brings the diameter page.
    Key(VK_CONTROL, false);
    Press(VK_TAB);
    Key(VK_CONTROL, true);
    std::vector<HWND> fields;
    // Two fields tell the page apart: the breaker page has Edit3, Edit4 and Edit5.
    if (!WaitFor([&] {
            fields = Children(form, L"Edit");
            return fields.size() == 2;
        })) {
        return Fail("Ctrl+Tab showed no page with two fields", child.hProcess);
    }
    RECT first, second;
    GetWindowRect(fields[0], &first);
    GetWindowRect(fields[1], &second);
    // The enumeration order is not the order on screen, so the left edges decide.
    if (second.left < first.left) std::swap(fields[0], fields[1]);  // the diameter is on the left
    Click(fields[0]);
    if (!WaitFor([&] {
            // Thread 0 means the foreground thread; GetFocus would see only this process's own.
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(0, &info) && info.hwndFocus == fields[0];
        })) {
        return Fail("a click gave the diameter field no focus", child.hProcess);
    }
    // End puts the caret behind the "0", so the field reads "03". The expected 7,065 is 3.14 * 3 *
    // 3 / 4.
    Press(VK_END);
    Press('3');
    std::wstring section;
    if (!WaitFor([&] {
            section = TextOf(fields[1]);
            return section == L"7,065" || section == L"7.065";
        })) {
        std::printf("start_check: the cross-section shows \"%s\" for \"%s\", not 7,065\n",
                    Utf8(section).c_str(), Utf8(TextOf(fields[0])).c_str());
        TerminateProcess(child.hProcess, 1);
        return 1;
    }
    std::printf("start_check: \"%s\" in the diameter gave the cross-section \"%s\"\n",
                Utf8(TextOf(fields[0])).c_str(), Utf8(section).c_str());

    PostMessageW(form, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(child.hProcess, kBoundMs) != WAIT_OBJECT_0) {
        return Fail("the program did not end within 20 s of closing its window", child.hProcess);
    }
    // Starts as a failure in case the status cannot be read.
    DWORD status = 1;
    GetExitCodeProcess(child.hProcess, &status);
    std::printf("start_check: the program ended with status %lu\n", status);
    return status == 0 ? 0 : 1;
}
