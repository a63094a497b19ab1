#pragma once

// The x87 80-bit extended real in software, for processors whose long double is another format.
// Same layout as the unit's (a sign, a 15-bit biased exponent, a 64-bit significand with an
// explicit integer bit) and the same results at 64-bit precision, rounding to nearest with ties
// to even: gradual underflow, signed zeros, infinities, and NaNs chosen and quieted as the unit
// does (on two NaNs the larger significand wins, and on equal ones the positive). Encodings the
// unit does not support (an unnormal, a pseudo-infinity or pseudo-NaN) give its default NaN;
// a pseudo-denormal is read as the value it stands for.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "UInt128.h"

namespace ohmira {

class SoftExtended;

namespace soft {

using U128 = ::ohmira::U128;

inline constexpr int kBias = 16383;
inline constexpr unsigned kMaxBiased = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

constexpr int LeadingZeros64(std::uint64_t x) { return x == 0 ? 64 : __builtin_clzll(x); }

constexpr int LeadingZeros128(U128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? LeadingZeros64(high) : 64 + LeadingZeros64(static_cast<std::uint64_t>(x));
}

// Shifts right and keeps whether anything nonzero fell off in bit 0, so rounding stays exact.
constexpr U128 ShiftRightJam(U128 x, int shift) {
    if (shift <= 0) return x;
    if (shift >= 128) return x != 0 ? 1 : 0;
    const U128 lost = x & ((U128{1} << shift) - 1);
    return (x >> shift) | (lost != 0 ? 1 : 0);
}

enum class Kind { Zero, Finite, Infinite, NaN, Unsupported };

// A value taken apart; a finite one is significand x 2^exponent with bit 63 of the significand
// set (denormals are normalized here).
struct Unpacked {
    Kind kind;
    bool negative;
    int exponent;
    std::uint64_t significand;
};

}  // namespace soft

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0

    static constexpr SoftExtended FromFields(bool negative, unsigned biased,
                                             std::uint64_t significand) {
        SoftExtended x;
        x.significand_ = significand;
        x.signExponent_ =
            static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biased & 0x7FFFu));
        return x;
    }

    constexpr bool Negative() const { return (signExponent_ & 0x8000u) != 0; }
    constexpr unsigned BiasedExponent() const { return signExponent_ & 0x7FFFu; }
    constexpr std::uint64_t Significand() const { return significand_; }

    // Exact for every integer of 64 bits or fewer.
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    constexpr explicit SoftExtended(T value) {
        if constexpr (std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(value);
            const auto magnitude =
                wide < 0 ? 0 - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide);
            *this = FromMagnitude(wide < 0, magnitude);
        } else {
            *this = FromMagnitude(false, static_cast<std::uint64_t>(value));
        }
    }

    // Rounded to nearest beyond 64 bits.
    constexpr explicit SoftExtended(U128 value) { *this = FromWide(false, value); }
#if OHMIRA_U128_IS_BUILTIN
    constexpr explicit SoftExtended(__int128 value) {
        const auto bits = static_cast<soft::U128>(value);
        *this = value < 0 ? FromWide(true, 0 - bits) : FromWide(false, bits);
    }
#endif

#if (defined(__i386__) || defined(__x86_64__)) && LDBL_MANT_DIG == 64
    // Both are the x87 format, so these copy bits and never round.
    explicit SoftExtended(long double value) {
        std::memcpy(&significand_, &value, 8);
        std::memcpy(&signExponent_, reinterpret_cast<const char*>(&value) + 8, 2);
    }
    explicit operator long double() const {
        long double value = 0;
        std::memcpy(&value, &significand_, 8);
        std::memcpy(reinterpret_cast<char*>(&value) + 8, &signExponent_, 2);
        return value;
    }
