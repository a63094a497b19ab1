#include "platform/Icons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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
