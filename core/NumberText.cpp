#include "NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "Exceptions.h"
#include "Extended.h"
#include "Pow10Table.h"
#include "RealDigits.h"
#include "SoftQuad.h"
#include "UInt128.h"

namespace ohmira {

namespace {

char decimalMark = '.';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void RejectInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void RejectReal(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Powers of ten that the 64-bit significand holds exactly (5^27 < 2^64).
constexpr int kExactPow10Max = 27;
constexpr std::array<Extended, kExactPow10Max + 1> kExactPow10 = [] {
    std::array<Extended, kExactPow10Max + 1> table{};
    Extended p = Extended(1);
    for (auto& entry : table) {
        entry = p;
        p = p * Extended(10);
    }
    return table;
}();

// Quad precision carries 49 bits more than the result needs, so binary powering stays far
// inside half an ulp of the 64-bit result at every exponent. Where the compiler has no
// __float128 (or Extended is our own), SoftQuad gives its bits.
template <typename Quad>
Quad Pow10Quad(long long exponent) {
    Quad result = Quad(1);
    Quad base = Quad(10);
    while (exponent > 0) {
        if ((exponent & 1) != 0) result = result * base;
        exponent >>= 1;
        if (exponent > 0) base = base * base;
    }
    return result;
}

// digits (+ 1/2 when digits were dropped) x 10^power, rounded through binary128.
Extended ScaleThroughQuad(U128 digits, bool droppedNonZero, long long power) {
#if OHMIRA_EXTENDED_IS_LONG_DOUBLE
    using Quad = __float128;
    Quad q = ToFloating<Quad>(digits);
    if (droppedNonZero) q += 0.5;
#else
    using Quad = detail::SoftQuad;
    Quad q = Quad::FromInteger(digits);
    constexpr Quad kHalf = Quad::FromInteger(1) / Quad::FromInteger(2);
    if (droppedNonZero) q = Quad::AddSameSign(q, kHalf);
#endif
    if (power >= 0) {
        q = q * Pow10Quad<Quad>(power);
    } else if (power >= -4900) {
        q = q / Pow10Quad<Quad>(-power);
    } else {
        q = q / Pow10Quad<Quad>(4900) / Pow10Quad<Quad>(-power - 4900);
    }
#if OHMIRA_EXTENDED_IS_LONG_DOUBLE
    return static_cast<long double>(q);
#else
    return q.ToExtended();
#endif
}

constexpr int kMaxKeptDigits = 38;  // 10^38 < 2^128

}  // namespace

char LocaleDecimalMark() { return decimalMark; }

void SetLocaleDecimalMark(char mark) { decimalMark = mark; }

std::int32_t ParseInteger(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    const std::size_t start = i;
    std::uint64_t value = 0;
    if (hex) {
        for (int digit; i < n && (digit = HexDigitValue(text[i])) >= 0; ++i) {
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu) RejectInteger(text);
        }
    } else {
        for (; i < n && IsDigit(text[i]); ++i) {
            value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
            if (value > 2147483648u) RejectInteger(text);
        }
    }
    if (i == start || i != n) RejectInteger(text);

