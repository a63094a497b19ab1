// One keystroke in the diameter field up to the updated cross-section, and one pick in the
// conductor lists, on the real window, in process, each against its bare twin: a window of the
// same toolchain with two edit controls, where a change of the first writes a text into the
// second, and one with three pick-only combo boxes, where a pick in the first selects the same
// row in the other two (as a pick in the conductor lists does). The messages a key sends to the
// focused control (WM_KEYDOWN, WM_CHAR, WM_KEYUP) go to it as the message loop would deliver them.
// Prints the median time of one, over several batches, and the ratios. Then the first showing of
// each page: before its windows exist (made on the switch), and after the idle time made them.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Seam.h"
#include "platform/win32/Seam.h"
#include "ui/Unit5.h"

namespace {

constexpr int kBatches = 9;
constexpr int kPerBatch = 2000;

void Key(HWND target, WPARAM key, WPARAM character) {
    SendMessageW(target, WM_KEYDOWN, key, 1);
    if (character != 0) SendMessageW(target, WM_CHAR, character, 1);
    SendMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Runs the step kPerBatch times per batch and prints the median time of one step.
template <typename Step>
double MedianMicroseconds(Step step) {
    for (int i = 0; i < kPerBatch / 10; ++i) step(i);
    std::vector<double> batches;
    for (int batch = 0; batch < kBatches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPerBatch; ++i) step(i);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        batches.push_back(took.count() / kPerBatch);
    }
    std::sort(batches.begin(), batches.end());
    return batches[kBatches / 2];
}

// The bare twins: plain Win32 controls in a window of their own.
LRESULT CALLBACK TwinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == 1) {
        wchar_t text[64];
        GetWindowTextW(reinterpret_cast<HWND>(lParam), text, 64);
        SetWindowTextW(GetDlgItem(window, 2), text);
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == 3) {
        const LRESULT row = SendMessageW(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0);
        for (const int other : {4, 5})
            SendMessageW(GetDlgItem(window, other), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND TwinWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TwinProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareTwin";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"BareTwin", L"Twin", WS_OVERLAPPEDWINDOW, 0, 0, 546, 335,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

HWND TwinChild(HWND window, const wchar_t* windowClass, DWORD style, int id, int top) {
    HWND child = CreateWindowExW(WS_EX_CLIENTEDGE, windowClass, L"", WS_CHILD | WS_VISIBLE | style,
                                 136, top, 73, style & CBS_DROPDOWNLIST ? 200 : 21, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return child;
}

double TypeInto(HWND field) {
    return MedianMicroseconds([field](int i) {
        if (i % 2 == 0) {
            Key(field, '7', '7');
        } else {
            Key(field, VK_BACK, '\b');
        }
    });
}

double PickIn(HWND list) {
    bool down = true;
    return MedianMicroseconds([list, &down](int) {
        const auto index = SendMessageW(list, CB_GETCURSEL, 0, 0);
        if (index >= 6) down = false;
        if (index <= 0) down = true;
        Key(list, down ? VK_DOWN : VK_UP, 0);
    });
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// Shows the page and paints the window at once, as its first frame.
double FirstShowing(ohmira::TForm5& window, int page) {
    const auto start = std::chrono::steady_clock::now();
    window.PageControl1.SetActivePageIndex(page);
    RedrawWindow(ohmira::seam::HandleOf(window), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return Milliseconds(start);
}

}  // namespace

int main() {
    ohmira::TApplication application;
    if (!application.Initialize("ohmira")) return 1;
    application.SetTitle("Ohmira");
    ohmira::SetDialogHook([](ohmira::DialogKind, const std::string&) {});
    ohmira::SetLocaleDecimalMark(',');

    // The first showing of each page, before the idle time made its windows.
    {
        ohmira::TForm5 window;
        window.Show();
        std::printf("first showing of each page, its windows made on the switch:");
        for (int page = 1; page <= 3; ++page) std::printf(" %.1f ms", FirstShowing(window, page));
        std::printf("\n");
    }
    ohmira::TForm5 window;
    window.Show();
    const auto idleStart = std::chrono::steady_clock::now();
    while (!ohmira::seam::HasObject(window.Label17)) {
        MSG message;
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) return 1;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::printf("the three other pages made in idle time: %.1f ms from the first frame\n",
                Milliseconds(idleStart));
    std::printf("first showing of each page, made in idle time before:");
    for (int page = 1; page <= 3; ++page) std::printf(" %.1f ms", FirstShowing(window, page));
    std::printf("\n");
    window.PageControl1.SetActivePageIndex(0);
    Pump();

    window.PageControl1.SetActivePageIndex(1);
    HWND diameter = ohmira::seam::HandleOf(window.Edit1);
    SetFocus(diameter);
    window.Edit1.SetText("2,5");
    Pump();
    const double keystroke = TypeInto(diameter);
    const std::string typed = window.Edit1.Text();
    const std::string shown = window.Edit2.Text();

    HWND twin = TwinWindow();
    HWND first = TwinChild(twin, L"EDIT", ES_AUTOHSCROLL, 1, 10);
    TwinChild(twin, L"EDIT", ES_AUTOHSCROLL, 2, 40);
    SetForegroundWindow(twin);
    SetFocus(first);
    SetWindowTextW(first, L"2,5");
    Pump();
    const double bareKeystroke = TypeInto(first);
    std::printf(
        "keystroke in Průměr to the updated Průřez: %.1f µs (\"%s\" gives \"%s\"); bare twin "
        "%.1f µs; ratio %.2f (target <= 1.15)\n",
        keystroke, typed.c_str(), shown.c_str(), bareKeystroke, keystroke / bareKeystroke);

    SetForegroundWindow(ohmira::seam::HandleOf(window));
    window.PageControl1.SetActivePageIndex(3);
    HWND breaker = ohmira::seam::HandleOf(window.ComboBox5);
    SetFocus(breaker);
    Pump();
    const double pick = PickIn(breaker);

    HWND list = nullptr;
    for (const int id : {3, 4, 5}) {
        HWND combo = TwinChild(twin, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, id, 40 + 30 * id);
        for (const wchar_t* entry : {L"10", L"16", L"20", L"25", L"32", L"40", L"63"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        if (list == nullptr) list = combo;
    }
    SetForegroundWindow(twin);
    SetFocus(list);
    Pump();
    const double barePick = PickIn(list);
    std::printf(
        "pick in the conductor lists (Jistič): %.1f µs; bare combo boxes %.1f µs; ratio %.2f "
        "(target <= 1.15)\n",
        pick, barePick, pick / barePick);
    DestroyWindow(twin);
    return 0;
}
