// SoftExtended held against the x87 unit and SoftQuad against the compiler's __float128,
// operation by operation. Each test compares OHMIRA_DIFF_OPERATIONS operations (the build's
// count when unset) and stops at the first difference, printing the operands and both results as
// bit patterns. The seed comes from OHMIRA_DIFF_SEED; unset or empty, a new one is drawn and
// printed.

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "X87Operands.h"
#include "core/Extended.h"
#include "core/RealDigits.h"
#include "core/SoftExtended.h"
#include "core/SoftQuad.h"

static_assert(OHMIRA_LONG_DOUBLE_IS_X87, "the reference is the x87 unit");

using ohmira::SoftExtended;
using ohmira::detail::SoftQuad;
using x87::Pattern;
using Operation = x87::OperandSource::Operation;

namespace {

#ifndef OHMIRA_DIFF_DEFAULT_OPERATIONS
#define OHMIRA_DIFF_DEFAULT_OPERATIONS 1000000
#endif

std::uint64_t RunSeed() {
    static const std::uint64_t seed = [] {
        const char* text = std::getenv("OHMIRA_DIFF_SEED");
        if (text != nullptr && *text != '\0') {
            return static_cast<std::uint64_t>(std::strtoull(text, nullptr, 10));
        }
        std::random_device device;
        const std::uint64_t drawn = (std::uint64_t{device()} << 32) ^ device();
        std::printf("OHMIRA_DIFF_SEED=%" PRIu64 " (drawn for this run)\n", drawn);
        return drawn;
    }();
    return seed;
}

long Operations() {
    const char* text = std::getenv("OHMIRA_DIFF_OPERATIONS");
    if (text != nullptr && *text != '\0') return std::strtol(text, nullptr, 10);
    return OHMIRA_DIFF_DEFAULT_OPERATIONS;
}

// Each test draws its own stream from the run's seed.
x87::OperandSource SourceFor(const char* test) {
    std::uint64_t h = RunSeed();
    for (const char* c = test; *c != '\0'; ++c)
        h = (h ^ static_cast<unsigned char>(*c)) * 0x100000001B3u;
    return x87::OperandSource(h);
}

// Times a test's loop and prints how much it compared.
class Tally {
public:
    explicit Tally(const char* what) : what_(what), start_(std::chrono::steady_clock::now()) {}
    ~Tally() {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        std::printf("%s: %ld compared in %.2f s (seed %" PRIu64 ")\n", what_, count, seconds,
                    RunSeed());
    }
    long count = 0;

private:
    const char* what_;
    std::chrono::steady_clock::time_point start_;
};

long double Hardware(const Pattern& p) {
    long double value = 0;
    std::memcpy(&value, &p.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &p.signAndExponent, 2);
    return value;
}

SoftExtended Soft(const Pattern& p) { return SoftExtended(Hardware(p)); }

std::string Text(long double value) {
    std::uint64_t m;
    std::uint16_t head;
    std::memcpy(&m, &value, 8);
    std::memcpy(&head, reinterpret_cast<const char*>(&value) + 8, 2);
    char text[24];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, head, m);
    return text;
}

std::string Text(SoftExtended value) { return Text(static_cast<long double>(value)); }
std::string Text(const Pattern& p) { return Text(Hardware(p)); }

// Both hold the x87 layout in their first ten bytes.
bool Same(long double a, SoftExtended b) { return std::memcmp(&a, &b, 10) == 0; }

// The volatile operands keep the compiler from folding or reordering the unit's work.
long double UnitAdd(long double a, long double b) {
    volatile long double x = a, y = b;
    return x + y;
}
long double UnitSub(long double a, long double b) {
    volatile long double x = a, y = b;
    return x - y;
}
long double UnitMul(long double a, long double b) {
    volatile long double x = a, y = b;
    return x * y;
}
long double UnitDiv(long double a, long double b) {
    volatile long double x = a, y = b;
    return x / y;
}
long double UnitSqrt(long double a) {
    volatile long double x = a;
    return __builtin_sqrtl(x);
}

