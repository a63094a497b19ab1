#pragma once

// What the tests and benchmarks may see of the web backend: the elements behind the layer's
// controls (layer.js's Module.ohmira.get(number) gives the element of a number), the box on the
// screen, and the loop's waiting and timers. Nothing of the program includes it.

#include <functional>
#include <string>

#include "platform/Controls.h"

namespace ohmira::seam {

// The element of the first form that is shown, or 0.
int ShownForm();
// The control's element, made (with what must come first) when it has none yet.
int ElementOf(const TControl& control);
// Whether the control is a list the user types into (its element holds its line first).
bool IsTypedList(const TControl& control);

struct BoxParts {
    int element = 0;  // the <dialog>; 0 when no box is on the screen
    std::string text;
    bool error = false;
};
BoxParts ShownBox();

// Hands on what the page queued; waits up to the time for something to come first.
void Pump();
void WaitAndPump(int milliseconds);
// A tick from the loop every few milliseconds, inside a box's loop as well, until it returns
// false; it never runs inside itself.
void Every(int milliseconds, std::function<bool()> tick);

}  // namespace ohmira::seam
