/*
 * Drives the breaker page as a user would, with mouse, keys and typing, and checks what it shows.
 * A change of the power or a pick in either list makes the page work out the current and the
 * breaker again, or remind of a list still without a choice. Dialogs gather until TakeDialogs
 * hands them over and empties the store, so the tests call it before a step to drop earlier ones
 * and after it to see what that step raised.
 */
#include "UiFixture.h"

using namespace ohmira;
using test::Key;

namespace {

constexpr const char* kChooseLoad = "Vyberte typ spotřebiče!";
constexpr const char* kChoosePhases = "Vyberte počet fází!";

// ComboBox2 is the phase list (0 single, 1 three), ComboBox1 the load list (0 ordinary,
// 1 motors), Edit5 the power, Edit3 the current and Edit4 the breaker.
class BreakerPage : public UiTest {
protected:
    // Dialogs from opening the page are dropped here, so that a test sees only those of its own
    // steps.
    void SetUp() override {
        UiTest::SetUp();
        ShowPage(2);
        TakeDialogs();
    }

    // Drops what the picks raise, so a test can go on to expect no dialogs at all.
    void ChooseBoth(int phase, int load) {
        test::PickWithMouse(Form().ComboBox1, load);
        test::PickWithMouse(Form().ComboBox2, phase);
        TakeDialogs();
    }

    // The current first, then the breaker; the expected pairs below rely on this order.
    std::vector<std::string> Results() const { return {Form().Edit3.Text(), Form().Edit4.Text()}; }
};

}  // namespace

// The lists show a prompt while nothing is selected, so their text alone does not tell whether a
// choice was made; ItemIndex does.
TEST_F(BreakerPage, StartsWithNothingChosen) {
    for (TComboBox* list : {&Form().ComboBox1, &Form().ComboBox2}) {
        EXPECT_EQ(list->ItemIndex(), -1) << list->Name();
        EXPECT_EQ(list->Text(), "Vyberte") << list->Name();
        EXPECT_TRUE(test::IsEditable(*list)) << list->Name();
    }
    for (TEdit* edit : {&Form().Edit3, &Form().Edit4, &Form().Edit5})
        EXPECT_EQ(edit->Text(), "0") << edit->Name();
    EXPECT_TRUE(test::IsReadOnly(Form().Edit3));
    EXPECT_TRUE(test::IsReadOnly(Form().Edit4));
    // Read-only, yet still a stop for the Tab key: TabOrder starts from this field.
    EXPECT_TRUE(test::TakesTabFocus(Form().Edit3));
}

TEST_F(BreakerPage, EveryPowerKeystrokeRemindsOfBothMissingChoices) {
    test::Focus(Form().Edit5);
    // The cursor goes behind the 0, so Backspace empties the field and the typed 0 is a second
    // change. Each change reminds of the load and then of the phases, four dialogs in all.
    test::SetCursorPosition(Form().Edit5, 1);
    test::Press(Key::Backspace);
    test::Type("0");
    EXPECT_EQ(TakeDialogs(), (std::vector{Message(kChooseLoad), Message(kChoosePhases),
                                          Message(kChooseLoad), Message(kChoosePhases)}));
}

TEST_F(BreakerPage, PickingOneListRemindsOfTheOtherOnlyForAPositivePower) {
    test::PickWithMouse(Form().ComboBox2, 0);
    EXPECT_TRUE(TakeDialogs().empty()) << "power 0";

    Retype(Form().Edit5, "100");
    // Typing 100 raised reminders of its own; they must go before the pick is looked at.
    TakeDialogs();
    test::PickWithMouse(Form().ComboBox2, 1);
    EXPECT_EQ(TakeDialogs(), std::vector{Message(kChooseLoad)});
}

TEST_F(BreakerPage, PickingTheLoadAgainRemindsOfThePhases) {
    test::PickWithMouse(Form().ComboBox1, 0);
    Retype(Form().Edit5, "100");
    TakeDialogs();
    // The entry is already selected, but picking it again still counts as a change and runs the
    // checks.
    test::PickWithMouse(Form().ComboBox1, 0);
    EXPECT_EQ(TakeDialogs(), std::vector{Message(kChoosePhases)});
}

