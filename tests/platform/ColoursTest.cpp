/*
 * Fixes the contrast formula and the colours derived with it. LabelColour and SelectionColour are
 * held to exact colours and, through ContrastRatio, to kTextContrast, so a wrong ratio would also
 * mislead those checks. Colours are written 0xRRGGBB.
 */
#include "platform/Colours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace ohmira;

namespace {

std::string Hex(TColor colour) {
    // The '#', six digits and the terminator fill the eight bytes exactly; the mask below keeps
    // higher bits from adding digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

}  // namespace

TEST(Colours, ContrastIsWcagsRatio) {
    // (1 + 0.05) / (0 + 0.05) = 21, whichever colour comes first.
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x0000FF, 0xF0F0F0), 7.54, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFF0000, 0xF0F0F0), 3.51, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x0078D7), 4.50, 0.01);
}

TEST(Colours, AColourTheProgramAsksForReadsOnItsBackground) {
    const Scheme light;
    Scheme dark;
    dark.face = 0x3E3E3E;
    dark.text = 0xFFFFFF;
    // The same as the face, a ratio of 1, so LabelColour has to lighten the asked blue itself, to
    // #9F9FFF; with darkWithLink it takes the scheme's link colour instead.
    dark.link = 0x3E3E3E;  // none that reads
    Scheme darkWithLink = dark;
    darkWithLink.link = 0x8AB4F8;
    const struct {
        TColor asked;
        bool link;
        const Scheme& scheme;
        const char* drawn;
    } cases[] = {
        {clWindowText, false, light, "#000000"},
        {clWindowText, false, dark, "#FFFFFF"},
        {clBlue, true, light, "#0000FF"},
        {clRed, true, light, "#DB0000"},
        {clBlue, true, dark, "#9F9FFF"},
        {clBlue, true, darkWithLink, "#8AB4F8"},
        {clRed, true, dark, "#FF8787"},
    };
    for (const auto& c : cases) {
        const TColor drawn = LabelColour(c.asked, c.link, c.scheme);
        EXPECT_EQ(Hex(drawn), c.drawn) << Hex(c.asked) << " on " << Hex(c.scheme.face);
        EXPECT_GE(ContrastRatio(drawn, c.scheme.face), kTextContrast);
    }
}

TEST(Colours, RolesOfTheColoursTheProgramAsksFor) {
    EXPECT_EQ(RoleOf(clWindowText, false), TextRole::Text);
    EXPECT_EQ(RoleOf(clWindowText, true), TextRole::Text);
    EXPECT_EQ(RoleOf(clBlue, true), TextRole::Link);
    EXPECT_EQ(RoleOf(clRed, true), TextRole::LinkHover);
    // The same red counts as a hover colour only on a link.
    EXPECT_EQ(RoleOf(clRed, false), TextRole::Own);
}

TEST(Colours, ASelectionDarkensAsFarAsItsTextNeeds) {
    const Scheme light;
    EXPECT_EQ(Hex(SelectionColour(light)), "#0076D4");
    EXPECT_GE(ContrastRatio(SelectionColour(light), 0xFFFFFF), kTextContrast);
    Scheme pale;
    pale.selection = 0xCCE8FF;
    pale.selectionText = 0x000000;
    EXPECT_EQ(SelectionColour(pale), 0xCCE8FFu);  // already reads: as it is
}
