// The event loop in the browser: the loop waits for what the page queued and hands it on; while
// it waits, the browser has its turn.

#include <map>
#include <set>

#include "platform/Toolkit.h"
#include "platform/Regional.h"
#include "platform/web/View.h"

namespace ohmira {

namespace {

std::set<int> closedBoxes;

struct Ticker {
    std::function<bool()> tick;
    int timer = 0;  // 0 for one that waits for a frame before each tick
    bool running = false;
};
std::map<int, Ticker> tickers;
int nextTicker = 1;

void RunTick(int number) {
    const auto found = tickers.find(number);
    if (found == tickers.end() || found->second.running) return;
    found->second.running = true;
    const std::function<bool()> tick = found->second.tick;
    const bool more = tick();
    const auto still = tickers.find(number);
    if (still == tickers.end()) return;
    still->second.running = false;
    if (!more) {
        StopTicks(number);
    } else if (still->second.timer == 0) {
        dom::TickAfterFrame(number);
    }
}

void Deliver(const dom::Event& event) {
    switch (event.kind) {
        case dom::kBoxClosed:
            closedBoxes.insert(event.element);
            return;
        case dom::kTick:
            RunTick(event.a);
            return;
        case dom::kLanguage:
            UpdateLocaleDecimalMark();
            return;
        default:
            break;
    }
    WebView* view = ViewOfElement(event.element);
    if (view != nullptr && view->Model().Live()) view->Handle(event);
}

}  // namespace

void Pump() {
    dom::Event event;
    while (dom::NextEvent(event)) Deliver(event);
}

void WaitAndPump(int milliseconds) {
    dom::Wait(milliseconds);
    Pump();
}

bool BoxClosed(int box) { return closedBoxes.erase(box) > 0; }

int StartTicks(int milliseconds, std::function<bool()> tick, bool afterFrame) {
    const int number = nextTicker++;
    Ticker& ticker = tickers[number];
    ticker.tick = std::move(tick);
    if (afterFrame) {
        dom::TickAfterFrame(number);
    } else {
        ticker.timer = dom::StartTimer(number, milliseconds);
    }
    return number;
}

void StopTicks(int number) {
    const auto found = tickers.find(number);
    if (found == tickers.end()) return;
    if (found->second.timer != 0) dom::StopTimer(found->second.timer);
    // A tick under way finds itself gone when it returns.
    tickers.erase(found);
}

bool StartToolkit(const char*) { return true; }

// The document's title is the form's caption; the application's title names the boxes.
void ShowTitle(const std::string&) {}

int RunEventLoop() {
    for (;;) WaitAndPump(-1);
}

void RunPendingEvents() { Pump(); }

void StopToolkit() {}

}  // namespace ohmira