    if (hex) {
        // The 32 bits are taken as two's complement, then a leading "-" negates them.
        auto bits = static_cast<std::uint32_t>(value);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    if (negative) return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    if (value > 2147483647u) RejectInteger(text);
    return static_cast<std::int32_t>(value);
}

Extended ParseReal(std::string_view text) {
    const char mark = decimalMark;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The first 38 significant digits are kept exactly; later ones only move the exponent and
    // leave a sticky mark, which is far below what the 64-bit result can resolve.
    U128 digits = 0;
    int kept = 0;
    bool droppedNonZero = false;
    long long scale = 0;
    bool sawDigitOrMark = false;

    for (; i < n && IsDigit(text[i]); ++i) {
        sawDigitOrMark = true;
        const int d = text[i] - '0';
        if (kept < kMaxKeptDigits) {
            if (digits != 0 || d != 0) {
                digits = digits * 10 + static_cast<unsigned>(d);
                ++kept;
            }
        } else {
            ++scale;
            droppedNonZero |= d != 0;
        }
    }
    if (i < n && text[i] == mark) {
        sawDigitOrMark = true;
        for (++i; i < n && IsDigit(text[i]); ++i) {
            const int d = text[i] - '0';
            if (kept < kMaxKeptDigits) {
                if (digits != 0 || d != 0) {
                    digits = digits * 10 + static_cast<unsigned>(d);
                    ++kept;
                }
                --scale;
            } else {
                droppedNonZero |= d != 0;
            }
        }
    }
    if (!sawDigitOrMark) RejectReal(text);

    int exponent = 0;
    bool exponentNegative = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // Reading stops at 500, so a longer exponent leaves digits behind and is rejected.
        for (; i < n && IsDigit(text[i]) && exponent < 500; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) RejectReal(text);

    if (digits == 0) return negative ? -Extended(0) : Extended(0);
    const long long power = scale + (exponentNegative ? -exponent : exponent);

    Extended result;
    if (!droppedNonZero && digits < (static_cast<U128>(1) << 64) &&
        power >= -kExactPow10Max && power <= kExactPow10Max) {
        // Both operands are exact, so the one rounding of this operation is the only one.
        const auto d = Extended(static_cast<std::uint64_t>(digits));
        result = power >= 0 ? d * kExactPow10[static_cast<std::size_t>(power)]
                            : d / kExactPow10[static_cast<std::size_t>(-power)];
    } else if (power > 5000) {
        RejectReal(text);
    } else if (power < -5000) {
        result = Extended(0);  // below half the smallest subnormal even with 38 digits
    } else {
        result = ScaleThroughQuad(digits, droppedNonZero, power);
    }
    if (ext::IsInfinite(result) || ext::IsNaN(result)) RejectReal(text);
    return negative ? -result : result;
}

std::string FormatInteger(std::int32_t value) { return FormatInteger(std::int64_t{value}); }

std::string FormatInteger(std::int64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

namespace detail {

constexpr std::uint64_t kPow10_17 = 100000000000000000u;
constexpr std::uint64_t kPow10_18 = 1000000000000000000u;
constexpr std::uint64_t kPow10_15 = 1000000000000000u;

// Scales m x 2^e2 by a 128-bit power of ten and rounds; gives up (false) when the power is
// outside the table or the truncated power leaves the rounding direction in doubt.
bool FastDecimal18(std::uint64_t m, int e2, Decimal18& out) {
    // floor((e2 + 63) * log10(2)): the value lies in [10^k, 10^(k+2)).
    const long long k = ((static_cast<long long>(e2) + 63) * 78913) >> 18;
    int s = static_cast<int>(17 - k);
    for (int attempt = 0; attempt < 2; ++attempt, --s) {
        if (s < detail::kPow10Min || s > detail::kPow10Max) return false;
        const auto& p = detail::kPow10[s - detail::kPow10Min];
        const U128 a = static_cast<U128>(m) * p.lo;
        const U128 b = static_cast<U128>(m) * p.hi;
        const auto p0 = static_cast<std::uint64_t>(a);
        const U128 mid = (a >> 64) + static_cast<std::uint64_t>(b);
        const auto p1 = static_cast<std::uint64_t>(mid);
        const auto p2 = static_cast<std::uint64_t>((b >> 64) + (mid >> 64));
        const int r = -(e2 + p.binaryExponent) - 64;
        if (r < 1 || r > 127) return false;
        const U128 high = (static_cast<U128>(p2) << 64) | p1;
        const U128 whole = high >> r;
        if ((whole >> 64) != 0) return false;
        auto y = static_cast<std::uint64_t>(whole);
        if (y >= kPow10_18) continue;  // the value was in the upper decade: one digit less
        if (y < kPow10_17) return false;

        const U128 fraction = high & ((static_cast<U128>(1) << r) - 1);
        const U128 half = static_cast<U128>(1) << (r - 1);
        bool up;
        if (p.exact) {
            up = fraction > half || (fraction == half && (p0 != 0 || (y & 1) != 0));
        } else {
            // The true product exceeds ours by less than one unit of the low word.
            if (fraction == half - 1 && p0 != 0) return false;
            up = fraction >= half;
        }
        if (up && ++y == kPow10_18) {
            y = kPow10_17;
            --s;
        }
        out = {y, -s};
        return true;
    }
    return false;
}

#if OHMIRA_EXTENDED_IS_LONG_DOUBLE
Decimal18 SlowDecimal18(long double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17).ptr;
    // "d.ddddddddddddddddde+X"
    std::uint64_t digits = static_cast<std::uint64_t>(buffer[0] - '0');
    const char* c = buffer + 2;
    for (; c < end && *c != 'e'; ++c) digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    int exponent = 0;
    if (c + 1 < end) std::from_chars(c + (c[1] == '+' ? 2 : 1), end, exponent);
    return {digits, exponent - 17};
}
#else
Decimal18 SlowDecimal18(SoftExtended value) {
    const soft::Unpacked x = value.Unpack();
    return ExactDecimal18(x.significand, x.exponent);
}
#endif

}  // namespace detail

std::string FormatReal(Extended value) {
#if OHMIRA_EXTENDED_IS_LONG_DOUBLE
    // The bytes read in place: through FieldsOf, GCC lays this function out anew, slower.
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
#else
    const ExtendedFields fields = FieldsOf(value);
    const std::uint64_t significand = fields.significand;
    const std::uint16_t signAndExponent = fields.signAndExponent;
#endif
    const bool negative = (signAndExponent & 0x8000u) != 0;
    const int biased = signAndExponent & 0x7FFF;

    if (biased == 0x7FFF) {
        if ((significand << 1) != 0) return "NAN";
        return negative ? "-INF" : "INF";
    }
    if (significand == 0) return "0";
    // An integer bit that disagrees with the exponent is an encoding the unit rejects as NaN.
    if (biased != 0 && (significand >> 63) == 0) return "NAN";

    detail::Decimal18 d;
    const bool normal = biased != 0 && (significand >> 63) != 0;
    if (!normal || !detail::FastDecimal18(significand, biased - 16383 - 63, d)) {
        d = detail::SlowDecimal18(negative ? -value : value);
    }

    // Half up to 15 significant digits, then the trailing zeros go.
    std::uint64_t q = d.digits / 1000;
    if (d.digits % 1000 >= 500) ++q;
    int exponent = d.exponent + 3;
    if (q == detail::kPow10_15) {
        q /= 10;
        ++exponent;
    }
    while (q % 10 == 0) {
        q /= 10;
        ++exponent;
    }
    char digits[20];
    const int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, q).ptr - digits);
    const int e = exponent + n;  // value = 0.d1d2...dn x 10^e
    const char mark = decimalMark;

    std::string out;
    out.reserve(32);
    if (negative) out += '-';
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            out += '0';
            out += mark;
            out.append(static_cast<std::size_t>(-e), '0');
            out.append(digits, static_cast<std::size_t>(n));
        } else if (n <= e) {
            out.append(digits, static_cast<std::size_t>(n));
            out.append(static_cast<std::size_t>(e - n), '0');
        } else {
            out.append(digits, static_cast<std::size_t>(e));
            out += mark;
            out.append(digits + e, static_cast<std::size_t>(n - e));
        }
    } else {
        out += digits[0];
        if (n > 1) {
            out += mark;
            out.append(digits + 1, static_cast<std::size_t>(n - 1));
        }
        out += 'E';
        char exp[8];
        const auto expEnd = std::to_chars(exp, exp + sizeof exp, e - 1).ptr;
        out.append(exp, expEnd);
    }
    return out;
}

}  // namespace ohmira