#endif

    constexpr soft::Unpacked Unpack() const {
        const unsigned biased = BiasedExponent();
        const bool negative = Negative();
        const std::uint64_t m = significand_;
        if (biased == soft::kMaxBiased) {
            if ((m & soft::kIntegerBit) == 0) return {soft::Kind::Unsupported, negative, 0, m};
            if (m == soft::kIntegerBit) return {soft::Kind::Infinite, negative, 0, m};
            return {soft::Kind::NaN, negative, 0, m};
        }
        if (biased == 0) {
            if (m == 0) return {soft::Kind::Zero, negative, 0, 0};
            // A denormal, or a pseudo-denormal: both have the exponent of biased 1.
            const int shift = soft::LeadingZeros64(m);
            return {soft::Kind::Finite, negative, 1 - soft::kBias - 63 - shift, m << shift};
        }
        if ((m & soft::kIntegerBit) == 0) return {soft::Kind::Unsupported, negative, 0, m};
        return {soft::Kind::Finite, negative, static_cast<int>(biased) - soft::kBias - 63, m};
    }

    // The unit's default NaN ("real indefinite"), the result of every invalid operation.
    static constexpr SoftExtended DefaultNaN() {
        return FromFields(true, soft::kMaxBiased, soft::kIntegerBit | soft::kQuietBit);
    }

    static constexpr SoftExtended Infinity(bool negative) {
        return FromFields(negative, soft::kMaxBiased, soft::kIntegerBit);
    }

    static constexpr SoftExtended Zero(bool negative) { return FromFields(negative, 0, 0); }

    // significand x 2^(exponent - 127), rounded to 64 bits: the significand's top bit is bit 127,
    // and bit 0 holds whether anything below it was lost.
    static constexpr SoftExtended Round(bool negative, int exponent, soft::U128 significand) {
        int biased = exponent + soft::kBias;
        if (biased <= 0) {
            significand = soft::ShiftRightJam(significand, 1 - biased);
            biased = 0;
        }
        auto high = static_cast<std::uint64_t>(significand >> 64);
        const auto low = static_cast<std::uint64_t>(significand);
        if (low > soft::kIntegerBit || (low == soft::kIntegerBit && (high & 1) != 0)) {
            if (++high == 0) {
                high = soft::kIntegerBit;
                ++biased;
            } else if (biased == 0 && high == soft::kIntegerBit) {
                biased = 1;  // a denormal rounded up to the smallest normal
            }
        }
        if (biased >= static_cast<int>(soft::kMaxBiased)) return Infinity(negative);
        return FromFields(negative, static_cast<unsigned>(biased), high);
    }

private:
    static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return Zero(negative);
        const int shift = soft::LeadingZeros64(magnitude);
        return FromFields(negative, static_cast<unsigned>(soft::kBias + 63 - shift),
                          magnitude << shift);
    }

    static constexpr SoftExtended FromWide(bool negative, soft::U128 magnitude) {
        if ((magnitude >> 64) == 0) {
            return FromMagnitude(negative, static_cast<std::uint64_t>(magnitude));
        }
        const int shift = soft::LeadingZeros128(magnitude);
        return Round(negative, 127 - shift, magnitude << shift);
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

namespace soft {

constexpr SoftExtended Quieted(const Unpacked& nan) {
    return SoftExtended::FromFields(nan.negative, kMaxBiased, nan.significand | kQuietBit);
}

// The NaN an operation on two operands gives when at least one is a NaN or unsupported.
constexpr SoftExtended PickNaN(const Unpacked& a, const Unpacked& b) {
    if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported) {
        return SoftExtended::DefaultNaN();
    }
    if (a.kind != Kind::NaN) return Quieted(b);
    if (b.kind != Kind::NaN) return Quieted(a);
    if (a.significand != b.significand) return Quieted(a.significand > b.significand ? a : b);
    return Quieted(a.negative ? b : a);
}

constexpr bool IsNaNOrUnsupported(const Unpacked& x) {
    return x.kind == Kind::NaN || x.kind == Kind::Unsupported;
}

// The canonical encoding of a finite nonzero unpacked value, which is exact.
constexpr SoftExtended Repacked(const Unpacked& x) {
    return SoftExtended::Round(x.negative, x.exponent + 63, U128{x.significand} << 64);
}

constexpr SoftExtended AddUnpacked(Unpacked a, Unpacked b) {
    if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) return PickNaN(a, b);
    if (a.kind == Kind::Infinite) {
        if (b.kind == Kind::Infinite && a.negative != b.negative) {
            return SoftExtended::DefaultNaN();
        }
        return SoftExtended::Infinity(a.negative);
    }
    if (b.kind == Kind::Infinite) return SoftExtended::Infinity(b.negative);
    if (a.kind == Kind::Zero && b.kind == Kind::Zero) {
        return SoftExtended::Zero(a.negative && b.negative);
    }
    if (a.kind == Kind::Zero) return Repacked(b);
    if (b.kind == Kind::Zero) return Repacked(a);

    // a becomes the operand of the larger magnitude.
    if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand)) {
        const Unpacked t = a;
        a = b;
        b = t;
    }
    // Bit 127 is left free for the carry of a sum.
    const U128 big = U128{a.significand} << 63;
    const U128 small = ShiftRightJam(U128{b.significand} << 63, a.exponent - b.exponent);
    const U128 sum = a.negative == b.negative ? big + small : big - small;
    if (sum == 0) return SoftExtended::Zero(false);  // x - x is +0 when rounding to nearest
    const int shift = LeadingZeros128(sum);
    return SoftExtended::Round(a.negative, a.exponent + 64 - shift, sum << shift);
}

