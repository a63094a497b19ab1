/*
 * Checks the words made for a screen reader from what the form shows. Captions become names and
 * units, the shown results are joined into one announcement, and a box's kind decides the language
 * given for its text.
 */
#include "platform/Spoken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ohmira {
namespace {

TEST(Spoken, NamesDropTheColonAndUnitsTheirBrackets) {
    const std::pair<const char*, const char*> names[] = {
        {"Průměr:", "Průměr"},
        {"Typ spotřebiče", "Typ spotřebiče"},
        {"Jistič: ", "Jistič"},
        {":", ""},
        {"", ""},
    };
    for (const auto& [caption, name] : names) EXPECT_EQ(SpokenName(caption), name) << caption;

    // Brackets go only as a pair, so a lone [ stays; mm2 gets its raised ².
    const std::pair<const char*, const char*> units[] = {
        {"[mm]", "mm"}, {"[mm2]", "mm²"}, {"[kW]", "kW"}, {"[A]", "A"},
        {"[W]", "W"},   {"[]", ""},        {"[", "["},      {"", ""},
    };
    for (const auto& [caption, unit] : units) EXPECT_EQ(SpokenUnit(caption), unit) << caption;
}

// A skipped result takes its unit along, and an empty name or unit leaves no stray space: the last
// row says just 7.
TEST(Spoken, AnAnnouncementSaysTheShownResultsInOrder) {
    const struct {
        std::vector<SpokenResult> results;
        const char* said;
    } cases[] = {
        {{{"Předpokládaný proud", "9", "A"}, {"Doporučený jistič", "B16", ""}},
         "Předpokládaný proud 9 A, Doporučený jistič B16"},
        // An emptied result is not said: "Mimo rozsah" is, as it stands.
        {{{"Předpokládaný proud", "", "A"}, {"Doporučený jistič", "Mimo rozsah", ""}},
         "Doporučený jistič Mimo rozsah"},
        {{{"Průřez", "", "mm²"}}, ""},
        {{}, ""},
        {{{"", "7", ""}}, "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(Announcement(c.results), c.said);
}

// The strings are compared by their characters, not by pointer.
TEST(Spoken, OnlyTheErrorBoxSpeaksAnotherLanguage) {
    EXPECT_STREQ(BoxTextLanguage(DialogKind::Error), "en");
    EXPECT_STREQ(BoxTextLanguage(DialogKind::Message), "");
}

}  // namespace
}  // namespace ohmira
