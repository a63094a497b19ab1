#include <gtest/gtest.h>

#include "platform/Regional.h"

TEST(RegionalRule, TheFirstCharacterWhenItIsAsciiElseAPoint) {
    const struct {
        const char* separator;
        char mark;
    } cases[] = {
        {",", ','},        {".", '.'}, {"", '.'}, {",,", ','}, {"\xd9\xab", '.'},  // U+066B
        {"\xc2\xb7", '.'},                                                         // U+00B7
        {"'", '\''},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ohmira::DecimalMarkOf(c.separator), c.mark) << c.separator;
}