TEST_F(BreakerPage, EmptiedPowerWithAListOpenEscapesAsAnIntegerError) {
    test::PickWithMouse(Form().ComboBox1, 0);
    Retype(Form().Edit5, "");
    TakeDialogs();
    // The emptied power is read as an integer before the missing phases are noticed, so the error
    // is the only dialog and no reminder comes with it.
    test::PickWithMouse(Form().ComboBox1, 1);
    EXPECT_EQ(TakeDialogs(), std::vector{Error("'' is not a valid integer value.")});
}

TEST_F(BreakerPage, SizesOnEveryChange) {
    ChooseBoth(0, 0);
    Retype(Form().Edit5, "2300");
    EXPECT_TRUE(TakeDialogs().empty());
    EXPECT_EQ(Results(), (std::vector<std::string>{"9", "B16"}));

    // A pick alone recalculates from the power that stands: 9 and B16 for one phase become 3 and
    // 3x B6 for three.
    test::PickWithMouse(Form().ComboBox2, 1);
    EXPECT_EQ(Results(), (std::vector<std::string>{"3", "3x B6"}));

    test::PickWithKeyboard(Form().ComboBox1, 1);
    EXPECT_EQ(Form().Edit4.Text(), "3x C6");
    EXPECT_TRUE(TakeDialogs().empty());
}