constexpr Unpacked Negated(Unpacked x) {
    x.negative = !x.negative;
    return x;
}

}  // namespace soft

constexpr SoftExtended operator-(SoftExtended x) {
    return SoftExtended::FromFields(!x.Negative(), x.BiasedExponent(), x.Significand());
}

constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return soft::AddUnpacked(a.Unpack(), b.Unpack());
}

constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
    // A NaN keeps its sign: the unit subtracts, it does not add the negated operand.
    const soft::Unpacked x = a.Unpack();
    const soft::Unpacked y = b.Unpack();
    if (soft::IsNaNOrUnsupported(x) || soft::IsNaNOrUnsupported(y)) return soft::PickNaN(x, y);
    return soft::AddUnpacked(x, soft::Negated(y));
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
    using soft::Kind;
    const soft::Unpacked x = a.Unpack();
    const soft::Unpacked y = b.Unpack();
    if (soft::IsNaNOrUnsupported(x) || soft::IsNaNOrUnsupported(y)) return soft::PickNaN(x, y);
    const bool negative = x.negative != y.negative;
    if (x.kind == Kind::Infinite || y.kind == Kind::Infinite) {
        if (x.kind == Kind::Zero || y.kind == Kind::Zero) return SoftExtended::DefaultNaN();
        return SoftExtended::Infinity(negative);
    }
    if (x.kind == Kind::Zero || y.kind == Kind::Zero) return SoftExtended::Zero(negative);
    // Both significands have their top bit set, so the exact product has its top at 126 or 127.
    soft::U128 product = soft::U128{x.significand} * y.significand;
    const int shift = soft::LeadingZeros128(product);
    product <<= shift;
    return SoftExtended::Round(negative, x.exponent + y.exponent + 127 - shift, product);
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
    using soft::Kind;
    using soft::U128;
    const soft::Unpacked x = a.Unpack();
    const soft::Unpacked y = b.Unpack();
    if (soft::IsNaNOrUnsupported(x) || soft::IsNaNOrUnsupported(y)) return soft::PickNaN(x, y);
    const bool negative = x.negative != y.negative;
    if (x.kind == Kind::Infinite) {
        if (y.kind == Kind::Infinite) return SoftExtended::DefaultNaN();
        return SoftExtended::Infinity(negative);
    }
    if (y.kind == Kind::Infinite) return SoftExtended::Zero(negative);
    if (y.kind == Kind::Zero) {
        if (x.kind == Kind::Zero) return SoftExtended::DefaultNaN();
        return SoftExtended::Infinity(negative);
    }
    if (x.kind == Kind::Zero) return SoftExtended::Zero(negative);

    // Two 64-bit steps of long division give a 128-bit quotient with its top bit set; the last
    // remainder says whether it is exact.
    const std::uint64_t n = x.significand;
    const std::uint64_t d = y.significand;
    const int shift = n >= d ? 63 : 64;
    const U128 first = U128{n} << shift;
    const U128 q1 = first / d;
    const U128 r1 = first - q1 * d;
    const U128 second = r1 << 64;
    const U128 q2 = second / d;
    const U128 r2 = second - q2 * d;
    const U128 quotient = (q1 << 64) | q2 | (r2 != 0 ? 1 : 0);
    return SoftExtended::Round(negative, x.exponent - y.exponent + 63 - shift, quotient);
}

