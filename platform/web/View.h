#pragma once

// The web side of a control: its element in the DOM (layer.js keeps them by number), made from
// its model when the model first needs it; seen only by the web backend and its seam.

#include <functional>
#include <string>

#include "platform/Model.h"
#include "platform/ViewProtocol.h"
#include "platform/web/Dom.h"

namespace ohmira {

class WebView : public ControlView {
public:
    // The view removes its element when it goes, unless a page control holds it (a page's).
    WebView(ControlModel& model, int element, bool owned = true);
    ~WebView() override;

    ControlModel& Model() const { return model_; }
    int Element() const { return element_; }
    // The element its controls go into (a container's).
    virtual int Inner() const { return element_; }

    void Show(Property property) override;
    bool HasFocus() const override;
    bool OnScreen() const override;

    // What the user did to its element; only while its form stands.
    virtual void Handle(const dom::Event&) {}
    // It now stands in the box (a picture draws itself to fit).
    virtual void Placed(const Box&) {}

protected:
    virtual void ShowOwn(Property) {}
    // Where the control stands: the model's place, with the text it measures for a label.
    virtual Box Fitted() const { return model_.PlaceAt(96); }

    ControlModel& model_;
    const int element_;

private:
    bool owned_;
};

// The view of a control that has one, else nullptr; the element of one, else 0.
WebView* ViewOf(const ControlModel& control);
int ElementOf(const ControlModel& control);
// The view an element belongs to, or nullptr.
WebView* ViewOfElement(int element);

// The list's view (Lists.cpp).
std::unique_ptr<ControlView> MakeListView(ListModel& list);
// Where a page control's pages are, and which is active, shown with the focus on its tab (the
// tab scrolled into sight unless told not to).
void FocusActiveTab(const PageControlModel& pages, bool scroll = true);

// Takes every event queued and hands each to the view it is for; a box's closing and the
// timers' ticks go where they belong.
void Pump();
// Waits (handing the browser its turn) until something is queued or the time is up, then pumps.
void WaitAndPump(int milliseconds);
// Whether the box has been closed since it opened.
bool BoxClosed(int box);
// A timer whose tick runs from the loops above until it returns false; it never runs inside
// itself. With `afterFrame`, each tick waits for the browser's next frame first. The number it
// gives stops it.
int StartTicks(int milliseconds, std::function<bool()> tick, bool afterFrame = false);
void StopTicks(int number);

}  // namespace ohmira
