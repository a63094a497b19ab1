#include "platform/Layout.h"

#include <gtest/gtest.h>

#include "LayoutPrinters.h"

using namespace ohmira;

TEST(Layout, OneLineLabelsGrowAwayFromWhatTheyStandAgainst) {
    const Box edit1{136, 168, 73, 21};
    const Box before{0, 0, 10, 10};  // a control on the label's left
    const struct {
        Box designed;
        LabelLook look;
        Box fitted;
    } cases[] = {
        // Named control on the right: the right edge stays.
        {{92, 171, 38, 13}, {{41, 13}, false, false, &edit1}, {89, 171, 41, 13}},
        // Nothing named: it grows to the right, and down for a taller text.
        {{215, 171, 24, 13}, {{26, 14}, false, false, nullptr}, {215, 171, 26, 14}},
        // A named control on its left does not pin it.
        {{215, 171, 24, 13}, {{26, 13}, false, false, &before}, {215, 171, 26, 13}},
        // Right-aligned: the right edge stays; never narrower than its place.
        {{104, 203, 194, 13}, {{150, 13}, false, true, nullptr}, {104, 203, 194, 13}},
        {{320, 160, 106, 13}, {{114, 13}, false, true, nullptr}, {312, 160, 114, 13}},
        // Word-wrapped: its place, whatever the text.
        {{200, 20, 317, 78}, {{2000, 13}, true, false, &edit1}, {200, 20, 317, 78}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitLabel(c.designed, c.look), c.fitted) << c.designed;
}

TEST(Layout, AlignedControlsStackFromTheirEdgesAcrossTheWidth) {
    EXPECT_EQ(StackAligned({546, 335}, {{TAlign::alTop, 82}, {TAlign::alBottom, 247}}),
              (std::vector<Box>{{0, 0, 546, 82}, {0, 88, 546, 247}}));
    // Two of each kind stack in their order; a control with no alignment keeps its place.
    EXPECT_EQ(StackAligned({100, 200}, {{TAlign::alTop, 10},
                                        {TAlign::alBottom, 30},
                                        {TAlign::alNone, 99},
                                        {TAlign::alTop, 20},
                                        {TAlign::alBottom, 40}}),
              (std::vector<Box>{
                  {0, 0, 100, 10}, {0, 170, 100, 30}, {}, {0, 10, 100, 20}, {0, 130, 100, 40}}));
    // An enlarged window widens both and keeps the pages at the bottom.
    EXPECT_EQ(StackAligned({1280, 700}, {{TAlign::alTop, 82}, {TAlign::alBottom, 247}})[1],
              (Box{0, 453, 1280, 247}));
}

TEST(Layout, PictureModes) {
    const struct {
        TPictureMode mode;
        Extent picture, control, drawn;
    } cases[] = {
        {TPictureMode::Plain, {960, 143}, {546, 82}, {960, 143}},
        {TPictureMode::Proportional, {960, 143}, {546, 82}, {546, 81}},
        {TPictureMode::Proportional, {960, 143}, {1280, 82}, {550, 82}},
        {TPictureMode::Proportional, {150, 93}, {150, 93}, {150, 93}},
        {TPictureMode::Proportional, {150, 93}, {400, 400}, {150, 93}},  // never enlarged
        {TPictureMode::Proportional, {194, 259}, {143, 192}, {143, 192}},
        {TPictureMode::Proportional, {259, 194}, {143, 192}, {143, 107}},
        {TPictureMode::Stretch, {403, 800}, {102, 213}, {102, 213}},
        {TPictureMode::Proportional, {0, 0}, {10, 10}, {0, 0}},  // nothing decoded
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitPicture(c.mode, c.picture, c.control), c.drawn)
            << c.picture << " in " << c.control;
    }
    // On a denser screen the picture's aspect decides in the screen's pixels, where a size
    // fitted in the layout's and then scaled would stretch it.
    EXPECT_EQ(FitPictureOnScreen(TPictureMode::Proportional, {194, 259}, {286, 384}, 2),
              (Extent{286, 381}));
    EXPECT_EQ(FitPictureOnScreen(TPictureMode::Proportional, {194, 259}, {143, 192}, 1),
              (Extent{143, 192}));
    EXPECT_EQ(FitPictureOnScreen(TPictureMode::Plain, {135, 198}, {203, 297}, 1.5),
              (Extent{203, 297}));
    EXPECT_EQ(FitPictureOnScreen(TPictureMode::Stretch, {403, 800}, {204, 426}, 2),
              (Extent{204, 426}));
}

TEST(Layout, CentringListsAndEntries) {
    EXPECT_EQ(CentreIn({0, 0, 1280, 800}, {562, 374}), (Box{359, 213, 562, 374}));
    EXPECT_EQ(CentreIn({0, 30, 1280, 770}, {100, 100}), (Box{590, 365, 100, 100}));
    EXPECT_EQ(CentreIn({0, 0, 300, 200}, {400, 300}), (Box{-50, -50, 400, 300}));

    EXPECT_EQ(VisibleRows(0), 1);
    EXPECT_EQ(VisibleRows(7), 7);
    EXPECT_EQ(VisibleRows(40), kListVisibleRows);

    EXPECT_EQ(EntryHeight(13, 13), 13);
    EXPECT_EQ(EntryHeight(13, 19), 19);
    EXPECT_EQ(EntryHeight(20, 13), 20);
}

TEST(Layout, LinesAndFittedParagraphs) {
    for (const auto& [pixels, line] : {std::pair{11, 13}, {13, 16}, {21, 25}, {15, 18}})
        EXPECT_EQ(LineHeight(pixels), line) << pixels;
    for (const auto& [pixels, smallest] : {std::pair{11, 8}, {16, 12}, {21, 16}})
        EXPECT_EQ(SmallestFittedFont(pixels), smallest) << pixels;
}
