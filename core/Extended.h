#pragma once

// The core's extended real, and arithmetic on it whose faults surface as errors. Each operation
// checks its own result, so no trap or floating-point environment state is ever changed.
//
// Where long double is the x87 80-bit format, Extended is long double. Elsewhere (WebAssembly,
// ARM), or with OHMIRA_SOFT_EXTENDED, it is SoftExtended, which gives the same bits.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Exceptions.h"
#include "SoftExtended.h"

#if (defined(__i386__) || defined(__x86_64__)) && LDBL_MANT_DIG == 64
#define OHMIRA_LONG_DOUBLE_IS_X87 1
#else
#define OHMIRA_LONG_DOUBLE_IS_X87 0
#endif

#if OHMIRA_LONG_DOUBLE_IS_X87 && !defined(OHMIRA_SOFT_EXTENDED)
#define OHMIRA_EXTENDED_IS_LONG_DOUBLE 1
#else
#define OHMIRA_EXTENDED_IS_LONG_DOUBLE 0
#endif

namespace ohmira {

#if OHMIRA_EXTENDED_IS_LONG_DOUBLE
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// The x87 layout: the sign and the 15-bit biased exponent in one 16-bit field, and the 64-bit
// significand with its explicit integer bit.
struct ExtendedFields {
    std::uint16_t signAndExponent;
    std::uint64_t significand;

    constexpr bool Negative() const { return (signAndExponent & 0x8000u) != 0; }
    constexpr unsigned Biased() const { return signAndExponent & 0x7FFFu; }
};

#if OHMIRA_EXTENDED_IS_LONG_DOUBLE

namespace detail {

// m x 2^e by exact steps, for constants: every intermediate holds the final value's bits.
constexpr long double ScaleByPowerOfTwo(long double m, int e) {
    for (; e >= 1000; e -= 1000) m *= 0x1p1000L;
    for (; e <= -1000; e += 1000) m *= 0x1p-1000L;
    for (; e > 0; --e) m *= 2;
    for (; e < 0; ++e) m /= 2;
    return m;
}

}  // namespace detail

// Any encoding at run time; in a constant expression only finite ones with the integer bit set
// exactly for normal values.
constexpr long double FromFields(bool negative, unsigned biased, std::uint64_t significand) {
    if (__builtin_is_constant_evaluated()) {
        if ((biased == 0) != ((significand >> 63) == 0) || biased >= 0x7FFF) {
            throw EInvalidOp();  // not a constant this way
        }
        const int e = static_cast<int>(biased == 0 ? 1 : biased) - 16383 - 63;
        const long double magnitude =
            detail::ScaleByPowerOfTwo(static_cast<long double>(significand), e);
        return negative ? -magnitude : magnitude;
    }
    long double value = 0;  // zeroes the padding bytes beyond the 80 bits too
    const auto signAndExponent =
        static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biased & 0x7FFFu));
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, 2);
    return value;
}

inline ExtendedFields FieldsOf(long double value) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return {signAndExponent, significand};
}

#else

constexpr SoftExtended FromFields(bool negative, unsigned biased, std::uint64_t significand) {
    return SoftExtended::FromFields(negative, biased, significand);
}

constexpr ExtendedFields FieldsOf(SoftExtended value) {
    return {static_cast<std::uint16_t>((value.Negative() ? 0x8000u : 0u) | value.BiasedExponent()),
            value.Significand()};
}

#endif

