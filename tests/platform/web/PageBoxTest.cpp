// The box the page holds before the program runs is the program's own: the same rule lays it out,
// and the page's markup carries what the program compares when it takes it over.

#include <gtest/gtest.h>

#include <string>

#include "platform/web/PageBox.h"
#include "ui/Disclaimer.h"

using namespace ohmira;

namespace {

BoxGeometry Disclaimer(int viewportHeight) {
    return LayOutBox(WebBoxMeasures(kDisclaimer, false, 204, viewportHeight,
                                    [](int) { return 12 * 13; }));
}

}  // namespace

TEST(PageBox, TheDisclaimerLaidOutAsThePageHoldsItScrollingOnlyInALowViewport) {
    EXPECT_EQ(BoxLayoutKey(Disclaimer(657)), "240 221 18 16 204 156 82 186 75 23 0");
    // As the site's box is built (no viewport too low for it).
    EXPECT_EQ(BoxLayoutKey(Disclaimer(1 << 20)), BoxLayoutKey(Disclaimer(657)));
    const BoxGeometry low = Disclaimer(200);
    EXPECT_TRUE(low.scrolls);
    EXPECT_NE(BoxLayoutKey(low), BoxLayoutKey(Disclaimer(657)));
    // An error box has its icon beside the text.
    const BoxGeometry error =
        LayOutBox(WebBoxMeasures("Chyba", true, 30, 657, [](int) { return 13; }));
    EXPECT_EQ(error.icon.width, kWebBoxIconSize);
    EXPECT_GT(error.text.left, error.icon.left + error.icon.width);
}

TEST(PageBox, MarkupEscapesItsTextsAndCarriesWhatTheProgramCompares) {
    const BoxGeometry g = Disclaimer(657);
    const std::string markup = PageBoxMarkup("A & <B>", "\"x\" < y\nz", 204, g);
    EXPECT_NE(markup.find(">A &amp; &lt;B&gt;</div>"), std::string::npos) << markup;
    EXPECT_NE(markup.find(">&quot;x&quot; &lt; y\nz</div>"), std::string::npos) << markup;
    EXPECT_NE(markup.find("data-widest-line=\"204\""), std::string::npos);
    EXPECT_NE(markup.find("data-layout=\"" + BoxLayoutKey(g) + "\""), std::string::npos);
    EXPECT_EQ(markup.find("style="), std::string::npos) << "the policy allows no style attribute";
    const std::string style = PageBoxStyle(g);
    EXPECT_NE(style.find(".ohmira-page-box .ohmira-box-text { left: 18px; top: 16px; width: 204px; "
                         "height: 156px; }"),
              std::string::npos)
        << style;
    EXPECT_NE(style.find("left: max(0px, round(down, (100% - 240px) / 2, 1px));"),
              std::string::npos)
        << style;
}
