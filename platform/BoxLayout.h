#pragma once

// The geometry of the message box and the error box, the same on every backend, from what the
// toolkit measures: the icon on the left, the text beside it, the OK button centred below.
// A text wider than 520 pixels (at 96 DPI) wraps at that width, between words and inside a run
// too long for a line; one taller than two thirds of the screen's height scrolls, so OK stays
// on the screen.
//
//   "Vyberte počet fází!" (96 x 13 on one line), no icon, an OK button of 75 x 23, a screen
//   800 high -> a client area of 132 x 78: the text at 18, 16, the button at 28, 43
//   the same text with a 32 x 32 icon -> 178 x 97: the icon at 18, 16, the text at 64, 25,
//   the button at 51, 62

#include <functional>

#include "platform/Layout.h"

namespace ohmira {

// The OK button at 96 DPI, and the narrowest the contents stand (room for the box's caption and
// its close button), for a toolkit that sizes neither by itself.
inline constexpr Extent kBoxButton{75, 23};
inline constexpr int kBoxNarrowest = 150;

struct BoxMeasures {
    int dpi = 96;          // the lengths below are in pixels at this DPI
    Extent textOnOneLine;  // the whole text, its lines unwrapped
    int overhang = 0;      // what the toolkit draws beyond the width it measures
    std::function<int(int width)> wrappedHeight;  // the text's height wrapped at that width
    Extent icon;                                  // the error icon; 0 x 0 for none
    Extent button;  // the OK button as the toolkit sizes it for its caption
    int scrollBarWidth = 0;
    int narrowest = 0;     // the narrowest the contents may be (room for the caption)
    // Where the program draws the title bar itself (Qt's own decoration on Wayland), the width it
    // needs for the whole caption between its buttons; 0 where the system draws it.
    int titleBar = 0;
    int screenHeight = 0;  // of the work area the box is centred in
};

struct BoxGeometry {
    Extent client;
    Box icon;            // empty for the message box
    Box text;            // the text's view, its scroll bar included
    int textHeight = 0;  // of the whole text at the view's width
    bool wraps = false;
    bool scrolls = false;
    Box ok;
};

BoxGeometry LayOutBox(const BoxMeasures& measures);

}  // namespace ohmira
