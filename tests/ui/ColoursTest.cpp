// Every text of the window reads on its ground in the user's colour scheme: light, dark or high
// contrast (the test command runs this suite again in each it sets up), the link and its colour
// under the pointer with them.

#include "UiFixture.h"
#include "platform/Colours.h"

using namespace ohmira;

namespace {

class SchemeColours : public UiTest {};

}  // namespace

TEST_F(SchemeColours, EveryLabelAndTheLinkReadOnTheFace) {
    TForm5& f = Form();
    const std::uint32_t face = test::FaceColour(f);
    const std::vector<std::pair<int, std::vector<const TLabel*>>> pages = {
        {0, {&f.Label23, &f.Label24, &f.Label22, &f.Label25}},
        {1, {&f.Label3, &f.Label1, &f.Label19, &f.Label2, &f.Label20}},
        {2, {&f.Label11, &f.Label8, &f.Label6, &f.Label9, &f.Label7, &f.Label4, &f.Label10,
             &f.Label5}},
        {3, {&f.Label21, &f.Label12, &f.Label13, &f.Label18, &f.Label14, &f.Label15, &f.Label16,
             &f.Label17}},
    };
    for (const auto& [page, labels] : pages) {
        ShowPage(page);
        for (const TLabel* label : labels) {
            const std::uint32_t colour = test::TextColour(*label);
            EXPECT_GE(ContrastRatio(colour, face), kTextContrast)
                << label->Name() << std::hex << " " << colour << " on " << face;
        }
    }
    ShowPage(0);
    test::Hover(f.Label25, true);
    EXPECT_TRUE(test::WaitFor([&] {
        return test::TextColour(f.Label25) != test::TextColour(f.Label22) &&
               ContrastRatio(test::TextColour(f.Label25), face) >= kTextContrast;
    })) << std::hex << test::TextColour(f.Label25) << " on " << face;
    test::Hover(f.Label25, false);
}
