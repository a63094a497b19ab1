#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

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

long double FromFields(bool negative, unsigned biased, std::uint64_t significand) {
    long double value = 0;
    const auto signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | biased);
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, 2);
    return value;
}

// A finite value with a valid encoding: the integer bit is set exactly for normal numbers.
long double RandomFinite(std::mt19937_64& rng, unsigned lowest = 0, unsigned highest = 0x7FFE) {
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
        long double value;
    } cases[] = {
        {"2#", 2.0L},
        {"#", 0.0L},
        {"#5", 0.5L},
        {"1E", 1.0L},
        {"2#5e-3", 0.0025L},
        {" 3 ", 3.0L},
        {"-2#5", -2.5L},
        {"+1e+2", 100.0L},
        {"1E-", 1.0L},
        {"0#1", 0.1L},
        {"1#5", 1.5L},
        {"  7  ", 7.0L},
        {"1E0000000005", 1e5L},
        {"#1E1", 1.0L},
        {"-#", 0.0L},
        {"123456789012345678901234567890", 123456789012345678901234567890.0L},
        {"0#1000000000000000000000000000000000000000000000001", 0.1L},
        {"1E-4951", 0.0L},
        {"3#64519953188247E-4951", 0x1p-16445L},
    };
    for (const auto& c : cases) {
        const std::string text = WithMark(c.text, mark());
        EXPECT_EQ(ParseReal(text), c.value) << text;
    }
    EXPECT_TRUE(std::signbit(ParseReal("-0")));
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
    EXPECT_EQ(ParseReal("0," + std::string(32764, '0') + "1"), 0.0L);
    EXPECT_EQ(ParseReal(std::string(32767, ' ').replace(100, 1, "5")), 5.0L);
    EXPECT_EQ(ParseInteger(std::string(32765, '0') + "42"), 42);
    EXPECT_EQ(FormatReal(ParseReal(std::string(4000, '1') + "E-3990")), "1111111111,11111");
}

TEST_P(BothMarks, FormatRealWritesTheGeneralForm) {
    MarkGuard guard(mark());
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0.785L, "0#785"},
        {3.0L, "3"},
        {-2.5L, "-2#5"},
        {1.0L / 3, "0#333333333333333"},
        {2.0L / 3, "0#666666666666667"},
        {0.0001L, "0#0001"},
        {0.00001L, "1E-5"},
        {1e15L - 1, "999999999999999"},
        {1e15L, "1E15"},
        {1.234567890123456e15L, "1#23456789012346E15"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {100.0L, "100"},
        {123456789012345.0L, "123456789012345"},
        {-1e-300L, "-1E-300"},
        {0.001234L, "0#001234"},
        {1.5e300L, "1#5E300"},
        {0.9999999999999995L, "1"},
        {9.999999999999995e15L, "1E16"},
        {0x1p-16445L, "3#64519953188247E-4951"},
        {LDBL_MAX, "1#18973149535723E4932"},
        {-LDBL_MAX, "-1#18973149535723E4932"},
        {LDBL_MIN, "3#36210314311209E-4932"},
        {9648820.831113364999991L, "9648820#83111337"},   // 18 digits first, then 15 half up
        {1000000000000004995.0L, "1#00000000000001E18"},  // 18-digit tie goes to the even 500
        {1000000000000004985.0L, "1E18"},                 // 18-digit tie stays at the even 498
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
        const long double value = std::fabs(RandomFinite(rng, 16383 - 200, 16383 + 300));
        std::uint64_t m;
        std::uint16_t biased;
        std::memcpy(&m, &value, 8);
        std::memcpy(&biased, reinterpret_cast<const char*>(&value) + 8, 2);
        detail::Decimal18 fast{};
        if (!detail::FastDecimal18(m, biased - 16383 - 63, fast)) continue;
        ++decided;
        const detail::Decimal18 exact = detail::SlowDecimal18(value);
        ASSERT_EQ(fast.digits, exact.digits) << std::hexfloat << value;
        ASSERT_EQ(fast.exponent, exact.exponent) << std::hexfloat << value;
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
    if (!czech) GTEST_SKIP() << "no Czech locale";
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
    EXPECT_EQ(FormatReal(1.0L / 3), "0.333333333333333");
    EXPECT_EQ(FormatReal(LDBL_MAX), "1.18973149535723E4932");
    EXPECT_EQ(ParseReal("2.5"), 2.5L);
    std::setlocale(LC_NUMERIC, "C");
}
