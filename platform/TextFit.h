#pragma once

// Whether a form's fixed places hold every text in the fonts, sizes and spacing the user's
// system gives, and what the form does where they do not: the same on every backend, which
// measures its texts as its toolkit will draw them and takes the places this decides.
//
// The layout stands as designed wherever each text fits: a one-line label grown to its text
// (FitLabel) runs into no other control of its container and stays inside it; a paragraph
// wrapped at its width is no taller than its place; a control's own text (a field's line, a
// list's widest entry beside its button, a button's caption with its glyph, the page tabs) needs
// no more room in the control than the layout's own font needs there (where the layout itself
// gives that a few pixels less than the toolkit would like, as a list's entries or a button's
// frame, no more is asked of it). A text may reach kFitTolerance pixels (at 96 DPI) into its
// neighbour, as the layout table's own labels do where a font draws a little wider than the one
// it was measured with. Where a text does not fit, the layout is scaled as a whole, a sixteenth at a time and at
// most four times, until every text fits: the desktops draw it so (fonts as the user set them,
// places and the window larger), the browser flows the page into its one column instead, which
// holds any text. A container whose own parts (a tab strip, its frames) take more of its height
// than the layout left them grows taller by what its contents then miss, its form with it. A
// form that would then be larger than the room the screen gives it is scaled down to that room,
// its fonts with it, so that every text still fits, only smaller than the user's settings ask.
//
//   the layout's own fonts: every text fits            -> scale 16 (the layout as designed)
//   a paragraph at 200, 20, 317 x 78 that wraps 95 high until it has 357 px, 82 from there
//                                                       -> scale 18, where it stands 357 x 87
//   "Celkový příkon:" 74 x 13 at 352, 133 naming a field at 432, beside a list that ends at 314:
//   drawn 90 wide                                       -> grows to 336 .. 426, into nothing: 16
//   drawn 125 wide                                      -> scale 18 (354 .. 479, the list to 353)
//   a list 114 x 21 at 200, 130 that needs 138 x 20 in the layout's font (24 more wide than its
//   place, which is no shortage) and 150 x 24 in the user's
//                                                       -> scale 18, its 128 x 24 hold 126 x 24
//   a page control 247 high whose own parts take 40 of it, its contents down to 216
//                                                       -> scale 16, the pages 9 taller
//   texts that need scale 72 of a 546 x 335 form at 192 DPI (4914 x 3015), a room of
//   1920 x 1040                                         -> scale 24 (1638 x 1005), fonts at 5/16

#include <functional>
#include <vector>

#include "platform/Layout.h"

namespace ohmira {

inline constexpr int kFitTolerance = 2;
inline constexpr int kDesignedScale = 16;  // sixteenths: the layout as designed
inline constexpr int kLargestScale = 96;

struct FitItem {
    enum class Kind {
        Line,       // a one-line label: grows to its text, away from what it stands against
        Paragraph,  // a word-wrapped label
        Inside,     // a control whose own text must fit inside it
        Solid,      // a control with no text to fit (a picture), which no text may run into
    };
    Kind kind = Kind::Solid;
    int group = 0;  // the container it stands in
    Box designed;   // its place in the container, at 96 DPI
    // A line's text on one line; what an inside control needs to hold its text, and what it needs
    // in the layout's own font. In the pixels of the DPI the problem is measured at.
    Extent needs;
    Extent designedNeeds;
    bool rightAligned = false;  // a line's
    int names = -1;             // the item a line names, or -1
    std::function<int(int width)> heightAt;  // a paragraph's height wrapped at a width
};

struct FitGroup {
    Extent designed;    // the container's size in the layout, at 96 DPI
    int chrome = 0;      // of its height, what its own parts take, as measured
    int sideChrome = 0;  // and of its width
};

struct FitProblem {
    int dpi = 96;
    std::vector<FitItem> items;
    std::vector<FitGroup> groups;  // the first is the form's client area
    Extent room;                   // what the screen gives the client area; 0 x 0: no bound
};

struct FitOutcome {
    int scale = kDesignedScale;  // in sixteenths of the layout
    // How much taller each group grows (its index), in the pixels of the scaled layout.
    std::vector<int> taller;
    // Where the room bounds the form, what its fonts are drawn at, in sixteenths.
    int fontScale = kDesignedScale;
    bool Designed() const;
    bool operator==(const FitOutcome& other) const {
        return scale == other.scale && taller == other.taller && fontScale == other.fontScale;
    }
};

FitOutcome FitTexts(const FitProblem& problem);

// A length of the layout at 96 DPI, at the DPI and the scale.
int FittedLength(int length, int dpi, int scale);
Box FittedBox(const Box& designed, int dpi, int scale);

}  // namespace ohmira
