#include "platform/Regional.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

using namespace ohmira;

namespace {

char MarkUnder(const char* locale) {
    setenv("LC_ALL", locale, 1);
    const char mark = ReadRegionalDecimalMark();
    unsetenv("LC_ALL");
    return mark;
}

}  // namespace

TEST(Regional, ReadsTheUsersDecimalMark) {
    EXPECT_EQ(MarkUnder("C"), '.');
    EXPECT_EQ(MarkUnder("xx_YY.UTF-8"), '.');  // a locale that does not exist
    locale_t czech = newlocale(LC_NUMERIC_MASK, "cs_CZ.UTF-8", static_cast<locale_t>(nullptr));
    if (czech == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "no cs_CZ.UTF-8 locale here";
    freelocale(czech);
    EXPECT_EQ(MarkUnder("cs_CZ.UTF-8"), ',');
}

TEST(Regional, LeavesTheProcessLocaleAsItWas) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    MarkUnder("cs_CZ.UTF-8");
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}