namespace ext {

// Both types where long double is the x87 format, so that the tests can hold one against the
// other; the core itself only ever uses Extended.
#if OHMIRA_LONG_DOUBLE_IS_X87
inline bool IsNaN(long double x) { return std::isnan(x); }
inline bool IsInfinite(long double x) { return std::isinf(x); }
inline bool IsFinite(long double x) { return std::isfinite(x); }
inline bool SignBit(long double x) { return std::signbit(x); }
inline long double RawSqrt(long double x) { return std::sqrt(x); }
#endif
constexpr bool IsNaN(SoftExtended x) { return ohmira::IsNaN(x); }
constexpr bool IsInfinite(SoftExtended x) { return ohmira::IsInfinite(x); }
constexpr bool IsFinite(SoftExtended x) { return ohmira::IsFinite(x); }
constexpr bool SignBit(SoftExtended x) { return x.Negative(); }
inline SoftExtended RawSqrt(SoftExtended x) { return ohmira::Sqrt(x); }

// An infinite result from finite operands overflowed; a NaN result was an invalid operation.
// (Declared inline, as templates are not by themselves: GCC inlines these only then, and the x87
// build must run as before.)
template <typename Real>
inline Real CheckResult(Real result, Real a, Real b) {
    if (ext::IsNaN(result)) throw EInvalidOp();
    if (ext::IsInfinite(result) && ext::IsFinite(a) && ext::IsFinite(b)) throw EOverflow();
    return result;
}

template <typename Real>
inline Real Add(Real a, Real b) {
    return CheckResult(a + b, a, b);
}
template <typename Real>
inline Real Sub(Real a, Real b) {
    return CheckResult(a - b, a, b);
}
template <typename Real>
inline Real Mul(Real a, Real b) {
    return CheckResult(a * b, a, b);
}

template <typename Real>
inline Real Div(Real a, Real b) {
    if (b == Real(0)) {
        if (a == Real(0) || ext::IsNaN(a)) throw EInvalidOp();
        throw EZeroDivide();
    }
    return CheckResult(a / b, a, b);
}

template <typename Real>
inline Real Sqrt(Real a) {
    // sqrt(-0) is -0, as the x87 unit gives it; only values below zero are invalid.
    if (ext::IsNaN(a) || a < Real(0)) throw EInvalidOp();
    return ext::RawSqrt(a);
}

// Rounds to the nearest integer, ties to even, independent of the current rounding mode.
// A value that no 64-bit integer holds is an invalid operation.
#if OHMIRA_LONG_DOUBLE_IS_X87
inline std::int64_t RoundToInt64(long double a) {
    if (std::isnan(a) || !(a >= -0x1p63L && a < 0x1p63L)) throw EInvalidOp();
    long double whole = std::trunc(a);
    long double fraction = a - whole;  // exact: both are within the same binade
    auto result = static_cast<std::int64_t>(whole);
    if (fraction > 0.5L || (fraction == 0.5L && (result & 1) != 0)) {
        if (result == std::numeric_limits<std::int64_t>::max()) throw EInvalidOp();
        ++result;
    } else if (fraction < -0.5L || (fraction == -0.5L && (result & 1) != 0)) {
        --result;
    }
    return result;
}
#endif

inline std::int64_t RoundToInt64(SoftExtended a) {
    const soft::Unpacked x = a.Unpack();
    if (x.kind == soft::Kind::Zero) return 0;
    if (x.kind != soft::Kind::Finite) throw EInvalidOp();
    // |a| = m x 2^e with m's top bit set: |a| < 2^63 means e < 0, except a = -2^63 itself.
    if (x.exponent >= 0) {
        if (x.negative && x.exponent == 0 && x.significand == soft::kIntegerBit) {
            return std::numeric_limits<std::int64_t>::min();
        }
        throw EInvalidOp();
    }
    std::uint64_t magnitude = 0;
    if (x.exponent >= -64) {
        const int shift = -x.exponent;
        const std::uint64_t whole = shift == 64 ? 0 : x.significand >> shift;
        const std::uint64_t fraction =
            shift == 64 ? x.significand : x.significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        magnitude = whole;
        if (fraction > half || (fraction == half && (whole & 1) != 0)) ++magnitude;
    }
    // 2^63 - 1/2 is a tie that goes to the even 2^63, which only a negative result holds.
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        if (!x.negative) throw EInvalidOp();
        return std::numeric_limits<std::int64_t>::min();
    }
    const auto result = static_cast<std::int64_t>(magnitude);
    return x.negative ? -result : result;
}

}  // namespace ext

}  // namespace ohmira
