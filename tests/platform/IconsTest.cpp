#include "platform/Icons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LayoutPrinters.h"
#include "assets/Assets.h"

using namespace ohmira;

namespace {

// The eight bytes of the signature and a header chunk of the given size; nothing after it.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> data = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (const std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            data.push_back(static_cast<std::uint8_t>(side >> shift));
    }
    return data;
}

TPngImage Png(const std::vector<std::uint8_t>& data) { return {data.data(), data.size()}; }

}  // namespace

TEST(Icons, TheHeaderGivesTheSizeWithinTheBound) {
    EXPECT_EQ(PngSize(Png(PngHeader(45, 43))), (Extent{45, 43}));
    EXPECT_EQ(PngSize(Png(PngHeader(4096, 1))), (Extent{4096, 1}));
    EXPECT_FALSE(PngSize(Png(PngHeader(4097, 16))));  // either side past the bound
    EXPECT_FALSE(PngSize(Png(PngHeader(16, 1U << 31))));
    EXPECT_FALSE(PngSize(Png(PngHeader(0, 16))));
    std::vector<std::uint8_t> jpeg = PngHeader(16, 16);
    jpeg[1] = 'X';
    EXPECT_FALSE(PngSize(Png(jpeg)));
    std::vector<std::uint8_t> cut = PngHeader(16, 16);
    cut.pop_back();
    EXPECT_FALSE(PngSize(Png(cut)));
    EXPECT_FALSE(PngSize(TPngImage{}));
    // The program's own glyph, whole and cut.
    EXPECT_EQ(PngSize({assets::kGlyph.data, assets::kGlyph.size}), (Extent{45, 43}));
    EXPECT_TRUE(PngWhole({assets::kGlyph.data, assets::kGlyph.size}));
    EXPECT_FALSE(PngWhole({assets::kGlyph.data, 60}));
    EXPECT_FALSE(PngWhole({assets::kGlyph.data, assets::kGlyph.size - 1}));
    EXPECT_FALSE(PngWhole(Png(PngHeader(16, 16))));
}

TEST(Icons, TheSmallestImageThatCoversBothSidesElseTheLargest) {
    const auto a16 = PngHeader(16, 16), a32 = PngHeader(32, 32), a48 = PngHeader(48, 48);
    const auto wide = PngHeader(64, 16), broken = PngHeader(0, 0);
    const std::vector<TPngImage> icon = {Png(a16), Png(a32), Png(a48)};
    EXPECT_EQ(ChooseIcon(icon, {32, 32}), 1);
    EXPECT_EQ(ChooseIcon(icon, {24, 24}), 1);
    EXPECT_EQ(ChooseIcon(icon, {16, 16}), 0);
    EXPECT_EQ(ChooseIcon(icon, {64, 64}), 2);  // none covers
    // Width alone would take the wide strip for a square.
    EXPECT_EQ(ChooseIcon({Png(wide), Png(a32)}, {32, 32}), 1);
    EXPECT_EQ(ChooseIcon({Png(broken), Png(a16)}, {32, 32}), 1);
    EXPECT_EQ(ChooseIcon({Png(broken)}, {32, 32}), -1);
    EXPECT_EQ(ChooseIcon({}, {32, 32}), -1);
}

TEST(Pictures, DevicePixelsRoundUpButNotForTheScalesOwnError) {
    const struct {
        Extent layout;
        double scale;
        Extent device;
    } cases[] = {
        {{150, 93}, 1.0, {150, 93}},        {{150, 93}, 1.5, {225, 140}},
        {{546, 81}, 2.0, {1092, 162}},      {{143, 192}, 1.25, {179, 240}},
        {{150, 93}, 2.00001, {300, 186}},   {{150, 93}, 192.0 / 96, {300, 186}},
        {{102, 213}, 144.0 / 96, {153, 320}}, {{0, 10}, 2.0, {0, 20}},
        {{10, 10}, 0.0, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DevicePixels(c.layout, c.scale), c.device) << c.layout << " at " << c.scale;
}

TEST(Pictures, TheSmallestDenseEnoughFileElseTheDensest) {
    TJPEGImage cable;
    static_cast<TImageFile&>(cable) = {nullptr, 0, "pictures/cable.1.jpg", 150, 93};
    cable.denser = {{{nullptr, 0, "pictures/cable@2x.2.jpg", 300, 186},
                     {nullptr, 0, "pictures/cable@3x.3.jpg", 450, 279}}};
    const struct {
        double scale;
        const char* file;
    } cases[] = {{1, "pictures/cable.1.jpg"},    {1.25, "pictures/cable@2x.2.jpg"},
                 {1.5, "pictures/cable@2x.2.jpg"}, {2, "pictures/cable@2x.2.jpg"},
                 {2.5, "pictures/cable@3x.3.jpg"}, {3, "pictures/cable@3x.3.jpg"},
                 {4, "pictures/cable@3x.3.jpg"}};
    for (const auto& c : cases)
        EXPECT_STREQ(PictureFileFor(cable, DevicePixels({150, 93}, c.scale)).file, c.file)
            << c.scale;
    // Drawn smaller than its size (the banner in its 546 x 81), the 1x serves more of a screen.
    TJPEGImage banner;
    static_cast<TImageFile&>(banner) = {nullptr, 0, "b1", 960, 143};
    banner.denser = {{{nullptr, 0, "b2", 1920, 286}}};
    EXPECT_STREQ(PictureFileFor(banner, DevicePixels({546, 81}, 1.75)).file, "b1");
    EXPECT_STREQ(PictureFileFor(banner, DevicePixels({546, 81}, 2)).file, "b2");
    EXPECT_STREQ(PictureFileFor(banner, DevicePixels({546, 81}, 3)).file, "b2");
    // A picture with only its 96 dpi file, or with no size known, is drawn from that.
    TJPEGImage plain;
    EXPECT_EQ(&PictureFileFor(plain, {300, 186}), &static_cast<const TImageFile&>(plain));
    EXPECT_EQ(&PictureFileFor(banner, {0, 0}), &static_cast<const TImageFile&>(banner));

}
