#pragma once

// A box in the page: the measures the box rule (BoxLayout.h) gets there, and the box the page
// holds before the program runs (the disclaimer, written into index.html when the site is built,
// PageBoxTool.cpp), in the style sheet's classes, which the program then takes over as its own.
//
//   the disclaimer, its widest line 204 px, 12 lines, the viewport 657 px high
//     -> client 240 x 221, text at 18, 16, 204 x 156, OK at 82, 186, 75 x 23, no scrolling;
//        layout key "240 221 18 16 204 156 82 186 75 23 0"

#include <functional>
#include <string>

#include "platform/BoxLayout.h"

namespace ohmira {

inline constexpr int kWebBoxTitleHeight = 20;  // the box's own title line
inline constexpr int kWebBoxIconSize = 32;

// The measures of a box whose text's widest line is `widestLine` pixels wide, in a viewport
// `viewportHeight` high; `wrappedHeight` gives the text's height wrapped at a width.
BoxMeasures WebBoxMeasures(const std::string& text, bool error, int widestLine, int viewportHeight,
                           std::function<int(int)> wrappedHeight);

// What the page's box and the program's must agree on for the program to leave the page's as it
// is: the client's size, the text's and OK's places, whether the text scrolls.
std::string BoxLayoutKey(const BoxGeometry& g);

// The page's box, hidden until the page opens it (start.js): the element, and the style sheet's
// rules that place its parts; centred in the viewport as the program centres a box.
std::string PageBoxMarkup(const std::string& title, const std::string& text, int widestLine,
                          const BoxGeometry& g);
std::string PageBoxStyle(const BoxGeometry& g);

}  // namespace ohmira
