// FormatReal over every finite long double with a valid encoding, under both decimal marks.
// Input (little-endian, short input padded with zero bytes): 2 bytes sign (bit 15) and biased
// exponent (low 15 bits, reduced modulo 0x7FFF), then the 64-bit significand. The integer bit
// is forced to match the exponent: pseudo-denormals and unnormals never come out of arithmetic.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <string>

#include "FuzzSupport.h"
#include "core/Exceptions.h"
#include "core/NumberText.h"
#include "core/RealDigits.h"

namespace {

using fuzz::Fail;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

std::string Describe(bool negative, unsigned biased, std::uint64_t significand) {
    char text[64];
    std::snprintf(text, sizeof text, "%s exponent 0x%04X significand 0x%016llX",
                  negative ? "negative" : "positive", biased,
                  static_cast<unsigned long long>(significand));
    return text;
}

std::string CheckUnderMark(long double x, char mark, const std::string& what) {
    ohmira::SetLocaleDecimalMark(mark);
    const std::string t = ohmira::FormatReal(x);
    fuzz::CheckRealText(t, mark, what);

    long double back;
    try {
        back = ohmira::ParseReal(t);
    } catch (const ohmira::Exception& e) {
        Fail(fuzz::Quoted(t) + " for " + what + " raised " + fuzz::Quoted(e.Message()));
    }
    const std::string again = ohmira::FormatReal(back);
    if (again != t)
        Fail(what + " formats as " + fuzz::Quoted(t) + ", read back as " + fuzz::Quoted(again));

    // Fifteen digits, rounded from eighteen, stay within 5.005e-15 of the value; the slack of
    // one subnormal step covers the rounding of the bound itself and of subnormal results.
    const long double error = std::fabs(back - x);
    const long double bound =
        5.01e-15L * std::fabs(x) + std::numeric_limits<long double>::denorm_min();
    if (!(error <= bound)) Fail(fuzz::Quoted(t) + " is too far from " + what);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t fields[10] = {};
    std::memcpy(fields, data, size < sizeof fields ? size : sizeof fields);
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    std::memcpy(&signAndExponent, fields, 2);
    std::memcpy(&significand, fields + 2, 8);

    const bool negative = (signAndExponent & 0x8000u) != 0;
    const unsigned biased = (signAndExponent & 0x7FFFu) % 0x7FFFu;
    if (biased != 0) {
        significand |= kIntegerBit;
    } else {
        significand &= ~kIntegerBit;
    }

    long double x = 0;  // zeroes the padding bytes beyond the 80 bits too
    const auto head = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | biased);
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &head, 2);
    const std::string what = Describe(negative, biased, significand);

    try {
        // The fast scaling must agree with the exact conversion wherever it claims an answer.
        if (biased != 0) {
            ohmira::detail::Decimal18 fast;
            if (ohmira::detail::FastDecimal18(significand, static_cast<int>(biased) - 16383 - 63,
                                              fast)) {
                const ohmira::detail::Decimal18 slow = ohmira::detail::SlowDecimal18(std::fabs(x));
                if (fast.digits != slow.digits || fast.exponent != slow.exponent) {
                    Fail("FastDecimal18 " + std::to_string(fast.digits) + "E" +
                         std::to_string(fast.exponent) + " but exact " +
                         std::to_string(slow.digits) + "E" + std::to_string(slow.exponent) +
                         " for " + what);
                }
            }
        }

        std::string comma = CheckUnderMark(x, ',', what);
        const std::string point = CheckUnderMark(x, '.', what);
        for (char& c : comma) {
            if (c == ',') c = '.';
        }
        if (comma != point) Fail("the two marks give different digits for " + what);
    } catch (const std::exception& e) {
        Fail("unexpected exception for " + what + ": " + e.what());
    }
    return 0;
}
