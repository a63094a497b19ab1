#pragma once

// Shared by the fuzz targets: failing loudly, and the grammar every FormatReal text must follow.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Shows non-printable bytes as \xHH so a failure report can be read back byte for byte.
inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
    }
    return out + "\"";
}

// abort() is what libFuzzer catches and saves the input for.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "PROPERTY FAILED: %s\n", what.c_str());
    std::abort();
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty when the text is a well-formed FormatReal result under the mark, else what is wrong:
// [-] digits [mark digits] [E [-] digits], at most 15 significant digits, trailing zeros of the
// fraction dropped, fixed form exactly for decimal exponents -3..15 (0.d x 10^e).
inline std::string RealTextFault(std::string_view t, char mark) {
    if (t == "0") return {};
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;

    const std::size_t intStart = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    const std::string_view whole = t.substr(intStart, i - intStart);
    if (whole.empty()) return "no leading digit";

    std::string_view fraction;
    if (i < t.size() && t[i] == mark) {
        const std::size_t start = ++i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        fraction = t.substr(start, i - start);
        if (fraction.empty()) return "trailing decimal mark";
        if (fraction.back() == '0') return "trailing zero in the fraction";
    }

    bool scientific = false;
    long exponent = 0;
    if (i < t.size() && t[i] == 'E') {
        scientific = true;
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (negative) ++i;
        const std::size_t start = i;
        while (i < t.size() && IsDigit(t[i]) && i - start < 6)
            exponent = exponent * 10 + (t[i++] - '0');
        if (i == start) return "exponent without digits";
        if (t[start] == '0') return "leading zero in the exponent";
        if (negative) exponent = -exponent;
    }
    if (i != t.size()) return "unexpected character at offset " + std::to_string(i);

    const std::string digits = std::string(whole) + std::string(fraction);
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return "a zero other than \"0\"";
    if (digits.size() - firstNonZero > 15) return "more than 15 significant digits";

    if (scientific) {
        if (whole.size() != 1 || whole[0] == '0')
            return "scientific form without one leading digit";
        if (exponent >= -4 && exponent <= 14) return "scientific form for a fixed-range exponent";
    } else {
        if (whole.size() > 1 && whole[0] == '0') return "leading zero in the whole part";
        if (whole == "0" && firstNonZero > 4) return "fixed form below 0.0001";
    }
    return {};
}

inline void CheckRealText(std::string_view t, char mark, const std::string& context) {
    const std::string fault = RealTextFault(t, mark);
    if (!fault.empty()) Fail("FormatReal gave " + Quoted(t) + " (" + fault + ") for " + context);
}

}  // namespace fuzz
