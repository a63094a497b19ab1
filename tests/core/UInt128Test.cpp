/*
 * Checks UInt128 first against fixed results, then, where the compiler has unsigned __int128,
 * against that type on some two thousand pairs of operands. Values cross between the two types as
 * 64-bit halves, so that comparison does not lean on UInt128's own ==. Decimal gives the digits
 * for the first part and for the second part's messages.
 */
#include "core/UInt128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ohmira {
namespace {

// The digits of a value, for messages and for checks where no built-in type exists.
std::string Decimal(UInt128 x) {
    if (!x) return "0";
    std::string digits;
    // The remainder gives the lowest digit first, so each goes in at the front; even a failure
    // message needs UInt128's / and %.
    for (; x; x /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(x % 10)));
    return digits;
}

TEST(UInt128, WorkedExamples) {
    const UInt128 two64 = UInt128{1} << 64;
    EXPECT_EQ(Decimal(two64), "18446744073709551616");
    EXPECT_EQ(Decimal(two64 - 1), "18446744073709551615");
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1, so the carries into the high half must be right.
    EXPECT_EQ(Decimal(UInt128{~0ull} * ~0ull), "340282366920938463426481119284349108225");
    EXPECT_EQ(Decimal(((UInt128{1} << 100) + 7) / 10), "126765060022822940149670320538");
    EXPECT_EQ(static_cast<int>(((UInt128{1} << 100) + 7) % 10), 3);
    EXPECT_EQ(Decimal(~UInt128{0}), "340282366920938463463374607431768211455");
    EXPECT_EQ(UInt128{-1}, ~UInt128{0});  // a negative one converts modulo 2^128
    EXPECT_EQ(static_cast<std::uint64_t>(two64 + 5), 5u);
    EXPECT_EQ((two64 >> 64), UInt128{1});
    EXPECT_EQ((two64 << 64), UInt128{0});
    EXPECT_TRUE(UInt128{1} < two64 && two64 > ~0ull && !(two64 < two64));
}

#if defined(__SIZEOF_INT128__)
// Where the compiler has its own, every operation gives its bits, on edges and random values of
// every width.
TEST(UInt128, AgreesWithTheCompilersOwn) {
    using Builtin = unsigned __int128;
    const auto own = [](Builtin x) {
        return UInt128::FromHalves(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x));
    };
    const auto same = [](UInt128 a, Builtin b) {
        return a.High() == static_cast<std::uint64_t>(b >> 64) &&
               a.Low() == static_cast<std::uint64_t>(b);
    };
    std::vector<Builtin> values = {0, 1, 2, 3, 9, 10, 0xFFFFFFFFu, 0x100000000u, ~0ull,
                                   Builtin{1} << 64, (Builtin{1} << 64) + 1, Builtin{1} << 127,
                                   ~Builtin{0}, ~Builtin{0} - 1, Builtin{10000000000000000000u} * 10};
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 2000; ++i) {
        const Builtin wide = (Builtin{random()} << 64) | random();
        // The shift is 0 to 127, leaving 128 down to 1 of the drawn bits; a shift of 128 would be
        // undefined for the built-in type.
        values.push_back(wide >> (random() % 128));  // every width
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Builtin a = values[i];
        // 2015 values and a step of 7 share no factor, so each entry is b exactly once; index 0
        // takes index 3, and index 1007 meets itself, which gives an equal pair.
        const Builtin b = values[(i * 7 + 3) % values.size()];
        const UInt128 x = own(a), y = own(b);
        const std::string what = Decimal(x) + " and " + Decimal(y);
        EXPECT_TRUE(same(x + y, a + b)) << what;
        EXPECT_TRUE(same(x - y, a - b)) << what;
        EXPECT_TRUE(same(x * y, a * b)) << what;
        EXPECT_TRUE(same(x & y, a & b) && same(x | y, a | b) && same(x ^ y, a ^ b)) << what;
        EXPECT_EQ(x < y, a < b) << what;
        EXPECT_EQ(x == y, a == b) << what;
        if (b != 0) {
            EXPECT_TRUE(same(x / y, a / b)) << what;
            EXPECT_TRUE(same(x % y, a % b)) << what;
        }
        // From 1 to 1000: never a zero divisor, and a short one even where b is wide.
        const std::uint64_t small = static_cast<std::uint64_t>(b) % 1000 + 1;
        EXPECT_TRUE(same(x / small, a / small) && same(x % small, a % small)) << what;
        const int shift = static_cast<int>(static_cast<std::uint64_t>(b) % 128);
        EXPECT_TRUE(same(x << shift, a << shift) && same(x >> shift, a >> shift))
            << what << " by " << shift;
        // Both factors are cut to 64 bits, so the full product fits in 128 and nothing wraps.
        EXPECT_TRUE(same(UInt128{static_cast<std::uint64_t>(a)} * static_cast<std::uint64_t>(b),
                         Builtin{static_cast<std::uint64_t>(a)} * static_cast<std::uint64_t>(b)))
            << what;
    }
}
#endif

}  // namespace
}  // namespace ohmira
