#pragma once

// The 18-digit decimal form behind FormatReal, in ways that must agree: a fast scaling by a
// 128-bit power of ten, the exact conversion of the standard library, and our own exact one.

#include <cstdint>

#include "Extended.h"

namespace ohmira::detail {

// A positive value as digits x 10^exponent, with 10^17 <= digits < 10^18: the value rounded
// to nearest (ties to even) at 18 significant digits.
struct Decimal18 {
    std::uint64_t digits;
    int exponent;
};

// m x 2^e2 with the top bit of m set; false when the fast way cannot decide.
bool FastDecimal18(std::uint64_t m, int e2, Decimal18& out);

// Any positive finite value: the standard library's digits where Extended is long double, else
// ExactDecimal18's.
Decimal18 SlowDecimal18(Extended value);

// m x 2^e2 for any m > 0, by exact integer arithmetic.
Decimal18 ExactDecimal18(std::uint64_t m, int e2);

}  // namespace ohmira::detail
