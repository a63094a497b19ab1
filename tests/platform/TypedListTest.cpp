#include "platform/TypedList.h"

#include <gtest/gtest.h>

#include <functional>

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

TEST(TypedList, KeysArrowsAndTheDropDown) {
    for (const char16_t c : {u'a', u' ', u'ř', u'5', u','}) EXPECT_TRUE(InsertsText(c)) << int{c};
    for (const char16_t c : {u'\0', u'\b', u'\x7f', u'\x16', u'\r', u'\x85'})
        EXPECT_FALSE(InsertsText(c)) << int{c};

    EXPECT_EQ(StepByArrow(0, 2, 1), 1);
    EXPECT_EQ(StepByArrow(1, 2, 1), -1);  // already at the last entry: no move, no change
    EXPECT_EQ(StepByArrow(-1, 2, 1), 0);
    EXPECT_EQ(StepByArrow(-1, 2, -1), -1);
    EXPECT_EQ(StepByArrow(1, 2, -1), 0);
    EXPECT_EQ(StepByArrow(-1, 0, 1), -1);  // an empty list

    EXPECT_EQ(CloseDropDown(true, 1, 1).select, 1);
    EXPECT_TRUE(CloseDropDown(true, 1, 1).change);  // the chosen entry again still counts
    EXPECT_EQ(CloseDropDown(false, 0, 1).select, 0);
    EXPECT_FALSE(CloseDropDown(false, 0, 1).change);
    EXPECT_EQ(CloseDropDown(true, 0, -1).select, 0);  // a pick of nothing puts back
    EXPECT_FALSE(CloseDropDown(true, 0, -1).change);
    struct Key {
        DropKey key;
        int highlighted, count;
        int after;
        bool closes, picked;
    };
    for (const Key& k : {Key{DropKey::Down, 0, 3, 1, false, false},
                         Key{DropKey::Down, 2, 3, 2, false, false},  // stays at the last
                         Key{DropKey::Up, -1, 3, 0, false, false},
                         Key{DropKey::Up, 0, 3, 0, false, false},
                         Key{DropKey::Down, -1, 0, -1, false, false},  // no entries
                         Key{DropKey::Take, 1, 3, 1, true, true},
                         Key{DropKey::Cancel, 1, 3, 1, true, false},
                         Key{DropKey::Other, 1, 3, 1, false, false}}) {
        const DropKeyOutcome outcome = DropDownKey(k.key, k.highlighted, k.count);
        EXPECT_EQ(outcome.highlighted, k.after) << static_cast<int>(k.key) << " " << k.highlighted;
        EXPECT_EQ(outcome.closes, k.closes) << static_cast<int>(k.key);
        EXPECT_EQ(outcome.picked, k.picked) << static_cast<int>(k.key);
    }
    EXPECT_EQ(EndsTyping(FocusGoesTo::AnotherControl), true);
    EXPECT_EQ(EndsTyping(FocusGoesTo::OwnDropDown), false);
    EXPECT_EQ(EndsTyping(FocusGoesTo::AnotherWindow), false);
}

namespace {

// A list as a toolkit would hold it, recording what the controller does to it.
class FakeList : public TypedListView {
public:
    std::vector<std::u16string> items = kPhases;
    std::u16string text;
    int cursor = 0;
    int selected = -1;
    int changes = 0;
    std::function<void()> handler;  // what the change handler does
    bool goneAfterChange = false;

    // The user types a character at the end, over the completed part, as a toolkit inserts it.
    void Type(TypedListController& controller, char16_t c) {
        controller.KeyPressed(c);
        if (selectionStart >= 0) text.resize(static_cast<std::size_t>(selectionStart));
        selectionStart = -1;
        text.push_back(c);
        cursor = static_cast<int>(text.size());
        controller.Edited();
    }

    std::vector<std::u16string> ListItems() const override { return items; }
    std::u16string ListText() const override { return text; }
    int ListCursor() const override { return cursor; }
    int ListSelected() const override { return selected; }
    void SelectKeepingText(int index) override { selected = index; }
    void SelectShowingText(int index) override {
        selected = index;
        if (index >= 0) text = items[static_cast<std::size_t>(index)];
    }
    void ShowCompletion(const InlineCompletion& completion) override {
        text = completion.text;
        selectionStart = completion.selectionStart;
    }
    bool ReportChange() override {
        ++changes;
        if (handler) handler();
        return !goneAfterChange;
    }
    int selectionStart = -1;
};

}  // namespace

TEST(TypedList, TheControllerSelectsCompletesAndReportsOncePerUserChange) {
    FakeList list;
    TypedListController controller(list);
    list.Type(controller, u't');
    EXPECT_EQ(list.changes, 1);
    EXPECT_EQ(list.text, u"třífázový jistič");  // completed from the cursor on
    EXPECT_EQ(list.selectionStart, 1);
    EXPECT_EQ(list.selected, -1);  // a beginning selects nothing
    // Enter over the completion takes the entry: one more change, then none for the focus leaving.
    controller.TypingEnded();
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(list.changes, 2);
    controller.TypingEnded();
    EXPECT_EQ(list.changes, 2);
    // A pick is always a change and shows the entry.
    controller.Picked(0);
    EXPECT_EQ(list.text, u"jednofázový jistič");
    EXPECT_EQ(list.changes, 3);
}

TEST(TypedList, AKeyThatInsertsNothingIsNotCompleted) {
    FakeList list;
    TypedListController controller(list);
    for (const char16_t c : {u't', u'ř', u'x'}) list.Type(controller, c);
    EXPECT_EQ(list.text, u"třx");
    controller.KeyPressed(u'\b');  // Backspace takes the x
    list.text.pop_back();
    list.cursor = 2;
    controller.Edited();
    EXPECT_EQ(list.text, u"tř");
    EXPECT_EQ(list.changes, 4);
}

TEST(TypedList, NoCompletionAfterAHandlerChangedTheTextOrClosedTheList) {
    FakeList list;
    TypedListController controller(list);
    // A box the change opened let the user go on typing.
    list.handler = [&list] { list.text = u"tř"; };
    list.Type(controller, u't');
    EXPECT_EQ(list.text, u"tř");
    EXPECT_EQ(list.selectionStart, -1);

    FakeList gone;
    TypedListController other(gone);
    gone.goneAfterChange = true;
    gone.Type(other, u't');
    EXPECT_EQ(gone.text, u"t");
    EXPECT_EQ(gone.changes, 1);
}