// What a checked operation gives: the error it raises, or its result's bits.
template <typename Call>
std::string Outcome(Call call) {
    try {
        return Text(call());
    } catch (const ohmira::EOverflow&) {
        return "EOverflow";
    } catch (const ohmira::EInvalidOp&) {
        return "EInvalidOp";
    } catch (const ohmira::EZeroDivide&) {
        return "EZeroDivide";
    }
}

struct Binary {
    const char* name;
    Operation kind;
    long double (*unit)(long double, long double);
    SoftExtended (*soft)(SoftExtended, SoftExtended);
    // The core's checked forms, which must raise the same error at the same operation.
    long double (*unitChecked)(long double, long double);
    SoftExtended (*softChecked)(SoftExtended, SoftExtended);
};

void RunBinary(const Binary& op) {
    x87::OperandSource source = SourceFor(op.name);
    Tally tally(op.name);
    const long operations = Operations();
    for (long n = 0; n < operations; ++n) {
        Pattern a = source.Any();
        Pattern b = source.Partner(a, op.kind);
        if (source.OneIn(2)) std::swap(a, b);
        const long double unit = op.unit(Hardware(a), Hardware(b));
        const SoftExtended soft = op.soft(Soft(a), Soft(b));
        ++tally.count;
        if (!Same(unit, soft)) {
            FAIL() << op.name << " #" << n << ": " << Text(a) << ", " << Text(b) << ": x87 "
                   << Text(unit) << ", soft " << Text(soft);
        }
        if ((n & 15) == 0) {
            const std::string unitOutcome =
                Outcome([&] { return op.unitChecked(Hardware(a), Hardware(b)); });
            const std::string softOutcome =
                Outcome([&] { return op.softChecked(Soft(a), Soft(b)); });
            ASSERT_EQ(unitOutcome, softOutcome)
                << "checked " << op.name << " #" << n << ": " << Text(a) << ", " << Text(b);
        }
    }
}

template <typename Real>
Real Plus(Real a, Real b) {
    return a + b;
}
template <typename Real>
Real Minus(Real a, Real b) {
    return a - b;
}
template <typename Real>
Real Times(Real a, Real b) {
    return a * b;
}
template <typename Real>
Real Over(Real a, Real b) {
    return a / b;
}

}  // namespace

// The reference only holds at 64-bit precision, which every x86 runtime starts with.
TEST(X87Differential, UnitRoundsTo64Bits) {
    volatile long double one = 1.0L;
    volatile long double tiny = 0x1p-63L;
    EXPECT_NE(one + tiny, one);
}

TEST(X87Differential, Add) {
    RunBinary({"Add", Operation::Add, UnitAdd, Plus<SoftExtended>, ohmira::ext::Add<long double>,
               ohmira::ext::Add<SoftExtended>});
}

TEST(X87Differential, Subtract) {
    RunBinary({"Subtract", Operation::Add, UnitSub, Minus<SoftExtended>,
               ohmira::ext::Sub<long double>, ohmira::ext::Sub<SoftExtended>});
}

TEST(X87Differential, Multiply) {
    RunBinary({"Multiply", Operation::Multiply, UnitMul, Times<SoftExtended>,
               ohmira::ext::Mul<long double>, ohmira::ext::Mul<SoftExtended>});
}

TEST(X87Differential, Divide) {
    RunBinary({"Divide", Operation::Divide, UnitDiv, Over<SoftExtended>,
               ohmira::ext::Div<long double>, ohmira::ext::Div<SoftExtended>});
}

