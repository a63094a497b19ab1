/*
 * Checks how a layout is enlarged when its texts, as really drawn, need more room than designed.
 * The helpers build a problem of one group and its items; FitTexts answers with one scale for the
 * whole layout, the extra height of each group and a scale for the fonts. Scales count in
 * sixteenths of the designed size, so 18 is 18/16.
 */
#include "platform/TextFit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ohmira;

namespace {

FitProblem OnePage(std::vector<FitItem> items, int chrome = 0) {
    FitProblem problem;
    problem.groups = {{{546, 247}, chrome, 0}};
    problem.items = std::move(items);
    return problem;
}

// names is the index, among the problem's items, of the control this text labels; -1 is none.
FitItem Line(Box designed, Extent text, int names = -1, bool right = false) {
    FitItem item;
    item.kind = FitItem::Kind::Line;
    item.designed = designed;
    item.needs = text;
    item.names = names;
    item.rightAligned = right;
    return item;
}

// Only what needs exceeds designedNeeds by counts as a shortage.
FitItem Inside(Box designed, Extent needs, Extent designedNeeds) {
    FitItem item;
    item.kind = FitItem::Kind::Inside;
    item.designed = designed;
    item.needs = needs;
    item.designedNeeds = designedNeeds;
    return item;
}

}  // namespace

TEST(TextFit, TheLayoutStandsWhereEveryTextFits) {
    const FitOutcome outcome = FitTexts(OnePage({
        Line({92, 171, 38, 13}, {41, 13}, 1),
        Inside({136, 168, 73, 21}, {0, 20}, {0, 20}),
    }));
    EXPECT_TRUE(outcome.Designed());
    EXPECT_EQ(outcome.scale, kDesignedScale);
}

TEST(TextFit, ATextThatDoesNotFitScalesTheWholeLayout) {
    FitItem paragraph;
    paragraph.kind = FitItem::Kind::Paragraph;
    paragraph.designed = {200, 20, 317, 78};
    // At 17 the paragraph is about 337 px wide and needs 95 px of height; at 18 it is 357 wide and
    // 82 fit into its 87.
    paragraph.heightAt = [](int width) { return width < 357 ? 95 : 82; };
    EXPECT_EQ(FitTexts(OnePage({paragraph})).scale, 18);
    EXPECT_EQ(FittedBox(paragraph.designed, 96, 18), (Box{225, 23, 357, 87}));

    const Box list{200, 130, 114, 21};
    const Box field{432, 130, 73, 21};
    // The label's right edge is 352 + 74 = 426: a text of 90 starts at 336, clear of the list's
    // end at 314, one of 125 does not.
    const auto power = [&](int drawn) {
        return FitTexts(OnePage({Inside(list, {}, {}), Inside(field, {}, {}),
                                 Line({352, 133, 74, 13}, {drawn, 13}, 1)}))
            .scale;
    };
    EXPECT_EQ(power(90), kDesignedScale);  // grows to the left into nothing
    EXPECT_EQ(power(125), 18);             // ran 17 px into the list at the layout's scale

    // What the layout gives the layout's own font short is no shortage.
    EXPECT_EQ(FitTexts(OnePage({Inside(list, {138, 20}, {138, 20})})).scale, kDesignedScale);
    // 12 px more than the layout's font needs asks for 114 + 12 = 126: 17 gives 121, 18 gives 128.
    EXPECT_EQ(FitTexts(OnePage({Inside(list, {150, 24}, {138, 20})})).scale, 18);
}

TEST(TextFit, TallerPartsMakeTheirContainerTaller) {
    FitItem picture;
    picture.designed = {3, 3, 102, 213};  // down to 216
    // 247 less a chrome of 40 leaves 207, 9 short of 216; a chrome of 25 leaves 222.
    const FitOutcome outcome = FitTexts(OnePage({picture}, 40));
    EXPECT_EQ(outcome.scale, kDesignedScale);
    EXPECT_EQ(outcome.taller, std::vector<int>{9});
    EXPECT_EQ(FitTexts(OnePage({picture}, 25)).taller, std::vector<int>{0});
}

TEST(TextFit, AFormLargerThanItsRoomTakesTheRoomWithSmallerFonts) {
    FitItem huge;
    huge.kind = FitItem::Kind::Paragraph;
    huge.designed = {0, 0, 100, 20};
    huge.heightAt = [](int width) { return width < 900 ? 1000 : 1; };  // scale 72 at 192 DPI
    FitProblem problem;
    problem.dpi = 192;
    problem.groups = {{{546, 335}, 0, 0}};
    problem.items = {huge};
    problem.room = {1920, 1040};
    const FitOutcome outcome = FitTexts(problem);
    // 25 would make the height 335 * 2 * 25/16 = 1047, over the room's 1040; 24 makes it 1005.
    EXPECT_EQ(outcome.scale, 24);
    EXPECT_EQ(outcome.fontScale, 5);
    EXPECT_EQ(FittedLength(546, 192, 24), 1638);
    EXPECT_EQ(FittedLength(335, 192, 24), 1005);
}
