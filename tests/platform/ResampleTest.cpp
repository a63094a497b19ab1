#include "platform/Resample.h"

#include <gtest/gtest.h>

#include <vector>

using ohmira::Resample;
using Pixels = std::vector<std::uint8_t>;

TEST(Resample, ShrinkingAveragesAndGrowingInterpolates) {
    const struct {
        Pixels row;
        int width;
        Pixels expected;
    } cases[] = {
        {{0, 0, 255, 255}, 2, {0, 255}},        // two whole pixels each
        {{0, 255, 0}, 2, {85, 85}},             // a third of each edge pixel's neighbour
        {{0, 255}, 4, {0, 64, 191, 255}},       // between the centres, held at the edges
        {{10, 20, 30}, 3, {10, 20, 30}},        // the same size copies
        {{0, 100, 200, 100, 0, 100}, 1, {83}},  // everything into one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resample(c.row.data(), static_cast<int>(c.row.size()), 1, 1, c.width, 1),
                  c.expected);
    }
}

TEST(Resample, ScalesRowsAndColumnsAndKeepsChannelsApart) {
    // 2 x 2 RGB: red, green / blue, white; shrunk to one pixel, each channel is its own mean.
    const Pixels square = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    EXPECT_EQ(Resample(square.data(), 2, 2, 3, 1, 1), (Pixels{128, 128, 128}));
    const Pixels column = {0, 255};  // 1 x 2, grown down to 1 x 4
    EXPECT_EQ(Resample(column.data(), 1, 2, 1, 1, 4), (Pixels{0, 64, 191, 255}));
}

TEST(Resample, NothingToScaleGivesNothing) {
    const Pixels one = {7};
    EXPECT_TRUE(Resample(nullptr, 1, 1, 1, 2, 2).empty());
    EXPECT_TRUE(Resample(one.data(), 1, 1, 1, 0, 5).empty());
    EXPECT_TRUE(Resample(one.data(), 0, 1, 1, 5, 5).empty());
}
