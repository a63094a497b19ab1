// Writes, for random texts, everything the core makes of them, one line a text, so that two
// builds (the x87 one and one in the software extended real, in WebAssembly or on ARM) can be
// compared line by line: tools/texts-diff.sh does.
//   core_texts SEED COUNT
// The texts are numbers in every form ParseReal and ParseInteger meet, with the calculators'
// usual inputs among them, and the same numbers broken; every 16th line formats a random x87
// bit pattern instead. The same seed gives the same texts on every build.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>

#include "core/BreakerSizing.h"
#include "core/CrossSection.h"
#include "core/Exceptions.h"
#include "core/Extended.h"
#include "core/UInt128.h"
#include "core/NumberText.h"

namespace {

// Only the engine's raw output, which the standard fixes, so every library draws the same.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : rng_(seed) {}
    std::uint64_t Bits() { return rng_(); }
    std::uint64_t Below(std::uint64_t n) {
        return static_cast<std::uint64_t>((static_cast<ohmira::U128>(rng_()) * n) >> 64);
    }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    char Digit() { return static_cast<char>('0' + Below(10)); }
    std::size_t Count(std::uint64_t n) { return static_cast<std::size_t>(Below(n)); }
    std::string Digits(std::uint64_t count) {
        std::string s;
        for (std::uint64_t i = 0; i < count; ++i) s += Digit();
        return s;
    }

private:
    std::mt19937_64 rng_;
};

std::string Exponent(Draw& d) {
    std::string e = d.OneIn(2) ? "E" : "e";
    switch (d.Below(4)) {
        case 0:
            e += '-';
            break;
        case 1:
            e += '+';
            break;
        default:
            break;
    }
    switch (d.Below(8)) {
        case 0:  // where results overflow or vanish
            e += std::to_string(4920 + d.Below(50));
            break;
        case 1:
            e += std::to_string(490 + d.Below(20));  // where reading the exponent stops
            break;
        case 2:
            e += std::string(d.Count(4), '0');  // each draw in a statement of its own, so
            e += d.Digits(d.Below(3));          // that every compiler draws in one order
            break;
        case 3:
            e += d.Digits(d.Below(7));
            break;
        default:
            e += d.Digits(d.Below(3) + 1);
    }
    return e;
}

// A number as the fields hold it, in one of the forms the parsers read.
std::string Number(Draw& d, char mark) {
    std::string t(d.OneIn(6) ? d.Count(3) + 1 : 0, ' ');
    switch (d.Below(5)) {
        case 0:
            t += '-';
            break;
        case 1:
            t += '+';
            break;
        default:
            break;
    }
    switch (d.Below(10)) {
        case 0: {  // hexadecimal
            static const char* const kPrefixes[] = {"$", "x", "X", "0x", "0X"};
            t += kPrefixes[d.Below(5)];
            static const char kHex[] = "0123456789abcdefABCDEF";
            std::uint64_t n = d.Below(10);
            if (!d.OneIn(8)) ++n;
            for (std::uint64_t i = 0; i < n; ++i) t += kHex[d.Below(22)];
            break;
        }
        case 1:  // an integer of the breaker's sizes
            t += std::to_string(d.Below(d.OneIn(2) ? 20000 : 3000000000u));
            break;
        case 2:  // a measurement: a few digits and a short fraction
            t += std::to_string(d.Below(100));
            t += mark;
            t += d.Digits(d.Below(4) + 1);
            break;
        case 3:  // more digits than are kept
            t += d.Digits(30 + d.Below(20));
            if (d.OneIn(2)) {
                t += mark;
                t += d.Digits(d.Below(20));
            }
            break;
        default: {
            if (d.OneIn(5)) t += std::string(d.Count(5), '0');
            t += d.Digits(d.Below(20));
            if (d.OneIn(2)) {
                t += mark;
                t += d.Digits(d.Below(22));
            }
            if (d.OneIn(3)) t += Exponent(d);
        }
    }
    if (d.OneIn(6)) t += std::string(d.Count(3) + 1, ' ');
    return t;
}

