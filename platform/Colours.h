#pragma once

// The colours of the window by their role, the same on every backend: the desktops take each
// role from their toolkit's system colours (the user's scheme, light, dark or high contrast),
// the browser from its style sheet's colours of each scheme; and a colour the program asks for
// (the link's blue, its red under the pointer) is drawn as it is where it reads on its
// background, else as the nearest colour that does: mixed towards the scheme's text colour, a
// step at a time, until text reaches 4.5:1 against its background and a boundary the program
// draws 3:1 (WCAG's contrast ratios for text and for parts of controls).
//
//   the link's #0000FF on the light face #F0F0F0 (7.5:1)            -> #0000FF
//   its #FF0000 under the pointer on #F0F0F0 (3.5:1), text #000000  -> #DB0000 (4.6:1)
//   the link's #0000FF on a dark face #3E3E3E (1.2:1), text #FFFFFF -> #9F9FFF (4.5:1)
//   a selection #0078D7 under white text (4.49:1)                   -> #0076D4 (4.6:1)

#include <cstdint>

#include "platform/Types.h"

namespace ohmira {

inline constexpr double kTextContrast = 4.5;
inline constexpr double kBoundaryContrast = 3.0;

// WCAG's contrast ratio of two colours (0xRRGGBB), 1 to 21.
double ContrastRatio(TColor a, TColor b);

// The colour, or the nearest mix of it with `towards` that reaches the ratio on the background;
// `towards` itself where no mix does.
TColor Readable(TColor colour, TColor background, double ratio, TColor towards);

// A background under a text, or the nearest mix of it away from the text (towards black under a
// light text, white under a dark one) that reaches the ratio.
TColor ReadableUnder(TColor background, TColor text, double ratio);

// What the program draws its texts with, in the scheme's colours.
struct Scheme {
    TColor face = 0xF0F0F0;       // a window's and a button's background
    TColor text = 0x000000;       // text on it
    TColor field = 0xFFFFFF;      // a field's and a list's background
    TColor fieldText = 0x000000;  // text in a field
    TColor link = 0x0000FF;       // the scheme's own link colour, where it has one
    TColor selection = 0x0078D7;  // a chosen entry's background
    TColor selectionText = 0xFFFFFF;
};

// The colour a label draws its text in: the scheme's text for the window's text colour, and a
// colour the program chose (a link's) made readable on the face. A link in the Parts' blue takes
// the scheme's own link colour where the blue does not read and that one does.
//
//   clWindowText in any scheme                         -> the scheme's text
//   clBlue on a link, light scheme                     -> #0000FF
//   clBlue on a link, a dark scheme with link #8AB4F8  -> #8AB4F8
TColor LabelColour(TColor asked, bool link, const Scheme& scheme);

// The selection's background, darkened or lightened as far as its text needs.
TColor SelectionColour(const Scheme& scheme);

// What a text colour the program asks for stands for, for a backend whose schemes are fixed
// colours of its own (the browser's style sheet): the scheme's text, a link, a link under the
// pointer, or a colour of the program's own (drawn as LabelColour makes it on the light face).
//
//   clWindowText -> Text     clBlue on a link -> Link     clRed on a link -> LinkHover
//   clRed on a plain label -> Own
enum class TextRole { Text, Link, LinkHover, Own };
TextRole RoleOf(TColor asked, bool link);

}  // namespace ohmira