// The same 1500,5 gives results for three phases and none for one. Going back to one phase must
// empty both fields again, not keep the 2 and 3x B6.
TEST_F(BreakerPage, FractionalPowerInBothModes) {
    ChooseBoth(0, 0);
    Retype(Form().Edit5, "1500,5");
    EXPECT_EQ(Results(), (std::vector<std::string>{"", ""}));
    test::PickWithMouse(Form().ComboBox2, 1);
    EXPECT_EQ(Results(), (std::vector<std::string>{"2", "3x B6"}));
    test::PickWithMouse(Form().ComboBox2, 0);
    EXPECT_EQ(Results(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(TakeDialogs().empty());
}

// Typed a character at a time over an emptied field: after each one, what the power gives and
// nothing else, never a result left from an earlier power.
TEST_F(BreakerPage, WhatThePowerCannotGiveIsEmpty) {
    struct From {
        const char* prefix;  // from this much of the text on, until the next one
        const char* current;
        const char* breaker;
    };
    struct Row {
        int phase;
        const char* power;
        // Ordered from the shorter prefix to the longer, as the last one that matches is taken.
        std::vector<From> shown;
    };
    const Row rows[] = {
        {0, "1500,5", {{"1500", "6", "B10"}, {"1500,", "", ""}}},
        {1, "100,5", {{"100", "0", "3x B2"}, {"100,", "0", ""}}},
        {0, "10 000", {{"10", "0", "B2"}, {"10 ", "", ""}}},
        {1, "10 000", {{"10", "0", "3x B2"}, {"10 ", "0", ""}, {"10 0", "", ""}}},
        {1, "40 000", {{"40 000", "", ""}}},
        {0, "abc", {{"a", "", ""}}},
        {0, "2300", {{"2", "0", "B2"}, {"2300", "9", "B16"}}},
    };
    ChooseBoth(0, 0);
    int phase = 0;
    for (const Row& row : rows) {
        // Picks only when the phase differs from the previous row's; the 0 it starts from is what
        // ChooseBoth has just chosen.
        if (row.phase != phase) test::PickWithMouse(Form().ComboBox2, phase = row.phase);
        Retype(Form().Edit5, "");
        EXPECT_EQ(Results(), (std::vector<std::string>{"", ""})) << "emptied, phase " << phase;
        const std::string power = row.power;
        // Typed byte by byte, which works because the powers in the table are plain ASCII.
        for (std::size_t typed = 1; typed <= power.size(); ++typed) {
            test::Type(power.substr(typed - 1, 1));
            const std::string text = power.substr(0, typed);
            const From* expected = nullptr;
            // No break at a match: "1500,5" begins with both "1500" and "1500,", and the later
            // entry wins.
            for (const From& from : row.shown) {
                if (text.rfind(from.prefix, 0) == 0) expected = &from;
            }
            // Texts before the first prefix are not checked, such as "1", "15" and "150" on the
            // way to "1500".
            if (expected == nullptr) continue;
            EXPECT_EQ(Results(), (std::vector<std::string>{expected->current, expected->breaker}))
                << "phase " << phase << ", power \"" << text << "\"";
        }
    }
    // With both lists chosen, neither an emptied nor an unreadable power raises a dialog; the
    // fields just go empty.
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(BreakerPage, TypedListTextThatMatchesNoEntryLeavesNoSelection) {
    TComboBox& phases = Form().ComboBox2;
    test::PickWithMouse(phases, 0);
    test::Focus(phases);
    // Selected as a whole, the entry's text is replaced by the typing instead of added to. Neither
    // entry begins with x, so no completion alters what was typed.
    test::SelectAll(phases);
    test::Type("xyz");
    EXPECT_EQ(phases.ItemIndex(), -1);
    EXPECT_EQ(phases.Text(), "xyz");
    test::Press(Key::Return);
    EXPECT_EQ(phases.ItemCount(), 2);  // Enter never adds an entry
    EXPECT_EQ(phases.ItemIndex(), -1);
}

TEST_F(BreakerPage, TabOrder) {
    TControl* order[] = {&Form().Edit3, &Form().Edit5, &Form().Edit4, &Form().ComboBox1,
                         &Form().ComboBox2};
    test::Focus(*order[0]);
    // Each Tab goes on from where the last one landed, so one wrong stop can fail the later checks
    // too.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        test::Press(Key::Tab);
        EXPECT_TRUE(order[i]->Focused()) << order[i]->Name();
    }
}

TEST_F(BreakerPage, PlacesAndTexts) {
    // Left, top, width and height. TextFitTest uses the same boxes for the picture, the phase list
    // and the power field, so a change here belongs there as well.
    ExpectPlaces({
        {Form().Image3, {3, 3, 102, 213}},
        {Form().Label11, {123, 7, 387, 117}},
        {Form().ComboBox2, {200, 130, 114, 21}},
        {Form().Edit5, {432, 130, 73, 21}},
        {Form().ComboBox1, {200, 157, 114, 21}},
        {Form().Edit3, {432, 157, 73, 21}},
        {Form().Edit4, {432, 184, 73, 21}},
    });
    ExpectTexts({
        {&Form().Label11,
         "Dimenzování jističe. Dle Vámi zadaných hodnot se vypočte předpokládaný proud "
         "zaokrouhlený na celé ampéry směrem nahoru. Účiník je ve výpočtu stanoven 1. Dále se "
         "v poli \"Doporučený jistič\" zobrazí vhodný jistič pro vypočítaný proud včetně "
         "potřebného naddimenzování pro tzv. rozběhový proud. V poli \"Počet fází\" vyberte "
         "kolika fázový jistič/systém chcete počítat. V poli \"Typ spotřebiče\" zvolte zda se "
         "jedná o běžné domácí spotřebiče, motory atd. Do pole \"Celkový příkon\" vepište "
         "celkový příkon spotřebičů, které mají být jističi podřízeny. Ve výpočtech není "
         "zahrnut průřez vodiče, ten lze spočítat na krtě \"Dimenzování vodiče!."},
        {&Form().Label8, "Počet fází:"},
        {&Form().Label6, "Celkový příkon:"},
        {&Form().Label9, "[W]"},
        {&Form().Label7, "Typ spotřebiče"},
        {&Form().Label4, "Předpokládaný proud:"},
        {&Form().Label10, "[A]"},
        {&Form().Label5, "Doporučený jistič:"},
    });
    // The tests above pick by index, so the order of the entries matters: 0 and 1 must stay single
    // and three phases here, ordinary loads and motors below.
    EXPECT_EQ(Form().ComboBox2.Item(0), "jednofázový jistič");
    EXPECT_EQ(Form().ComboBox2.Item(1), "třífázový jistič");
    EXPECT_EQ(Form().ComboBox1.Item(0), "Běžná elektroinstalace");
    EXPECT_EQ(Form().ComboBox1.Item(1), "Motory a spouštěče");
}
