// The software extended real on its own, on the cases where the x87 unit's rules show: ties,
// gradual underflow, overflow, signed zeros, NaNs and encodings the unit rejects. Expected values
// are the unit's; these run on every build, the x87 differential test only where the unit is.

#include "core/SoftExtended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "core/Exceptions.h"
#include "core/Extended.h"
#include "core/SoftQuad.h"

using ohmira::SoftExtended;

namespace {

struct Bits {
    unsigned signAndExponent;
    std::uint64_t significand;
};

SoftExtended Soft(Bits b) {
    return SoftExtended::FromFields((b.signAndExponent & 0x8000u) != 0, b.signAndExponent & 0x7FFFu,
                                    b.significand);
}

std::string Text(SoftExtended x) {
    char text[24];
    std::snprintf(text, sizeof text, "%04X:%016llX",
                  (x.Negative() ? 0x8000u : 0u) | x.BiasedExponent(),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

std::string Text(Bits b) { return Text(Soft(b)); }

}  // namespace

TEST(SoftExtended, ArithmeticAsTheUnitRoundsIt) {
    const struct {
        char op;
        Bits a, b, result;
    } cases[] = {
        {'+',
         {0x3FFF, 0x8000000000000000},
         {0x3FBF, 0x8000000000000001},
         {0x3FFF, 0x8000000000000001}},  // 1 + (2^-64 + 2^-127): no double rounding
        {'+',
         {0x3FFF, 0x8000000000000000},
         {0x3FBF, 0x8000000000000000},
         {0x3FFF, 0x8000000000000000}},  // 1 + 2^-64: a tie stays at the even 1
        {'+',
         {0x3FFF, 0x8000000000000001},
         {0x3FBF, 0x8000000000000000},
         {0x3FFF, 0x8000000000000002}},  // a tie goes up to the even neighbour
        {'-',
         {0x3FFF, 0x8000000000000000},
         {0x3FBE, 0xFFFFFFFFFFFFFFFF},
         {0x3FFE, 0xFFFFFFFFFFFFFFFF}},  // 1 - just under 2^-64: the borrow
        {'-',
         {0x4000, 0xC90FDAA22168C235},
         {0x4000, 0xC90FDAA22168C235},
         {0x0000, 0x0000000000000000}},  // x - x is +0
        {'+',
         {0x8000, 0x0000000000000000},
         {0x8000, 0x0000000000000000},
         {0x8000, 0x0000000000000000}},  // -0 + -0 is -0
        {'+',
         {0x8000, 0x0000000000000000},
         {0x0000, 0x0000000000000000},
         {0x0000, 0x0000000000000000}},  // -0 + +0 is +0
        {'+',
         {0x0000, 0x4000000000000000},
         {0x0000, 0x4000000000000000},
         {0x0001, 0x8000000000000000}},  // two subnormals make the smallest normal
        {'-',
         {0x0001, 0x8000000000000000},
         {0x0000, 0x0000000000000001},
         {0x0000, 0x7FFFFFFFFFFFFFFF}},  // the smallest normal less the smallest subnormal
        {'+',
         {0x7FFE, 0xFFFFFFFFFFFFFFFF},
         {0x7FBE, 0x8000000000000000},
         {0x7FFF, 0x8000000000000000}},  // the largest finite and half its last place overflow
        {'+',
         {0x7FFE, 0xFFFFFFFFFFFFFFFF},
         {0x7FBD, 0xFFFFFFFFFFFFFFFF},
         {0x7FFE, 0xFFFFFFFFFFFFFFFF}},  // and just under that half do not
        {'-',
         {0x7FFF, 0x8000000000000000},
         {0x7FFF, 0x8000000000000000},
         {0xFFFF, 0xC000000000000000}},  // inf - inf is the default NaN
        {'+',
         {0x7FFF, 0xC000000000000001},
         {0xFFFF, 0x8000000000000005},
         {0x7FFF, 0xC000000000000001}},  // a quiet NaN over a signalling one
        {'+',
         {0x7FFF, 0x8000000000000003},
         {0xFFFF, 0x8000000000000005},
         {0xFFFF, 0xC000000000000005}},  // of two signalling NaNs the larger, quieted
        {'+',
         {0xFFFF, 0xC000000000000007},
         {0x7FFF, 0xC000000000000007},
         {0x7FFF, 0xC000000000000007}},  // equal NaNs: the positive one
        {'-',
         {0xFFFF, 0xC000000000000007},
         {0x7FFF, 0xC000000000000007},
         {0x7FFF, 0xC000000000000007}},  // subtraction keeps the NaN's sign
        {'+',
         {0x3FFF, 0x4000000000000000},
         {0x3FFF, 0x8000000000000000},
         {0xFFFF, 0xC000000000000000}},  // an unnormal is invalid
        {'+',
         {0x7FFF, 0x0000000000001234},
         {0x7FFF, 0xC000000000000001},
         {0xFFFF, 0xC000000000000000}},  // a pseudo-NaN is invalid even beside a NaN
        {'+',
         {0x0000, 0x8000000000000000},
         {0x0000, 0x0000000000000000},
         {0x0001, 0x8000000000000000}},  // a pseudo-denormal reads as the smallest normal
        {'*',
         {0x0000, 0x0000000000000001},
         {0x3FFE, 0x8000000000000000},
         {0x0000, 0x0000000000000000}},  // half the smallest subnormal: a tie to +0
        {'*',
         {0x0000, 0x0000000000000001},
         {0x3FFE, 0xC000000000000000},
         {0x0000, 0x0000000000000001}},  // three quarters of it round up to it
        {'*',
         {0x8000, 0x0000000000000001},
         {0x3FFE, 0x8000000000000000},
         {0x8000, 0x0000000000000000}},  // an underflow to zero keeps the sign
        {'*',
         {0x0001, 0x8000000000000000},
         {0x3FFE, 0xFFFFFFFFFFFFFFFF},
         {0x0001, 0x8000000000000000}},  // just under the smallest normal rounds up to it
        {'*',
         {0x0001, 0x8000000000000000},
         {0x3FFE, 0xFFFFFFFFFFFFFFFC},
         {0x0000, 0x7FFFFFFFFFFFFFFE}},  // a subnormal result rounded at its own last place
        {'*',
         {0x7FFE, 0xFFFFFFFFFFFFFFFF},
         {0x4000, 0x8000000000000000},
         {0x7FFF, 0x8000000000000000}},  // overflow
        {'*',
         {0x7FFF, 0x8000000000000000},
         {0x8000, 0x0000000000000000},
         {0xFFFF, 0xC000000000000000}},  // inf x -0 is the default NaN
        {'*',
         {0x3FFF, 0xFFFFFFFFFFFFFFFF},
         {0x3FFF, 0xFFFFFFFFFFFFFFFF},
         {0x4000, 0xFFFFFFFFFFFFFFFE}},  // the widest product
        {'*',
         {0x3FFF, 0x8000000000000001},
         {0x3FFF, 0xC000000000000000},
         {0x3FFF, 0xC000000000000002}},  // a product of 65 bits ties and goes to the even
        {'/',
         {0x3FFF, 0x8000000000000000},
         {0x4000, 0xC000000000000000},
         {0x3FFD, 0xAAAAAAAAAAAAAAAB}},  // 1 / 3
        {'/',
         {0x3FFF, 0x8000000000000000},
         {0x7FFE, 0xFFFFFFFFFFFFFFFF},
         {0x0000, 0x2000000000000000}},  // 1 / the largest finite is subnormal
        {'/',
         {0xBFFF, 0x8000000000000000},
         {0x0000, 0x0000000000000000},
         {0xFFFF, 0x8000000000000000}},  // -1 / +0 is -inf
        {'/',
         {0x0000, 0x0000000000000000},
         {0x8000, 0x0000000000000000},
         {0xFFFF, 0xC000000000000000}},  // 0 / 0 is the default NaN
        {'/',
         {0x7FFF, 0x8000000000000000},
         {0x7FFF, 0x8000000000000000},
         {0xFFFF, 0xC000000000000000}},  // inf / inf too
        {'/',
         {0x3FFF, 0xFFFFFFFFFFFFFFFF},
         {0x3FFF, 0x8000000000000001},
         {0x3FFF, 0xFFFFFFFFFFFFFFFD}},  // a quotient just under two
    };
    for (const auto& c : cases) {
        const SoftExtended a = Soft(c.a), b = Soft(c.b);
        const SoftExtended r = c.op == '+'   ? a + b
                               : c.op == '-' ? a - b
                               : c.op == '*' ? a * b
                                             : a / b;
        EXPECT_EQ(Text(r), Text(c.result)) << Text(c.a) << " " << c.op << " " << Text(c.b);
    }
}

TEST(SoftExtended, SquareRoot) {
    const struct {
        Bits a, result;
    } cases[] = {
        {{0x4000, 0x8000000000000000}, {0x3FFF, 0xB504F333F9DE6484}},  // sqrt(2)
        {{0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}},  // sqrt(-0) is -0
        {{0xBFFF, 0x8000000000000000},
         {0xFFFF, 0xC000000000000000}},  // sqrt(-1) is the default NaN
        {{0x0000, 0x0000000000000001}, {0x1FE0, 0xB504F333F9DE6484}},  // the smallest subnormal
        {{0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x5FFE, 0xFFFFFFFFFFFFFFFF}},  // the largest finite
        {{0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0xB504F333F9DE6484}},  // just under 2
        {{0x7FFF, 0x8000000000000001},
         {0x7FFF, 0xC000000000000001}},  // a signalling NaN comes out quiet
        {{0xFFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}},  // -inf
        {{0x4001, 0x4000000000000000}, {0xFFFF, 0xC000000000000000}},  // an unnormal
    };
    for (const auto& c : cases) EXPECT_EQ(Text(Sqrt(Soft(c.a))), Text(c.result)) << Text(c.a);
}

TEST(SoftExtended, ComparesAsTheUnitDoes) {
    const Bits zero{0x0000, 0}, negativeZero{0x8000, 0}, one{0x3FFF, 0x8000000000000000},
        minusOne{0xBFFF, 0x8000000000000000}, smallestNormal{0x0001, 0x8000000000000000},
        pseudoDenormal{0x0000, 0x8000000000000000}, infinity{0x7FFF, 0x8000000000000000},
        minusInfinity{0xFFFF, 0x8000000000000000}, nan{0x7FFF, 0xC000000000000000},
        unnormal{0x3FFF, 0x4000000000000000}, subnormal{0x0000, 0x0000000000000001},
        largest{0x7FFE, 0xFFFFFFFFFFFFFFFF};
    // Each case: a < b, a == b, or unordered (neither, and a != b).
    enum Order { Less, Equal, Unordered };
    const struct {
        Bits a, b;
        Order order;
    } cases[] = {
        {negativeZero, zero, Equal},
        {zero, subnormal, Less},
        {minusOne, negativeZero, Less},
        {pseudoDenormal, smallestNormal, Equal},
        {subnormal, pseudoDenormal, Less},
        {largest, infinity, Less},
        {minusInfinity, minusOne, Less},
        {nan, nan, Unordered},
        {nan, one, Unordered},
        {unnormal, unnormal, Unordered},
        {unnormal, one, Unordered},
        {one, one, Equal},
    };
    for (const auto& c : cases) {
        const SoftExtended a = Soft(c.a), b = Soft(c.b);
        const std::string what = Text(c.a) + " vs " + Text(c.b);
        EXPECT_EQ(a < b, c.order == Less) << what;
        EXPECT_EQ(b > a, c.order == Less) << what;
        EXPECT_EQ(a <= b, c.order != Unordered) << what;
        EXPECT_EQ(b >= a, c.order != Unordered) << what;
        EXPECT_EQ(a == b, c.order == Equal) << what;
        EXPECT_EQ(a != b, c.order != Equal) << what;
        EXPECT_FALSE(b < a) << what;
    }
}

TEST(SoftExtended, IntegersInExactlyOrRoundedBeyond64Bits) {
    using ohmira::U128;
    const struct {
        SoftExtended value;
        Bits bits;
    } cases[] = {
        {SoftExtended(0), {0x0000, 0}},
        {SoftExtended(-1), {0xBFFF, 0x8000000000000000}},
        {SoftExtended(std::numeric_limits<std::int32_t>::min()), {0xC01E, 0x8000000000000000}},
        {SoftExtended(std::numeric_limits<std::uint32_t>::max()), {0x401E, 0xFFFFFFFF00000000}},
        {SoftExtended(std::numeric_limits<std::int64_t>::min()), {0xC03E, 0x8000000000000000}},
        {SoftExtended(std::numeric_limits<std::uint64_t>::max()), {0x403E, 0xFFFFFFFFFFFFFFFF}},
        {SoftExtended((U128{1} << 64) + 1), {0x403F, 0x8000000000000000}},  // a tie, to even
        {SoftExtended((U128{1} << 64) + 3), {0x403F, 0x8000000000000002}},  // a tie, up to even
        {SoftExtended(~U128{0}), {0x407F, 0x8000000000000000}},             // rounds up a binade
#if OHMIRA_U128_IS_BUILTIN
        {SoftExtended(-static_cast<__int128>((U128{1} << 70) + 65)), {0xC045, 0x8000000000000001}},
#endif
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.value), Text(c.bits));
}

TEST(SoftExtended, RoundToInt64TiesToEvenAndRejectsWhatNoInt64Holds) {
    constexpr std::int64_t kInvalid = 0x7EADBEEF;  // stands for EInvalidOp
    const struct {
        Bits value;
        std::int64_t result;
    } cases[] = {
        {{0x4000, 0xA000000000000000}, 2},         // 2.5
        {{0x4000, 0xE000000000000000}, 4},         // 3.5
        {{0xC000, 0xA000000000000000}, -2},        // -2.5
        {{0x3FFE, 0x8000000000000000}, 0},         // 0.5
        {{0x3FFE, 0x8000000000000001}, 1},         // just over 0.5
        {{0xBFFD, 0xFFFFFFFFFFFFFFFF}, 0},         // just under -0.5
        {{0x0000, 0x0000000000000001}, 0},         // the smallest subnormal
        {{0x8000, 0}, 0},                          // -0
        {{0x403D, 0xFFFFFFFFFFFFFFFF}, kInvalid},  // 2^63 - 1/2 goes to 2^63
        {{0xC03D, 0xFFFFFFFFFFFFFFFF}, std::numeric_limits<std::int64_t>::min()},
        {{0xC03E, 0x8000000000000000}, std::numeric_limits<std::int64_t>::min()},  // -2^63
        {{0x403E, 0x8000000000000000}, kInvalid},                                  // 2^63
        {{0x403D, 0xFFFFFFFFFFFFFFFE}, std::numeric_limits<std::int64_t>::max()},
        {{0x7FFF, 0xC000000000000000}, kInvalid},  // NaN
        {{0xFFFF, 0x8000000000000000}, kInvalid},  // -inf
        {{0x3FFF, 0x4000000000000000}, kInvalid},  // an unnormal
    };
    for (const auto& c : cases) {
        std::int64_t result;
        try {
            result = ohmira::ext::RoundToInt64(Soft(c.value));
        } catch (const ohmira::EInvalidOp&) {
            result = kInvalid;
        }
        EXPECT_EQ(result, c.result) << Text(c.value);
    }
}

// The checks of the core raise the error of the operation that failed, in the soft type too.
TEST(SoftExtended, CheckedOperationsRaiseTheUnitsFaults) {
    namespace ext = ohmira::ext;
    const SoftExtended one(1), zero(0), largest = Soft({0x7FFE, 0xFFFFFFFFFFFFFFFF}),
                                        infinity = Soft({0x7FFF, 0x8000000000000000});
    const auto fault = [](auto call) -> std::string {
        try {
            call();
        } catch (const ohmira::EOverflow&) {
            return "EOverflow";
        } catch (const ohmira::EInvalidOp&) {
            return "EInvalidOp";
        } catch (const ohmira::EZeroDivide&) {
            return "EZeroDivide";
        }
        return "none";
    };
    EXPECT_EQ(fault([&] { ext::Mul(largest, largest); }), "EOverflow");
    EXPECT_EQ(fault([&] { ext::Add(largest, largest); }), "EOverflow");
    EXPECT_EQ(fault([&] { ext::Add(infinity, one); }), "none");  // not an overflow: inf came in
    EXPECT_EQ(fault([&] { ext::Sub(infinity, infinity); }), "EInvalidOp");
    EXPECT_EQ(fault([&] { ext::Div(one, zero); }), "EZeroDivide");
    EXPECT_EQ(fault([&] { ext::Div(-one, -zero); }), "EZeroDivide");
    EXPECT_EQ(fault([&] { ext::Div(zero, zero); }), "EInvalidOp");
    EXPECT_EQ(fault([&] { ext::Sqrt(-one); }), "EInvalidOp");
    EXPECT_EQ(fault([&] { ext::Sqrt(-zero); }), "none");
    EXPECT_EQ(fault([&] { ext::Mul(Soft({0x0000, 1}), Soft({0x0000, 1})); }), "none");  // underflow
}

// The binary128 scaling of ParseReal rounds to 113 bits once, then to 64: the double rounding
// that must be reproduced, not repaired.
TEST(SoftQuad, RoundsTwiceAsTheScalingDoes) {
    using ohmira::detail::SoftQuad;
    using ohmira::U128;
    // 1 + 2^-64 + 2^-127 rounds in binary128 to the tie 1 + 2^-64, then to 1.
    const U128 integer = (U128{1} << 127) + (U128{1} << 63) + 1;
    const SoftQuad q = SoftQuad::FromInteger(integer);
    EXPECT_EQ(Text(q.ToExtended()), Text(Bits{0x407E, 0x8000000000000000}));
    EXPECT_EQ(Text(SoftExtended(integer)), Text(Bits{0x407E, 0x8000000000000001}));
    // 10^27 x 10^27 in binary128, then narrowed: 10^54.
    const SoftQuad p =
        SoftQuad::FromInteger(1000000000000000000u) * SoftQuad::FromInteger(1000000000u);
    EXPECT_EQ(Text((p * p).ToExtended()), Text(Bits{0x40B2, 0xA70C3C40A64E6C52}));
}
