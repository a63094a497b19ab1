#include "platform/Jpeg.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "assets/Assets.h"

using namespace ohmira;

TEST(Jpeg, DecodesEveryPictureAtItsSize) {
    const struct {
        const assets::Blob& blob;
        int width;
        int height;
    } pictures[] = {
        {assets::kBanner, 960, 143},      {assets::kCable, 150, 93},
        {assets::kBreaker, 403, 800},     {assets::kMulticore, 194, 259},
        {assets::kInstruments, 135, 198},
    };
    for (const auto& p : pictures) {
        const auto image = DecodeJpeg(p.blob.data, p.blob.size);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, p.width);
        EXPECT_EQ(image->height, p.height);
        EXPECT_EQ(image->rgb.size(), static_cast<std::size_t>(p.width * p.height * 3));
    }
}

TEST(Jpeg, DamagedDataNeverEndsTheProgram) {
    const assets::Blob& banner = assets::kBanner;
    EXPECT_FALSE(DecodeJpeg(nullptr, 0).has_value());
    EXPECT_FALSE(DecodeJpeg(banner.data, 0).has_value());
    // Truncated anywhere: either nothing or a picture of the stated size.
    for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{20}, std::size_t{200},
                             banner.size / 2, banner.size - 1}) {
        const auto image = DecodeJpeg(banner.data, size);
        if (image) {
            EXPECT_EQ(image->rgb.size(), std::size_t{960 * 143 * 3}) << size;
        }
    }
    std::mt19937 rng(7);
    std::vector<std::uint8_t> garbage(4096);
    for (auto& byte : garbage) byte = static_cast<std::uint8_t>(rng());
    EXPECT_FALSE(DecodeJpeg(garbage.data(), garbage.size()).has_value());

    // A real header followed by noise.
    std::vector<std::uint8_t> damaged(banner.data, banner.data + banner.size);
    for (std::size_t i = 600; i < damaged.size(); i += 7)
        damaged[i] = static_cast<std::uint8_t>(rng());
    const auto image = DecodeJpeg(damaged.data(), damaged.size());
    if (image) {
        EXPECT_EQ(image->width, 960);
    }
}
