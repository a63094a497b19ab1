/*
 * Measures contrast from relative luminance and searches for the nearest mix that reaches a wanted
 * ratio. Readable does the search; the label and selection functions choose what moves, and
 * towards which colour.
 */
#include "platform/Colours.h"

#include <cmath>

namespace ohmira {

namespace {

// Undoes the sRGB encoding of one channel. Near black the curve is linear: 10 (0.0392) is divided
// by 12.92, while 11 (0.0431) takes the power.
double Channel(TColor colour, int shift) {
    const double value = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(TColor colour) {
    return 0.2126 * Channel(colour, 16) + 0.7152 * Channel(colour, 8) + 0.0722 * Channel(colour, 0);
}

// A sixty-fourth of the way from one colour to the other, `steps` times.
TColor Mix(TColor from, TColor to, int steps) {
    TColor mixed = 0;
    for (const int shift : {16, 8, 0}) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        // Going from 255 to 0 in 9 steps gives 255 - 35.86, rounded to 219 (0xDB). Step 0 gives
        // the start and step 64 the end exactly.
        const int value = static_cast<int>(std::lround(a + (b - a) * steps / 64.0));
        mixed |= static_cast<TColor>(value) << shift;
    }
    return mixed;
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
    double lighter = Luminance(a & 0xFFFFFF);
    double darker = Luminance(b & 0xFFFFFF);
    if (lighter < darker) std::swap(lighter, darker);
    return (lighter + 0.05) / (darker + 0.05);
}

TColor Readable(TColor colour, TColor background, double ratio, TColor towards) {
    for (int steps = 0; steps <= 64; ++steps) {
        const TColor mixed = Mix(colour, towards, steps);
        if (ContrastRatio(mixed, background) >= ratio) return mixed;
    }
    // Reached only when `towards` itself misses the ratio, as step 64 has already tried it.
    return towards;
}

TColor ReadableUnder(TColor background, TColor text, double ratio) {
    return Readable(background, text, ratio, Luminance(text) > 0.5 ? 0x000000 : 0xFFFFFF);
}

TColor LabelColour(TColor asked, bool link, const Scheme& scheme) {
    if (asked == clWindowText) return scheme.text;
    // Returned before the contrast search, which would move a colour equal to the face away from
    // it.
    if (asked == clBtnFace) return scheme.face;
    // Both conditions matter: a blue that reads is kept, and a scheme link that does not read is
    // passed over, leaving the blue to be mixed towards the text.
    if (link && asked == clBlue && ContrastRatio(asked, scheme.face) < kTextContrast &&
        ContrastRatio(scheme.link, scheme.face) >= kTextContrast)
        return scheme.link;
    return Readable(asked, scheme.face, kTextContrast, scheme.text);
}

TextRole RoleOf(TColor asked, bool link) {
    if (asked == clWindowText) return TextRole::Text;
    if (link && asked == clBlue) return TextRole::Link;
    if (link && asked == clRed) return TextRole::LinkHover;
    return TextRole::Own;
}

TColor SelectionColour(const Scheme& scheme) {
    // Only the background moves; selectionText is drawn unchanged.
    return ReadableUnder(scheme.selection, scheme.selectionText, kTextContrast);
}

}  // namespace ohmira
