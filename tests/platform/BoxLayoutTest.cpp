#include "platform/BoxLayout.h"

#include <gtest/gtest.h>

#include "LayoutPrinters.h"

using namespace ohmira;

namespace {

BoxMeasures Measures(Extent text, Extent icon = {}) {
    BoxMeasures m;
    m.textOnOneLine = text;
    m.wrappedHeight = [text](int width) {
        // A text of uniform width: as many lines as it takes.
        const int lines = (text.width + width - 1) / width;
        return lines * text.height;
    };
    m.icon = icon;
    m.button = {75, 23};
    m.scrollBarWidth = 17;
    m.screenHeight = 800;
    return m;
}

}  // namespace

TEST(BoxLayout, AShortMessageSitsInItsMarginsWithOkCentredBelow) {
    const BoxGeometry plain = LayOutBox(Measures({96, 13}));
    EXPECT_EQ(plain.client.width, 132);
    EXPECT_EQ(plain.client.height, 78);
    EXPECT_EQ(plain.text, (Box{18, 16, 96, 13}));
    EXPECT_EQ(plain.ok, (Box{28, 43, 75, 23}));
    EXPECT_EQ(plain.icon, Box{});
    EXPECT_FALSE(plain.wraps);
    EXPECT_FALSE(plain.scrolls);

    // With the error icon the text stands beside it, at its middle.
    const BoxGeometry error = LayOutBox(Measures({96, 13}, {32, 32}));
    EXPECT_EQ(error.client.width, 178);
    EXPECT_EQ(error.client.height, 97);
    EXPECT_EQ(error.icon, (Box{18, 16, 32, 32}));
    EXPECT_EQ(error.text, (Box{64, 25, 96, 13}));
    EXPECT_EQ(error.ok, (Box{51, 62, 75, 23}));
}

TEST(BoxLayout, ButtonCaptionAndTheNarrowestWidthWinOverATinyText) {
    BoxMeasures m = Measures({10, 13});
    m.button = {90, 30};  // a toolkit whose button is wider than 75
    EXPECT_EQ(LayOutBox(m).ok, (Box{18, 43, 90, 30}));
    m.narrowest = 150;
    const BoxGeometry g = LayOutBox(m);
    EXPECT_EQ(g.client.width, 186);
    EXPECT_EQ(g.ok.left, 48);
}

// A title bar the program draws needs its caption whole between its buttons: the box widens to
// it and OK stays in the middle; a narrower title bar changes nothing.
TEST(BoxLayout, ATitleBarOfTheProgramsOwnTakesItsWholeCaption) {
    BoxMeasures m = Measures({96, 13});
    m.titleBar = 210;
    const BoxGeometry wide = LayOutBox(m);
    EXPECT_EQ(wide.client.width, 210);
    EXPECT_EQ(wide.ok, (Box{67, 43, 75, 23}));
    EXPECT_EQ(wide.text, (Box{18, 16, 96, 13}));
    m.titleBar = 100;
    EXPECT_EQ(LayOutBox(m).client.width, 132);
}

TEST(BoxLayout, ALongTextWrapsAt520AndATallOneScrolls) {
    const BoxGeometry wrapped = LayOutBox(Measures({1300, 13}));
    EXPECT_TRUE(wrapped.wraps);
    EXPECT_FALSE(wrapped.scrolls);
    EXPECT_EQ(wrapped.text, (Box{18, 16, 520, 39}));
    EXPECT_EQ(wrapped.textHeight, 39);

    // The echo of 32,767 characters: two thirds of the screen, with the scroll bar beside.
    const BoxGeometry echo = LayOutBox(Measures({32767 * 6, 13}));
    EXPECT_TRUE(echo.scrolls);
    EXPECT_EQ(echo.text, (Box{18, 16, 520 + 17, 533}));
    EXPECT_GT(echo.textHeight, 533);
    EXPECT_EQ(echo.client.height, 16 + 533 + 14 + 23 + 12);
    EXPECT_LE(echo.client.height, 800);

    // What a toolkit draws past its measure widens the view, not the wrapping.
    BoxMeasures m = Measures({520, 13});
    m.overhang = 1;
    const BoxGeometry edge = LayOutBox(m);
    EXPECT_FALSE(edge.wraps);
    EXPECT_EQ(edge.text.width, 521);
}

TEST(BoxLayout, EveryLengthScalesWithTheDpi) {
    BoxMeasures m = Measures({144, 19}, {48, 48});
    m.dpi = 144;
    m.button = {113, 35};
    const BoxGeometry g = LayOutBox(m);
    EXPECT_EQ(g.icon, (Box{27, 24, 48, 48}));
    EXPECT_EQ(g.text, (Box{27 + 48 + 21, 24 + (48 - 19) / 2, 144, 19}));
    EXPECT_EQ(g.client.width, 27 + 48 + 21 + 144 + 27);
    EXPECT_EQ(g.client.height, 24 + 48 + 21 + 35 + 18);
    // A text past 780 pixels (520 at 96 DPI) wraps.
    m.textOnOneLine = {781, 19};
    EXPECT_TRUE(LayOutBox(m).wraps);
    EXPECT_EQ(LayOutBox(m).text.width, 780);
}