inline SoftExtended Sqrt(SoftExtended a) {
    using soft::Kind;
    using soft::U128;
    const soft::Unpacked x = a.Unpack();
    if (x.kind == Kind::Unsupported) return SoftExtended::DefaultNaN();
    if (x.kind == Kind::NaN) return soft::Quieted(x);
    if (x.kind == Kind::Zero) return a;  // sqrt(-0) is -0
    if (x.negative) return SoftExtended::DefaultNaN();
    if (x.kind == Kind::Infinite) return a;

    // value = m x 2^e; an even power of two leaves the root of m x 2^(64 or 63), 64 bits wide.
    const bool odd = (x.exponent & 1) != 0;
    const U128 m = U128{x.significand} << (odd ? 63 : 64);
    // A double's root is within a few units of the 64-bit root; Newton's step and the integer
    // checks make it exact.
    const double estimate = std::sqrt(ToFloating<double>(m));
    std::uint64_t r = estimate >= 18446744073709551615.0 ? ~std::uint64_t{0}
                                                         : static_cast<std::uint64_t>(estimate);
    if (r < soft::kIntegerBit) r = soft::kIntegerBit;
    U128 next = (U128{r} + m / r) >> 1;
    r = (next >> 64) != 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(next);
    while (U128{r} * r > m) --r;
    while (r != ~std::uint64_t{0} && U128{r + 1} * (r + 1) <= m) ++r;
    // The root lies in [r, r + 1) and is never exactly r + 1/2: r^2 + r < m means above half.
    const U128 rest = m - U128{r} * r;
    const std::uint64_t below = rest == 0 ? 0 : (rest > r ? soft::kIntegerBit + 1 : 1);
    const int halfExponent = (x.exponent - (odd ? 63 : 64)) / 2;
    return SoftExtended::Round(false, halfExponent + 63, (U128{r} << 64) | below);
}

namespace soft {

enum class Order { Less, Equal, Greater, Unordered };

constexpr Order Compare(SoftExtended a, SoftExtended b) {
    const Unpacked x = a.Unpack();
    const Unpacked y = b.Unpack();
    if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) return Order::Unordered;
    if (x.kind == Kind::Zero && y.kind == Kind::Zero) return Order::Equal;
    if (x.negative != y.negative) {
        if (x.kind == Kind::Zero) return y.negative ? Order::Greater : Order::Less;
        if (y.kind == Kind::Zero) return x.negative ? Order::Less : Order::Greater;
        return x.negative ? Order::Less : Order::Greater;
    }
    // The same sign: order the magnitudes, then flip for negative values.
    const auto rank = [](const Unpacked& u) { return u.kind == Kind::Zero ? 0 : 1; };
    Order magnitude = Order::Equal;
    if (x.kind == Kind::Infinite || y.kind == Kind::Infinite) {
        magnitude = x.kind == y.kind           ? Order::Equal
                    : x.kind == Kind::Infinite ? Order::Greater
                                               : Order::Less;
    } else if (rank(x) != rank(y)) {
        magnitude = rank(x) < rank(y) ? Order::Less : Order::Greater;
    } else if (x.exponent != y.exponent) {
        magnitude = x.exponent < y.exponent ? Order::Less : Order::Greater;
    } else if (x.significand != y.significand) {
        magnitude = x.significand < y.significand ? Order::Less : Order::Greater;
    }
    if (!x.negative || magnitude == Order::Equal) return magnitude;
    return magnitude == Order::Less ? Order::Greater : Order::Less;
}

}  // namespace soft

constexpr bool operator==(SoftExtended a, SoftExtended b) {
    return soft::Compare(a, b) == soft::Order::Equal;
}
constexpr bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
constexpr bool operator<(SoftExtended a, SoftExtended b) {
    return soft::Compare(a, b) == soft::Order::Less;
}
constexpr bool operator>(SoftExtended a, SoftExtended b) {
    return soft::Compare(a, b) == soft::Order::Greater;
}
constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    const soft::Order order = soft::Compare(a, b);
    return order == soft::Order::Less || order == soft::Order::Equal;
}
constexpr bool operator>=(SoftExtended a, SoftExtended b) {
    const soft::Order order = soft::Compare(a, b);
    return order == soft::Order::Greater || order == soft::Order::Equal;
}

constexpr bool IsNaN(SoftExtended x) { return soft::IsNaNOrUnsupported(x.Unpack()); }
constexpr bool IsInfinite(SoftExtended x) { return x.Unpack().kind == soft::Kind::Infinite; }
constexpr bool IsFinite(SoftExtended x) {
    const soft::Kind kind = x.Unpack().kind;
    return kind == soft::Kind::Zero || kind == soft::Kind::Finite;
}

}  // namespace ohmira
