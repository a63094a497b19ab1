#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>

#include "ExtendedBits.h"
#include "MarkGuard.h"
#include "core/Exceptions.h"
#include "core/RealDigits.h"

using namespace ohmira;

namespace {

template <typename Call>
std::string ConvertErrorOf(Call call) {
    try {
        call();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "<accepted>";
}

std::string IntegerRejection(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

std::string RealRejection(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// A finite value with a valid encoding: the integer bit is set exactly for normal numbers.
Extended RandomFinite(std::mt19937_64& rng, unsigned lowest = 0, unsigned highest = 0x7FFE) {
    const auto biased = std::uniform_int_distribution<unsigned>(lowest, highest)(rng);
    std::uint64_t significand = rng();
    if (biased == 0) {
        significand &= ~(std::uint64_t{1} << 63);
    } else {
        significand |= std::uint64_t{1} << 63;
    }
    return FromFields((rng() & 1) != 0, biased, significand);
}

class BothMarks : public ::testing::TestWithParam<char> {
protected:
    char mark() const { return GetParam(); }
    char otherMark() const { return GetParam() == ',' ? '.' : ','; }
};

INSTANTIATE_TEST_SUITE_P(Mark, BothMarks, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });

}  // namespace

TEST(ParseInteger, AcceptsDecimalAndHexForms) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"42", 42},
        {" 42", 42},
        {"   +42", 42},
        {"-42", -42},
        {"007", 7},
        {"$10", 16},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0X10", 16},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"-$A", -10},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"-$FFFFFFFF", 1},
        {"$000000010", 16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"0", 0},
        {"-0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
}

TEST(ParseInteger, RejectsWithTheTextEchoed) {
    const char* cases[] = {
        "",    "-",          "+",           " ", "42 ", "1,5",
        "1.5", "2147483648", "-2147483649", "$", "0x",  "$100000000",
        "- 1", "\t1",        "1e3",         "x", "$G",  "99999999999999999999",
        "+-1", "0x-1",
    };
    for (const char* text : cases) {
        EXPECT_EQ(ConvertErrorOf([&] { ParseInteger(text); }), IntegerRejection(text)) << text;
    }
}

TEST_P(BothMarks, ParseRealAcceptsTheWrittenGrammar) {
    MarkGuard guard(mark());
    const struct {
        const char* text;
        Extended value;
    } cases[] = {
        {"2#", X87(0x4000, 0x8000000000000000)},
        {"#", X87(0x0000, 0)},
        {"#5", X87(0x3FFE, 0x8000000000000000)},
        {"1E", X87(0x3FFF, 0x8000000000000000)},
        {"2#5e-3", X87(0x3FF6, 0xA3D70A3D70A3D70A)},  // 0.0025
        {" 3 ", X87(0x4000, 0xC000000000000000)},
        {"-2#5", X87(0xC000, 0xA000000000000000)},
        {"+1e+2", X87(0x4005, 0xC800000000000000)},
        {"1E-", X87(0x3FFF, 0x8000000000000000)},
        {"0#1", X87(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
        {"1#5", X87(0x3FFF, 0xC000000000000000)},
        {"  7  ", X87(0x4001, 0xE000000000000000)},
        {"1E0000000005", X87(0x400F, 0xC350000000000000)},
        {"#1E1", X87(0x3FFF, 0x8000000000000000)},
        {"-#", X87(0x8000, 0)},
        {"123456789012345678901234567890", X87(0x405F, 0xC77487FB61B9F077)},
        {"0#1000000000000000000000000000000000000000000000001", X87(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
        {"1E-4951", X87(0x0000, 0)},
        {"3#64519953188247E-4951", X87(0x0000, 1)},  // the smallest subnormal, 2^-16445
    };
    for (const auto& c : cases) {
        const std::string text = WithMark(c.text, mark());
        EXPECT_EQ(BitsOf(ParseReal(text)), BitsOf(c.value)) << text;
    }
    EXPECT_TRUE(ext::SignBit(ParseReal("-0")));
}

TEST_P(BothMarks, ParseRealRejectsWithTheTextEchoed) {
    MarkGuard guard(mark());
    const std::string other(1, otherMark());
    const std::string cases[] = {
        "",
        "-",
        "+",
        " ",
        "1" + other + "5",
        "1 000",
        "E5",
        "1E4933",
        "1E5000",
        "1E 5",
        "1#5#",
        "--1",
        "1e5x",
        "\t1",
        "1\t",
        "e",
        "0x10",
        "INF",
        "NAN",
        "1E+-2",
        "9" + std::string(5000, '9') + "E0",
        "1" + std::string(4933, '0'),
    };
    for (const std::string& raw : cases) {
        const std::string text = WithMark(raw, mark());
        EXPECT_EQ(ConvertErrorOf([&] { ParseReal(text); }), RealRejection(text))
            << text.substr(0, 40);
    }
}

TEST(BadInput, EveryParserEchoesWhatWasTypedOrPasted) {
    MarkGuard guard(',');
    const std::string cases[] = {
        "",
        "-",
        "   ",
        "\t",
        "abc",
        "1.5",
        "1 000",
        "\xC2\xBD",  // one half sign
        "\xD9\xA3",  // Arabic-Indic digit three
        "1\xC2\xA0"
        "000",  // no-break space as thousands separator
        std::string("1\0"
                    "2",
                    3),  // embedded NUL
        std::string(32767, 'x'),
        std::string(32766, '1') + "x",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(ConvertErrorOf([&] { ParseInteger(text); }), IntegerRejection(text))
            << text.size();
        EXPECT_EQ(ConvertErrorOf([&] { ParseReal(text); }), RealRejection(text)) << text.size();
    }
}

TEST(BadInput, LongTextsThatAreNumbers) {
    MarkGuard guard(',');
    EXPECT_EQ(BitsOf(ParseReal("0," + std::string(32764, '0') + "1")), BitsOf(X87(0x0000, 0)));
    EXPECT_EQ(BitsOf(ParseReal(std::string(32767, ' ').replace(100, 1, "5"))),
              BitsOf(X87(0x4001, 0xA000000000000000)));
    EXPECT_EQ(ParseInteger(std::string(32765, '0') + "42"), 42);
    EXPECT_EQ(FormatReal(ParseReal(std::string(4000, '1') + "E-3990")), "1111111111,11111");
}

TEST_P(BothMarks, FormatRealWritesTheGeneralForm) {
    MarkGuard guard(mark());
    const struct {
        Extended value;
        const char* text;
    } cases[] = {
        {X87(0x3FFE, 0xC8F5C28F5C28F5C3), "0#785"},
        {X87(0x4000, 0xC000000000000000), "3"},
        {X87(0xC000, 0xA000000000000000), "-2#5"},
        {X87(0x3FFD, 0xAAAAAAAAAAAAAAAB), "0#333333333333333"},  // 1/3
        {X87(0x3FFE, 0xAAAAAAAAAAAAAAAB), "0#666666666666667"},  // 2/3
        {X87(0x3FF1, 0xD1B71758E219652C), "0#0001"},
        {X87(0x3FEE, 0xA7C5AC471B478423), "1E-5"},
        {X87(0x4030, 0xE35FA9319FFFC000), "999999999999999"},
        {X87(0x4030, 0xE35FA931A0000000), "1E15"},
        {X87(0x4031, 0x8C5AA79157580000), "1#23456789012346E15"},  // 1.234567890123456e15
        {X87(0x0000, 0), "0"},
        {X87(0x8000, 0), "0"},
        {X87(0x4005, 0xC800000000000000), "100"},
        {X87(0x402D, 0xE0910C1BBEF20000), "123456789012345"},
        {X87(0xBC1A, 0xAB70FE17C79AC6CA), "-1E-300"},
        {X87(0x3FF5, 0xA1BE2B4959E62563), "0#001234"},
        {X87(0x43E4, 0x8F596B3002C1A5E2), "1#5E300"},
        {X87(0x3FFE, 0xFFFFFFFFFFFFDBF9), "1"},     // 0.9999999999999995
        {X87(0x4034, 0x8E1BC9BF03FFEC00), "1E16"},  // 9.999999999999995e15
        {X87(0x0000, 1), "3#64519953188247E-4951"},
        {X87(0x7FFE, 0xFFFFFFFFFFFFFFFF), "1#18973149535723E4932"},  // the largest finite
        {X87(0xFFFE, 0xFFFFFFFFFFFFFFFF), "-1#18973149535723E4932"},
        {X87(0x0001, 0x8000000000000000), "3#36210314311209E-4932"},  // the smallest normal
        // 9648820.831113364999991: 18 digits first, then 15 half up
        {X87(0x4016, 0x933AB4D4C3D871F2), "9648820#83111337"},
        // 1000000000000004995: the 18-digit tie goes to the even 500
        {X87(0x403A, 0xDE0B6B3A76413830), "1#00000000000001E18"},
        // 1000000000000004985: the 18-digit tie stays at the even 498
        {X87(0x403A, 0xDE0B6B3A76413790), "1E18"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatReal(c.value), WithMark(c.text, mark())) << WithMark(c.text, mark());
    }
}

TEST(FormatReal, FormatsIntegersWithoutSeparators) {
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(INT32_MIN), "-2147483648");
    EXPECT_EQ(FormatInteger(INT32_MAX), "2147483647");
    EXPECT_EQ(FormatInteger(std::int64_t{2886751346}), "2886751346");
}

// The fast scaling must give the digits of the exact conversion wherever it answers at all.
TEST(FormatReal, FastDigitsAgreeWithTheExactConversion) {
    std::mt19937_64 rng(20261216);
    int decided = 0;
    for (int i = 0; i < 300000; ++i) {
        Extended value = RandomFinite(rng, 16383 - 200, 16383 + 300);
        if (ext::SignBit(value)) value = -value;
        const ExtendedFields f = FieldsOf(value);
        detail::Decimal18 fast{};
        if (!detail::FastDecimal18(f.significand, static_cast<int>(f.Biased()) - 16383 - 63, fast))
            continue;
        ++decided;
        const detail::Decimal18 exact = detail::SlowDecimal18(value);
        ASSERT_EQ(fast.digits, exact.digits) << BitsOf(value);
        ASSERT_EQ(fast.exponent, exact.exponent) << BitsOf(value);
    }
    EXPECT_GT(decided, 100000);
}

TEST_P(BothMarks, EveryWrittenTextReadsBackToItself) {
    MarkGuard guard(mark());
    std::mt19937_64 rng(4951);
    for (int i = 0; i < 200000; ++i) {
        const std::string text = FormatReal(RandomFinite(rng));
        ASSERT_EQ(FormatReal(ParseReal(text)), text);
        ASSERT_EQ(text.find('+'), std::string::npos) << text;
        ASSERT_NE(text.back(), mark()) << text;
    }
    for (const char* text : {"1E-4000", "1E4931", "9#99999999999999E-4001",
                             "3#64519953188247E-4951", "1#18973149535723E4932"}) {
        const std::string t = WithMark(text, mark());
        EXPECT_EQ(FormatReal(ParseReal(t)), t);
    }
}

TEST(FormatReal, LeavesTheProcessLocaleAlone) {
    // The digits never come from the C library's locale, whatever it is set to.
    MarkGuard guard('.');
    // Debian's name for the Czech locale, then the Windows runtime's.
    bool czech = false;
    for (const char* name : {"cs_CZ.UTF-8", "cs-CZ", "Czech"})
        czech = czech || std::setlocale(LC_NUMERIC, name) != nullptr;
    // musl (WebAssembly) accepts the name but keeps "." for numbers.
    if (!czech || std::localeconv()->decimal_point[0] != ',') {
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no Czech locale with a decimal comma";
    }
    EXPECT_EQ(FormatReal(X87(0x3FFD, 0xAAAAAAAAAAAAAAAB)), "0.333333333333333");  // 1/3
    EXPECT_EQ(FormatReal(X87(0x7FFE, 0xFFFFFFFFFFFFFFFF)), "1.18973149535723E4932");
    EXPECT_EQ(BitsOf(ParseReal("2.5")), BitsOf(X87(0x4000, 0xA000000000000000)));
    std::setlocale(LC_NUMERIC, "C");
}
