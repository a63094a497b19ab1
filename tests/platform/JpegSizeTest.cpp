#include <gtest/gtest.h>

#include <vector>

#include "assets/Assets.h"
#include "LayoutPrinters.h"
#include "platform/Jpeg.h"

using namespace ohmira;

TEST(JpegSize, EveryPictureGivesItsSizeFromItsHeader) {
    const struct {
        const assets::Blob& blob;
        Extent size;
    } pictures[] = {
        {assets::kBanner, {960, 143}},      {assets::kCable, {150, 93}},
        {assets::kBreaker, {403, 800}},     {assets::kMulticore, {194, 259}},
        {assets::kInstruments, {135, 198}},
    };
    for (const auto& p : pictures) {
        // The size read when the program was built, and, where the data is compiled in, the
        // size its header gives.
        EXPECT_EQ((Extent{p.blob.width, p.blob.height}), p.size);
        if (p.blob.data == nullptr) continue;
        const auto size = JpegSize(p.blob.data, p.blob.size);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, p.size);
    }
}

TEST(JpegSize, DataWithoutAWholeFrameHeaderGivesNothing) {
    EXPECT_FALSE(JpegSize(nullptr, 0));
    EXPECT_FALSE(JpegSize(assets::kGlyph.data, assets::kGlyph.size));  // a PNG
    const assets::Blob& banner = assets::kBanner;
    if (banner.data == nullptr) GTEST_SKIP() << "the pictures are files of the site here";
    // Cut anywhere before the frame header ends: nothing, and never a read past the end.
    const auto whole = JpegSize(banner.data, banner.size);
    ASSERT_TRUE(whole);
    bool seen = false;
    for (std::size_t size = 0; size < 2000 && size < banner.size; ++size) {
        const std::vector<std::uint8_t> cut(banner.data, banner.data + size);
        const auto part = JpegSize(cut.data(), cut.size());
        if (part) {
            EXPECT_EQ(part->width, 960);
            seen = true;
        } else {
            EXPECT_FALSE(seen) << "a longer cut lost the size at " << size;
        }
    }
    EXPECT_TRUE(seen);
    // A length that runs past the end.
    const std::uint8_t bad[] = {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 0x00};
    EXPECT_FALSE(JpegSize(bad, sizeof bad));
}
