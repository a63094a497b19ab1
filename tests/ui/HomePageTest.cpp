#include <vector>

#include "assets/Assets.h"

#include "UiFixture.h"
#include "platform/Colours.h"

using namespace ohmira;

namespace {

constexpr std::uint32_t kBlue = 0x0000FF;

// Red, as dark as the face needs it to read on (the Parts' #FF0000 does not, at 3.5:1).
bool ReadableRed(std::uint32_t colour, std::uint32_t face) {
    const std::uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    return r >= 0xB0 && g < 0x20 && b < 0x20 && ContrastRatio(colour, face) >= kTextContrast;
}

class HomePage : public UiTest {};

}  // namespace

TEST_F(HomePage, LinkTurnsRedUnderThePointerAndBlueAgainAfter) {
    TLabel& link = Form().Label25;
    const std::uint32_t face = test::FaceColour(Form());
    EXPECT_EQ(test::TextColour(link), kBlue);
    for (int round = 0; round < 2; ++round) {
        test::Hover(link, true);
        EXPECT_TRUE(test::WaitFor([&] { return ReadableRed(test::TextColour(link), face); }))
            << std::hex << test::TextColour(link);
        test::Hover(link, false);
        // The pointer's leaving may be told a moment later (Windows watches for it).
        EXPECT_TRUE(test::WaitFor([&] { return test::TextColour(link) == kBlue; }));
    }
    EXPECT_TRUE(test::Font(link).bold);
    EXPECT_TRUE(test::Font(link).underline);
}

TEST_F(HomePage, LinkAndButtonHandTheirAddressesToTheDesktop) {
    test::Click(Form().Label25);
    test::Click(Form().BitBtn1);
    // The requests come back in click order, so the web address must precede the mail one.
    EXPECT_EQ(TakeShellRequests(),
              (std::vector<std::string>{
                  "https://www.example.com",
                  "mailto:revize@example.com?subject=Poptávka revize elektro&body=Dobrý den, "
                  "poptávám revizi elektro, ozvěte se mi prosím."}));
    EXPECT_EQ(TakeDialogs().size(), 1U);  // the disclaimer only
}

TEST_F(HomePage, TheButtonIsATabStopAndTheLinkWhereItIsALink) {
    EXPECT_EQ(test::GlyphSize(Form().BitBtn1), (test::Size{test::Scaled(45), test::Scaled(43)}));
    EXPECT_TRUE(test::HasHandCursor(Form().BitBtn1));
    EXPECT_TRUE(test::HasHandCursor(Form().Label25));
    EXPECT_TRUE(test::TakesTabFocus(Form().BitBtn1));
    // Whether a link takes Tab depends on the platform, so the driver supplies the expected
    // answer.
    EXPECT_EQ(test::TakesTabFocus(Form().Label25), test::LinksAreTabStops());
    for (const TControl* other : std::initializer_list<const TControl*>{
             &Form().Image5, &Form().Label22, &Form().Label23, &Form().Label24}) {
        EXPECT_FALSE(test::TakesTabFocus(*other)) << other->Name();
    }
}

TEST_F(HomePage, PlacesAndTexts) {
    ExpectPlaces({
        {Form().Image5, {3, 3, 135, 198}},
        {Form().Label23, {144, 3, 191, 25}},
        {Form().Label24, {144, 34, 388, 112}},
        {Form().BitBtn1, {143, 149, 391, 49}},
        {Form().Label25, {300, 203, 166, 13}},
    });
    ExpectTexts({{&Form().Label23, "Zarvent"}, {&Form().Label25, "www.example.com"}});
    // Windows sizes its fonts in points (16 pt, 10 pt): a pixel either way of the layout's at
    // some DPIs.
    EXPECT_NEAR(test::Font(Form().Label23).pixels, test::Scaled(21), 1);
    EXPECT_NEAR(test::Font(Form().Label24).pixels, test::Scaled(13), 1);
}

TEST_F(HomePage, ADamagedGlyphDrawsNothingAndEndsNothing) {
    const std::vector<std::uint8_t> garbage(200, 0x5A);
    // A sound header over a body cut short: the size is known, the picture is not.
    const std::vector<std::uint8_t> truncated(assets::kGlyph.data, assets::kGlyph.data + 60);
    for (const auto& data : {garbage, truncated}) {
        Form().BitBtn1.SetGlyph({data.data(), data.size()});
        EXPECT_TRUE(test::Draws(Form().BitBtn1));
        // The size must be empty for the truncated data too, although its header still gives one.
        EXPECT_EQ(test::GlyphSize(Form().BitBtn1), test::Size{});
    }
}