// Something typed wrong: a character changed, put in or taken out.
std::string Broken(Draw& d, std::string t, char mark) {
    static const char kNoise[] = " +-eE$xX.,0123456789aF\t";
    const std::uint64_t n = d.Below(2) + 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::size_t at = d.Count(t.size() + 1);
        const char c = d.OneIn(4) ? mark : kNoise[d.Below(sizeof kNoise - 1)];
        switch (d.Below(3)) {
            case 0:
                t.insert(at, 1, c);
                break;
            case 1:
                if (at < t.size()) t.erase(at, 1);
                break;
            default:
                if (at < t.size()) t[at] = c;
        }
    }
    return t;
}

std::string Quoted(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
    }
    return out;
}

std::string Bits(ohmira::Extended value) {
    const ohmira::ExtendedFields f = ohmira::FieldsOf(value);
    char text[24];
    std::snprintf(text, sizeof text, "%04X:%016llX", unsigned{f.signAndExponent},
                  static_cast<unsigned long long>(f.significand));
    return text;
}

// The error's class; its message too when it is not the one the class always carries.
std::string Failure(const std::exception& e, const std::string& text, const char* kind) {
    if (dynamic_cast<const ohmira::EConvertError*>(&e) != nullptr) {
        const std::string echo = "'" + text + "' is not a valid " + kind + " value";
        const auto* error = dynamic_cast<const ohmira::EConvertError*>(&e);
        return error->Message() == echo ? "EConvertError" : "EConvertError " + error->Message();
    }
    if (dynamic_cast<const ohmira::EOverflow*>(&e) != nullptr) return "EOverflow";
    if (dynamic_cast<const ohmira::EInvalidOp*>(&e) != nullptr) return "EInvalidOp";
    if (dynamic_cast<const ohmira::EZeroDivide*>(&e) != nullptr) return "EZeroDivide";
    return std::string("other ") + e.what();
}

template <typename Call>
std::string Outcome(Call call, const std::string& text, const char* kind) {
    try {
        return call();
    } catch (const std::exception& e) {
        return Failure(e, text, kind);
    }
}

void WriteText(const std::string& text) {
    std::string line = Quoted(text);
    line +=
        '\t' + Outcome([&] { return std::to_string(ohmira::ParseInteger(text)); }, text, "integer");
    line += '\t' + Outcome(
                       [&] {
                           const ohmira::Extended value = ohmira::ParseReal(text);
                           return Bits(value) + " " + ohmira::FormatReal(value);
                       },
                       text, "floating point");
    line += '\t' + Outcome([&] { return ohmira::DiameterToSection(text); }, text, "floating point");
    line += '\t' + Outcome([&] { return ohmira::SectionToDiameter(text); }, text, "floating point");
    for (const int phase : {0, 1}) {
        for (const int load : {0, 1}) {
            const ohmira::BreakerSizing s = ohmira::SizeBreaker(phase, load, text);
            line += '\t' + s.currentText.value_or("-") + "|" + s.breakerText.value_or("-") +
                    (s.completed ? "|done" : "");
        }
    }
    std::puts(line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED COUNT\n", argv[0]);
        return 2;
    }
    Draw d(std::strtoull(argv[1], nullptr, 10));
    const long count = std::strtol(argv[2], nullptr, 10);
    for (long n = 0; n < count; ++n) {
        const char mark = d.OneIn(2) ? ',' : '.';
        ohmira::SetLocaleDecimalMark(mark);
        if (n % 16 == 15) {
            // A finite x87 value of any exponent, with the integer bit as arithmetic leaves it.
            const auto biased = static_cast<unsigned>(d.Below(0x7FFF));
            std::uint64_t m = d.Bits();
            m >>= d.Below(64);
            m = biased == 0 ? m & ~(std::uint64_t{1} << 63) : m | std::uint64_t{1} << 63;
            const ohmira::Extended x = ohmira::FromFields(d.OneIn(2), biased, m);
            std::printf("%c %s\t%s\n", mark, Bits(x).c_str(), ohmira::FormatReal(x).c_str());
            continue;
        }
        std::string text = Number(d, mark);
        if (d.OneIn(4)) text = Broken(d, text, mark);
        std::printf("%c ", mark);
        WriteText(text);
    }
    return 0;
}
