/*
 * Checks SizeBreaker against tables of inputs and the two texts expected from each. Every test
 * sets the decimal mark through a MarkGuard first, as the power is text whose reading depends on
 * it, and then hands its cases to ExpectSizing. The expected currents fit power / 240 cut toward
 * zero for phase 0, and power / (400 * sqrt 3), about power / 692.82, rounded to nearest for phase
 * 1.
 */
#include "core/BreakerSizing.h"

#include <gtest/gtest.h>

#include "MarkGuard.h"

using namespace ohmira;

namespace {

// Compared as a pointer, so a text that must stay unset differs from "0", which is a result.
constexpr const char* kNotSet = nullptr;

struct Case {
    int phase;
    int load;
    const char* power;
    const char* current;
    const char* breaker;
};

void ExpectSizing(const Case& c) {
    const BreakerSizing result = SizeBreaker(c.phase, c.load, c.power);
    const std::string label =
        std::to_string(c.phase) + "/" + std::to_string(c.load) + " " + c.power;
    if (c.current == kNotSet) {
        EXPECT_FALSE(result.currentText.has_value()) << label;
    } else {
        EXPECT_EQ(result.currentText.value_or("<not set>"), c.current) << label;
    }
    if (c.breaker == kNotSet) {
        EXPECT_FALSE(result.breakerText.has_value()) << label;
    } else {
        EXPECT_EQ(result.breakerText.value_or("<not set>"), c.breaker) << label;
    }
    // The flag follows the breaker, not the current: three-phase "100,5" shows a current of 0 but
    // no breaker, so it must be false.
    EXPECT_EQ(result.completed, result.breakerText.has_value()) << label;
}

}  // namespace

// Load 1 turns B into C and phase 1 adds "3x". 13199 / 240 = 54.99 is cut to 54 and still gets
// B63; 13200 gives 55 and is out of range.
TEST(SizeBreaker, WorkedExamples) {
    MarkGuard guard(',');
    const Case cases[] = {
        {0, 0, "100", "0", "B2"},
        {0, 0, "0", "0", "0"},
        {0, 0, "2300", "9", "B16"},
        {0, 1, "3680", "15", "C20"},
        {0, 0, "13199", "54", "B63"},
        {0, 0, "13200", "55", "Mimo rozsah"},
        {0, 0, "-500", "-2", "0"},
        {1, 0, "1000", "1", "3x B2"},
        {1, 0, "10000", "14", "3x B20"},
        {1, 1, "37000", "53", "3x C63"},
        {1, 0, "38000", "55", "Mimo rozsah"},
        {1, 0, "1500,5", "2", "3x B6"},
        {1, 0, "100,5", "0", kNotSet},
        {0, 0, "1500,5", kNotSet, kNotSet},
    };
    for (const Case& c : cases) ExpectSizing(c);
}

// Pairs on both sides of an edge: 479 gives 1 A and B2, 480 gives 2 A and B6. "$960" is
// hexadecimal for 2400, hence 10 A.
TEST(SizeBreaker, BandEdgesAndRounding) {
    MarkGuard guard(',');
    const Case cases[] = {
        {0, 0, "1", "0", "B2"},          {0, 1, "239", "0", "C2"},
        {0, 0, "240", "1", "B2"},        {0, 0, "479", "1", "B2"},
        {0, 0, "480", "2", "B6"},        {0, 0, "959", "3", "B6"},
        {0, 0, "960", "4", "B10"},       {0, 0, "1919", "7", "B10"},
        {0, 0, "1920", "8", "B16"},      {0, 0, "3359", "13", "B16"},
        {0, 0, "4319", "17", "B20"},     {0, 0, "5519", "22", "B25"},
        {0, 0, "7199", "29", "B32"},     {0, 0, "8399", "34", "B40"},
        {0, 0, "8400", "35", "B63"},     {0, 0, "-1", "0", "0"},
        {0, 0, "$960", "10", "B16"},     {0, 0, " 2300", "9", "B16"},
        {1, 0, "2000", "3", "3x B6"},    {1, 0, "346", "0", "3x B2"},
        {1, 0, "347", "1", "3x B2"},     {1, 0, "0", "0", "0"},
        {1, 0, "-1000", "-1", "0"},      {1, 1, "1E4", "14", "3x C20"},
        {1, 0, "1039,23", "1", "3x B2"}, {1, 0, "1039,24", "2", "3x B6"},  // around 1.5 A
    };
    for (const Case& c : cases) ExpectSizing(c);
}

TEST(SizeBreaker, UnreadablePowerSetsNothing) {
    MarkGuard guard(',');
    const Case cases[] = {
        {0, 0, "", kNotSet, kNotSet},       {1, 0, "", kNotSet, kNotSet},
        {0, 0, "abc", kNotSet, kNotSet},    {1, 1, "-", kNotSet, kNotSet},
        {0, 0, "2300 ", kNotSet, kNotSet},  {1, 0, "1.5", kNotSet, kNotSet},
        {1, 0, "1E5000", kNotSet, kNotSet},
    };
    for (const Case& c : cases) ExpectSizing(c);
}

// A current beyond 32 bits is shown whole and out of range instead of wrapping into a small,
// plausible-looking breaker; beyond 64 bits nothing is shown.
TEST(SizeBreaker, HugeThreePhaseCurrentsNeverWrap) {
    MarkGuard guard(',');
    // 2E12 gives 2886751346, more than a signed 32-bit integer holds; 1E22 gives about 1.44E19,
    // past the signed 64-bit limit of about 9.22E18.
    const Case cases[] = {
        {1, 0, "2E12", "2886751346", "Mimo rozsah"},
        {1, 0, "2975640630100", "4294967297", "Mimo rozsah"},  // 2^32 + 1 A once wrapped to 1 A
        {1, 0, "-2E12", "-2886751346", "0"},
        {1, 0, "6E18", "8660254037844386", "Mimo rozsah"},
        {1, 0, "1E22", kNotSet, kNotSet},
        {1, 0, "-1E22", kNotSet, kNotSet},
    };
    for (const Case& c : cases) ExpectSizing(c);
}

// The same number is read or refused depending on the mark alone.
TEST(SizeBreaker, ThreePhaseFollowsTheDecimalMark) {
    MarkGuard guard('.');
    ExpectSizing({1, 0, "1500.5", "2", "3x B6"});
    ExpectSizing({1, 0, "1500,5", kNotSet, kNotSet});
}
