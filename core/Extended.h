#pragma once

// Extended-precision arithmetic whose faults surface as errors. Each operation checks its own
// result, so no trap or floating-point environment state is ever changed.

#include <cmath>
#include <cstdint>
#include <limits>

#include "Exceptions.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

namespace ohmira::ext {

// An infinite result from finite operands overflowed; a NaN result was an invalid operation.
inline long double CheckResult(long double result, long double a, long double b) {
    if (std::isnan(result)) throw EInvalidOp();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw EOverflow();
    return result;
}

inline long double Add(long double a, long double b) { return CheckResult(a + b, a, b); }
inline long double Sub(long double a, long double b) { return CheckResult(a - b, a, b); }
inline long double Mul(long double a, long double b) { return CheckResult(a * b, a, b); }

inline long double Div(long double a, long double b) {
    if (b == 0.0L) {
        if (a == 0.0L || std::isnan(a)) throw EInvalidOp();
        throw EZeroDivide();
    }
    return CheckResult(a / b, a, b);
}

inline long double Sqrt(long double a) {
    // sqrt(-0) is -0, as the x87 unit gives it; only values below zero are invalid.
    if (std::isnan(a) || a < 0.0L) throw EInvalidOp();
    return std::sqrt(a);
}

// Rounds to the nearest integer, ties to even, independent of the current rounding mode.
// A value that no 64-bit integer holds is an invalid operation.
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

}  // namespace ohmira::ext
