#include "platform/TypedList.h"

#include <gtest/gtest.h>

using namespace ohmira;

namespace {
const std::vector<std::u16string> kPhases = {u"jednofázový jistič", u"třífázový jistič"};
const std::vector<std::u16string> kLoads = {u"Běžná elektroinstalace", u"Motory a spouštěče"};
}  // namespace

TEST(TypedList, AFullNameInAnyCaseNamesItsEntry) {
    const struct {
        const std::vector<std::u16string>& items;
        std::u16string text;
        int entry;
    } cases[] = {
        {kPhases, u"třífázový jistič", 1},
        {kPhases, u"TŘÍFÁZOVÝ JISTIČ", 1},  // Czech capitals fold to their small letters
        {kLoads, u"běžná ELEKTROINSTALACE", 0},
        {kLoads, u"motory a spouštěče", 1},
        {kPhases, u"třífázový", -1},          // a beginning names nothing
        {kPhases, u"třífázový jistič ", -1},  // nor a longer text
        {kPhases, u"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(NamedEntry(c.items, c.text), c.entry);
}

TEST(TypedList, ABeginningIsCompletedFromTheCursorOn) {
    const auto completion = CompleteInline(kPhases, u"tř", 2);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->text, u"třífázový jistič");
    EXPECT_EQ(completion->selectionStart, 2);
    // The typed part keeps the case it was typed in.
    EXPECT_EQ(CompleteInline(kLoads, u"MOT", 3)->text, u"MOTory a spouštěče");
    // With the cursor inside, the entry's rest replaces what followed it.
    EXPECT_EQ(CompleteInline(kPhases, u"jedno", 2)->text, u"jednofázový jistič");
    EXPECT_FALSE(CompleteInline(kPhases, u"x", 1));
    EXPECT_FALSE(CompleteInline(kPhases, u"třífázový jistič", 16));  // nothing to add
    EXPECT_FALSE(CompleteInline(kPhases, u"", 0));
}

TEST(TypedList, OnlyADifferentEntryAtTheEndOfTheTypingIsAChange) {
    TypedListRules rules;
    EXPECT_EQ(rules.Edited(kPhases, u"t"), -1);
    // Enter over a completed beginning takes the entry: a change.
    auto ending = rules.TypingEnded(kPhases, u"třífázový jistič", -1);
    EXPECT_EQ(ending.select, 1);
    EXPECT_TRUE(ending.change);
    // The focus leaving right after: the same entry again, no second change.
    ending = rules.TypingEnded(kPhases, u"třífázový jistič", 1);
    EXPECT_EQ(ending.select, 1);
    EXPECT_FALSE(ending.change);
    // A full name typed selects at once; the end of the typing adds nothing.
    EXPECT_EQ(rules.Edited(kPhases, u"JEDNOFÁZOVÝ JISTIČ"), 0);
    EXPECT_FALSE(rules.TypingEnded(kPhases, u"JEDNOFÁZOVÝ JISTIČ", 0).change);
    // A text that names nothing keeps the list as it is.
    rules.Edited(kPhases, u"xyz");
    ending = rules.TypingEnded(kPhases, u"xyz", -1);
    EXPECT_EQ(ending.select, -1);
    EXPECT_FALSE(ending.change);
    // After a pick, ending the typing over the picked entry is no change either.
    rules.Picked(0);
    EXPECT_FALSE(rules.TypingEnded(kPhases, u"jednofázový jistič", 0).change);
}