TEST(X87Differential, SquareRoot) {
    x87::OperandSource source = SourceFor("SquareRoot");
    Tally tally("SquareRoot");
    const long operations = Operations();
    for (long n = 0; n < operations; ++n) {
        Pattern a = source.Any();
        if (source.Below(4) != 0) a.signAndExponent &= 0x7FFF;  // mostly positive
        const long double unit = UnitSqrt(Hardware(a));
        const SoftExtended soft = ohmira::Sqrt(Soft(a));
        ++tally.count;
        if (!Same(unit, soft)) {
            FAIL() << "sqrt #" << n << ": " << Text(a) << ": x87 " << Text(unit) << ", soft "
                   << Text(soft);
        }
        if ((n & 15) == 0) {
            const std::string hw = Outcome([&] { return ohmira::ext::Sqrt(Hardware(a)); });
            const std::string sw = Outcome([&] { return ohmira::ext::Sqrt(Soft(a)); });
            ASSERT_EQ(hw, sw) << "checked sqrt #" << n << ": " << Text(a);
        }
    }
}

TEST(X87Differential, CompareAndNegate) {
    x87::OperandSource source = SourceFor("CompareAndNegate");
    Tally tally("CompareAndNegate");
    const long operations = Operations();
    for (long n = 0; n < operations; ++n) {
        const Pattern pa = source.Any();
        const Pattern pb = source.Partner(pa, Operation::Add);
        volatile long double a = Hardware(pa);
        volatile long double b = Hardware(pb);
        const SoftExtended x = Soft(pa);
        const SoftExtended y = Soft(pb);
        const int unit =
            (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
        const int soft =
            (x < y) | (x <= y) << 1 | (x > y) << 2 | (x >= y) << 3 | (x == y) << 4 | (x != y) << 5;
        tally.count += 7;
        ASSERT_EQ(unit, soft) << "compare #" << n << ": " << Text(pa) << ", " << Text(pb);
        const long double negated = -a;
        ASSERT_TRUE(Same(negated, -x)) << "negate #" << n << ": " << Text(pa);
        const bool unitClass[] = {ohmira::ext::IsNaN(a), ohmira::ext::IsInfinite(a),
                                  ohmira::ext::IsFinite(a), ohmira::ext::SignBit(a)};
        const bool softClass[] = {ohmira::ext::IsNaN(x), ohmira::ext::IsInfinite(x),
                                  ohmira::ext::IsFinite(x), ohmira::ext::SignBit(x)};
        ASSERT_EQ(0, std::memcmp(unitClass, softClass, sizeof unitClass))
            << "classify #" << n << ": " << Text(pa);
    }
}

TEST(X87Differential, IntegersInAndOut) {
    x87::OperandSource source = SourceFor("IntegersInAndOut");
    Tally tally("IntegersInAndOut");
    const long operations = Operations();
    using U128 = unsigned __int128;
    for (long n = 0; n < operations; ++n) {
        // Integers in: every width, with runs of ones and zeros.
        const U128 wide =
            (U128{source.Significand()} << 64 | source.Significand()) >> source.Below(128);
        const auto u64 = static_cast<std::uint64_t>(wide);
        const auto i64 = static_cast<std::int64_t>(u64);
        const auto u32 = static_cast<std::uint32_t>(u64);
        const auto i32 = static_cast<std::int32_t>(u32);
        const auto i128 = static_cast<__int128>(wide << source.Below(2));
        const std::pair<long double, SoftExtended> conversions[] = {
            {static_cast<long double>(wide), SoftExtended(wide)},
            {static_cast<long double>(i128), SoftExtended(i128)},
            {static_cast<long double>(u64), SoftExtended(u64)},
            {static_cast<long double>(i64), SoftExtended(i64)},
            {static_cast<long double>(u32), SoftExtended(u32)},
            {static_cast<long double>(i32), SoftExtended(i32)},
        };
        for (const auto& [unit, soft] : conversions) {
            ASSERT_TRUE(Same(unit, soft))
                << "from integer #" << n << ": x87 " << Text(unit) << ", soft " << Text(soft);
        }

        // Integers out: around every width of 64-bit integer, ties included.
        Pattern p = source.Finite(
            static_cast<unsigned>(static_cast<int>(x87::kBias) + source.Between(-3, 64)),
            source.OneIn(2));
        if (source.OneIn(8)) p = source.Any();
        const std::string unit = [&] {
            try {
                return std::to_string(ohmira::ext::RoundToInt64(Hardware(p)));
            } catch (const ohmira::EInvalidOp&) {
                return std::string("EInvalidOp");
            }
        }();
        const std::string soft = [&] {
            try {
                return std::to_string(ohmira::ext::RoundToInt64(Soft(p)));
            } catch (const ohmira::EInvalidOp&) {
                return std::string("EInvalidOp");
            }
        }();
        tally.count += 7;
        ASSERT_EQ(unit, soft) << "RoundToInt64 #" << n << ": " << Text(p);
    }
}

namespace {

// binary128 patterns: wide significands in runs, exponents anywhere and at the ends.
unsigned __int128 QuadBits(x87::OperandSource& source) {
    using U128 = unsigned __int128;
    U128 fraction = U128{source.Significand()} << 64 | source.Significand();
    if (source.OneIn(4)) {
        // One run of ones across the whole width, from the top or from the bottom.
        fraction = source.OneIn(2) ? ~U128{0} << source.Below(113) : ~U128{0} >> source.Below(128);
    }
    fraction &= (U128{1} << 112) - 1;
    int biased;
    switch (source.Below(6)) {
        case 0:
            biased = source.Between(0, 120);
            break;
        case 1:
            biased = source.Between(0x7FFE - 120, 0x7FFF);
            break;
        case 2:
            biased = source.Between(16383 - 130, 16383 + 130);
            break;
        default:
            biased = source.Between(0, 0x7FFE);
    }
    if (source.OneIn(40)) return static_cast<U128>(source.Below(2)) << 127;  // a zero
    const U128 sign = static_cast<U128>(source.Below(2)) << 127;
    return sign | static_cast<U128>(biased) << 112 | (biased == 0x7FFF ? 0 : fraction);
}

__float128 ToFloat128(unsigned __int128 bits) {
    __float128 q;
    std::memcpy(&q, &bits, 16);
    return q;
}

unsigned __int128 BitsOf128(__float128 q) {
    unsigned __int128 bits;
    std::memcpy(&bits, &q, 16);
    return bits;
}

std::string Text128(unsigned __int128 bits) {
    char text[40];
    std::snprintf(text, sizeof text, "%016" PRIX64 "%016" PRIX64,
                  static_cast<std::uint64_t>(bits >> 64), static_cast<std::uint64_t>(bits));
    return text;
}

__float128 QuadUnit(int op, __float128 a, __float128 b) {
    volatile __float128 x = a, y = b;
    return op == 0 ? x * y : (op == 1 ? x / y : x + y);
}

}  // namespace

// Multiply, divide, add of one sign, from integers and down to the x87 format.
TEST(X87Differential, QuadOperations) {
    x87::OperandSource source = SourceFor("QuadOperations");
    Tally tally("QuadOperations");
    const long operations = Operations() / 4;
    using U128 = unsigned __int128;
    for (long n = 0; n < operations; ++n) {
        const U128 a = QuadBits(source);
        U128 b = QuadBits(source);
        if (source.OneIn(4)) {  // exponents close, for cancellation-free sums and near ties
            b = (b & ~(U128{0x7FFF} << 112)) | (a & (U128{0x7FFF} << 112));
        }
        const int op = static_cast<int>(source.Below(3));
        if (op == 2) b = (b & ~(U128{1} << 127)) | (a & (U128{1} << 127));  // one sign
        if (op != 2 && source.OneIn(3)) {
            // A product or quotient at the bottom of the range (subnormal) or at the top.
            const int ea = static_cast<int>((a >> 112) & 0x7FFF);
            const int target =
                source.OneIn(2) ? source.Between(-115, 3) : source.Between(0x7FFE - 2, 0x7FFF + 1);
            const int eb = op == 0 ? target - ea + 16383 : ea - target + 16383;
            if (eb >= 0 && eb < 0x7FFF) {
                b = (b & ~(U128{0x7FFF} << 112)) | static_cast<U128>(eb) << 112;
            }
        }
        const U128 unit = BitsOf128(QuadUnit(op, ToFloat128(a), ToFloat128(b)));
        const SoftQuad x = SoftQuad::FromBits(a), y = SoftQuad::FromBits(b);
        const U128 soft =
            (op == 0 ? x * y : (op == 1 ? x / y : SoftQuad::AddSameSign(x, y))).Bits();
        // A NaN result comes from inf x 0 and the like, which the scaling never meets.
        const bool nan = ((unit >> 112) & 0x7FFF) == 0x7FFF && (unit & ((U128{1} << 112) - 1)) != 0;
        if (!nan) {
            ASSERT_EQ(Text128(unit), Text128(soft))
                << "quad op " << op << " #" << n << ": " << Text128(a) << ", " << Text128(b);
        }

        const volatile __float128 q = ToFloat128(a);
        const long double narrowed = static_cast<long double>(q);
        ASSERT_TRUE(Same(narrowed, SoftQuad::FromBits(a).ToExtended()))
            << "to x87 #" << n << ": " << Text128(a) << ": x87 " << Text(narrowed) << ", soft "
            << Text(SoftQuad::FromBits(a).ToExtended());

        const U128 integer =
            (U128{source.Significand()} << 64 | source.Significand()) >> source.Below(128);
        const volatile U128 in = integer;
        ASSERT_EQ(Text128(BitsOf128(static_cast<__float128>(in))),
                  Text128(SoftQuad::FromInteger(integer).Bits()))
            << "from integer #" << n << ": " << Text128(integer);
        tally.count += 3;
    }
}

// The powers of ten ParseReal scales by, squared and multiplied up exactly as it does.
TEST(X87Differential, QuadPowersOfTen) {
    Tally tally("QuadPowersOfTen");
    for (long long exponent = 0; exponent <= 5000; ++exponent) {
        __float128 r = 1, base = 10;
        SoftQuad sr = SoftQuad::FromInteger(1), sb = SoftQuad::FromInteger(10);
        for (long long e = exponent; e > 0;) {
            if ((e & 1) != 0) {
                r *= base;
                sr = sr * sb;
            }
            e >>= 1;
            if (e > 0) {
                base *= base;
                sb = sb * sb;
            }
            ++tally.count;
        }
        ASSERT_EQ(Text128(BitsOf128(r)), Text128(sr.Bits())) << "10^" << exponent;
        ASSERT_TRUE(Same(static_cast<long double>(r), sr.ToExtended())) << "10^" << exponent;
    }
}

namespace {

// The 18 digits of the standard library's exact conversion.
ohmira::detail::Decimal18 LibraryDigits(long double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17).ptr;
    std::uint64_t digits = static_cast<std::uint64_t>(buffer[0] - '0');
    const char* c = buffer + 2;
    for (; c < end && *c != 'e'; ++c) digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    int exponent = 0;
    std::from_chars(c + (c[1] == '+' ? 2 : 1), end, exponent);
    return {digits, exponent - 17};
}

}  // namespace

// Our exact digits against the standard library's, at every exponent.
TEST(X87Differential, ExactDigits) {
    x87::OperandSource source = SourceFor("ExactDigits");
    Tally tally("ExactDigits");
    const long operations = Operations() / 100;
    for (long n = 0; n < operations; ++n) {
        Pattern p = source.Finite(source.Exponent(), false);
        if (p.significand == 0) p.significand = 1;
        const long double value = Hardware(p);
        const ohmira::detail::Decimal18 library = LibraryDigits(value);
        const int e2 = static_cast<int>(p.Biased() == 0 ? 1 : p.Biased()) - 16383 - 63;
        const ohmira::detail::Decimal18 ours = ohmira::detail::ExactDecimal18(p.significand, e2);
        ++tally.count;
        ASSERT_TRUE(library.digits == ours.digits && library.exponent == ours.exponent)
            << Text(p) << ": library " << library.digits << "E" << library.exponent << ", ours "
            << ours.digits << "E" << ours.exponent;
    }
}
