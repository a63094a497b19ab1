#pragma once

// Where the window layer puts things, the same on every backend: each backend measures with its
// toolkit (a text's extent, a screen's work area) and these rules decide. Places are in a
// container's coordinates, in the window's pixels.

#include <vector>

#include "platform/Types.h"

namespace ohmira {

struct Extent {
    int width = 0, height = 0;

    bool operator==(const Extent& other) const {
        return width == other.width && height == other.height;
    }
};

struct Box {
    int left = 0, top = 0, width = 0, height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const Box& other) const {
        return left == other.left && top == other.top && width == other.width &&
               height == other.height;
    }
};

// A one-line label grows to its text, since the font here may be a few pixels wider than the one
// the layout was measured with, and never shrinks below its place in the layout. It grows away
// from what it stands against: a right-aligned label, or one that names a control standing to
// its right in the same container, keeps its right edge and grows to the left. A word-wrapped
// label keeps its place.
//
//   "Průměr:" at 92, 171, 38 x 13 naming Edit1 at 136, drawn 41 x 13
//                                          -> 89, 171, 41 x 13 (3 px further left)
//   "[mm]" at 215, 171, 24 x 13 naming nothing, drawn 26 x 14 -> 215, 171, 26 x 14
//   a right-aligned credit at 104, 203, 194 x 13, drawn 150 x 13 -> unchanged
struct LabelLook {
    Extent text;  // the text on one line, as the toolkit draws it
    bool wordWrap = false;
    bool rightAligned = false;
    const Box* named = nullptr;  // the control it names, when that sits in the same container
};
Box FitLabel(const Box& designed, const LabelLook& look);

// Controls aligned to the top stack down from the top edge across the whole width, in the order
// given; those aligned to the bottom stack up from the bottom edge; the others keep their place
// (an empty box here).
//
//   a 546 x 335 form with a banner (top, 82 high) and the pages (bottom, 247 high)
//                                    -> 0, 0, 546 x 82 and 0, 88, 546 x 247
struct Aligned {
    TAlign align = TAlign::alNone;
    int height = 0;
};
std::vector<Box> StackAligned(const Extent& container, const std::vector<Aligned>& controls);

// The size a picture is drawn at in its control, from the control's top-left corner: plain keeps
// its size (and is clipped), proportional shrinks one that does not fit to fit with its aspect
// ratio kept (never enlarged), stretched fills the control.
//
//   Plain        960 x 143 in 546 x 82 -> 960 x 143
//   Proportional 960 x 143 in 546 x 82 -> 546 x 81    150 x 93 in 150 x 93 -> 150 x 93
//   Proportional 194 x 259 in 143 x 192 -> 143 x 192  (143.8 wide at full height)
//   Proportional 259 x 194 in 143 x 192 -> 143 x 107  (the width decides)
//   Stretch      403 x 800 in 102 x 213 -> 102 x 213
Extent FitPicture(TPictureMode mode, const Extent& picture, const Extent& control);

// The device pixels a box of layout pixels fills at a scale (the device pixel ratio, or the DPI
// over 96), rounded up: a part of a pixel still asks for one. Less than a hundredth over a whole
// number is taken for the error of the scale's arithmetic.
//
//   150 x 93 at 1.5 -> 225 x 140     546 x 81 at 2 -> 1092 x 162     143 x 192 at 1.25 -> 179 x 240
//   150 x 93 at 2.00001 -> 300 x 186
Extent DevicePixels(const Extent& layout, double scale);

// The size a picture is drawn at in the screen's pixels, at a scale: fitted as above with the
// picture's and the control's sizes both in the screen's pixels, the same on every backend.
//
//   Proportional 194 x 259 in 286 x 384 at 2 -> 286 x 381 (388 x 518 fitted, the width decides)
//   Plain 135 x 198 in 203 x 297 at 1.5 -> 203 x 297    Stretch 403 x 800 in 204 x 426 -> 204 x 426
Extent FitPictureOnScreen(TPictureMode mode, const Extent& picture, const Extent& control,
                          double scale);

// The top-left corner that centres a window of the given outer size (frame and all) in an area
// of the screen; a window larger than the area is centred all the same.
//
//   a 562 x 374 window in 0, 0, 1280 x 800 -> 359, 213
Box CentreIn(const Box& area, const Extent& window);

// The drop-down of a list shows at most this many entries before it scrolls.
inline constexpr int kListVisibleRows = 16;
// The rows a list's drop-down takes room for: its entries, at least one, at most the rows above.
int VisibleRows(int entries);

// Entries keep the height the layout gives them (13 pixels at 96 DPI unless it gives one), but
// never cut their text: the taller of the two.
//
//   13 given, text 13 high -> 13      13 given, text 19 high (144 DPI) -> 19
inline constexpr int kDefaultItemHeight = 13;
int EntryHeight(int designed, int textHeight);

// The height of a line of text of the given size, where the toolkit leaves it to the layer (a
// page's style): a fifth more than the size, as Tahoma's ascent and descent take.
//
//   11 -> 13     13 -> 16     21 -> 25     15 -> 18
inline int LineHeight(int pixels) { return (pixels * 6 + 2) / 5; }

// A paragraph keeps its place in the layout where the font draws wider than the one the layout
// was measured with: it takes a smaller size, a pixel at a time, down to this one and no
// further.
//
//   11 -> 8     16 (11 px at 144 DPI) -> 12     21 -> 16
inline int SmallestFittedFont(int pixels) { return pixels * 4 / 5; }

}  // namespace ohmira
