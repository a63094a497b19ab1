// One keystroke in the diameter field up to the updated cross-section, and one pick in the
// conductor lists, on the real window, in process: the messages a key sends to the focused
// control (WM_KEYDOWN, WM_CHAR, WM_KEYUP) go to it as the message loop would deliver them.
// Prints the median time of one, over several batches.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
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

}  // namespace

int main() {
    ohmira::TApplication application;
    if (!application.Initialize("ohmira")) return 1;
    application.SetTitle("Ohmira");
    ohmira::SetDialogHook([](ohmira::DialogKind, const std::string&) {});
    ohmira::SetLocaleDecimalMark(',');
    ohmira::TForm5 window;
    window.Show();
    Pump();

    window.PageControl1.SetActivePageIndex(1);
    HWND diameter = ohmira::seam::HandleOf(window.Edit1);
    SetFocus(diameter);
    window.Edit1.SetText("2,5");
    Pump();
    const double keystroke = MedianMicroseconds([&](int i) {
        if (i % 2 == 0) {
            Key(diameter, '7', '7');
        } else {
            Key(diameter, VK_BACK, '\b');
        }
    });
    std::printf(
        "keystroke in Průměr to the updated Průřez: %.1f µs (\"%s\" gives \"%s\"; target < 200 "
        "µs)\n",
        keystroke, window.Edit1.Text().c_str(), window.Edit2.Text().c_str());

    window.PageControl1.SetActivePageIndex(3);
    HWND breaker = ohmira::seam::HandleOf(window.ComboBox5);
    SetFocus(breaker);
    Pump();
    bool down = true;
    const double pick = MedianMicroseconds([&](int) {
        const auto index = SendMessageW(breaker, CB_GETCURSEL, 0, 0);
        if (index >= 6) down = false;
        if (index <= 0) down = true;
        Key(breaker, down ? VK_DOWN : VK_UP, 0);
    });
    std::printf("pick in the conductor lists (Jistič): %.1f µs (target < 200 µs)\n", pick);
    return 0;
}
