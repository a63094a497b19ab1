#include "UiFixture.h"
#include "platform/Controls.h"

using namespace ohmira;
using test::Key;

namespace {

// A bare form with one editable and one pick-only list, counting their change events.
class ListEvents : public ::testing::Test {
protected:
    void SetUp() override {
        for (TComboBox* list : {&typed_, &picked_}) list->AddItems({"alfa", "beta", "gama"});
        typed_.SetText("Vyberte");
        typed_.OnChange = [this] { ++typedChanges_; };
        picked_.OnChange = [this] { ++pickedChanges_; };
        form_.SetClientSize(300, 100);
        typed_.SetBounds(10, 10, 120, 21);
        picked_.SetBounds(150, 10, 120, 21);
        form_.Show();
        ASSERT_TRUE(test::WaitForActive(form_));
    }

    void TypeInto(TComboBox& list, const char* text) {
        test::Focus(list);
        test::SelectAll(list);
        test::Type(text);
    }

    TForm form_{"ListForm"};
    TComboBox typed_{form_, "Typed", TComboBoxStyle::csDropDown};
    TComboBox picked_{form_, "Picked", TComboBoxStyle::csDropDownList};
    int typedChanges_ = 0;
    int pickedChanges_ = 0;
};

}  // namespace

TEST_F(ListEvents, FilledListsStartWithoutASelectionAndKeepTheirText) {
    EXPECT_EQ(typed_.ItemIndex(), -1);
    EXPECT_EQ(typed_.Text(), "Vyberte");
    EXPECT_EQ(picked_.ItemIndex(), -1);
    EXPECT_EQ(typed_.ItemCount(), 3);
}

TEST_F(ListEvents, TheProgramsOwnChangesNeverFire) {
    picked_.SetItemIndex(2);
    picked_.SetItemIndex(-1);
    picked_.Clear();
    picked_.AddItems({"x", "y"});
    typed_.SetItemIndex(1);
    typed_.SetText("other");
    test::ProcessEvents();
    EXPECT_EQ(pickedChanges_, 0);
    EXPECT_EQ(typedChanges_, 0);
    EXPECT_EQ(picked_.ItemIndex(), -1);
    EXPECT_EQ(picked_.Text(), "");
}

TEST_F(ListEvents, ArrowKeysOnAClosedListArePicksAndStopAtTheEnds) {
    test::Focus(picked_);
    test::Press(Key::Down);
    test::Press(Key::Down);
    EXPECT_EQ(pickedChanges_, 2);
    EXPECT_EQ(picked_.ItemIndex(), 1);
    EXPECT_EQ(picked_.Text(), "beta");
    test::Press(Key::Down);
    test::Press(Key::Down);  // already at the last entry: no move, no change
    EXPECT_EQ(pickedChanges_, 3);
    EXPECT_EQ(picked_.ItemIndex(), 2);
}

// The pointer on any entry's row picks it, even on an entry wider than the list, where an engine
// may find the list itself under the pointer (WebKit's overlay scrollbar for the overflow).
TEST_F(ListEvents, AMousePickTakesEveryEntryEvenOneWiderThanTheList) {
    typed_.Clear();
    typed_.AddItems({"krátká", "položka mnohem delší, než je celý rozbalený seznam", "třetí"});
    for (int row : {0, 1, 2, 1}) {
        test::PickWithMouse(typed_, row);
        EXPECT_EQ(typed_.ItemIndex(), row);
    }
    EXPECT_EQ(typedChanges_, 4);
    EXPECT_EQ(typed_.Text(), "položka mnohem delší, než je celý rozbalený seznam");
}

TEST_F(ListEvents, AMousePickReportsItsEntry) {
    test::PickWithMouse(picked_, 2);
    EXPECT_EQ(pickedChanges_, 1);
    EXPECT_EQ(picked_.Text(), "gama");
    test::PickWithMouse(typed_, 1);
    EXPECT_EQ(typedChanges_, 1);
    EXPECT_EQ(typed_.Text(), "beta");
    EXPECT_EQ(typed_.ItemIndex(), 1);
    test::PickWithMouse(typed_, 1);  // a typed list reports the entry already chosen too
    EXPECT_EQ(typedChanges_, 2);
}

TEST_F(ListEvents, AMousePickReportsEvenTheEntryAlreadyChosen) {
    if (!test::ReportsPickOfTheChosenEntry()) GTEST_SKIP() << "a browser's <select> does not";
    test::PickWithMouse(picked_, 2);
    test::PickWithMouse(picked_, 2);
    EXPECT_EQ(pickedChanges_, 2);
}

TEST_F(ListEvents, EachTypedKeystrokeFiresOnceAndEnterAddsNothing) {
    TypeInto(typed_, "zz");
    EXPECT_EQ(typedChanges_, 2);
    EXPECT_EQ(typed_.ItemIndex(), -1);
    test::Press(Key::Return);
    EXPECT_EQ(typed_.ItemCount(), 3);
    EXPECT_EQ(typed_.ItemIndex(), -1);
    EXPECT_EQ(typedChanges_, 2);
}

TEST_F(ListEvents, TypingAWholeEntrySelectsItAndEnterIsNoSecondChange) {
    TypeInto(typed_, "beta");
    EXPECT_EQ(typed_.ItemIndex(), 1);
    const int afterTyping = typedChanges_;
    test::Press(Key::Return);
    EXPECT_EQ(typedChanges_, afterTyping);
    EXPECT_EQ(typed_.ItemIndex(), 1);
}

// The name in another case selects the entry as well; when the typing ends the list shows the
// entry's own spelling, and that is no second change.
TEST_F(ListEvents, AWholeEntryInAnotherCaseSelectsItToo) {
    TypeInto(typed_, "BETA");
    EXPECT_EQ(typed_.ItemIndex(), 1);
    EXPECT_EQ(typed_.Text(), "BETA");
    const int afterTyping = typedChanges_;
    test::Press(Key::Tab);
    EXPECT_EQ(typedChanges_, afterTyping);
    EXPECT_EQ(typed_.Text(), "beta");
}

// A typed beginning is completed in the text but selects nothing until Enter accepts it, which
// is one more change.
TEST_F(ListEvents, TypedBeginningIsCompletedAndSelectedOnEnter) {
    TypeInto(typed_, "ga");
    EXPECT_EQ(typed_.Text(), "gama");
    EXPECT_EQ(typed_.ItemIndex(), -1);
    EXPECT_EQ(typedChanges_, 2);
    test::Press(Key::Return);
    EXPECT_EQ(typed_.ItemIndex(), 2);
    EXPECT_EQ(typedChanges_, 3);
}

TEST_F(ListEvents, LeavingAListWithACompletedBeginningTakesTheEntry) {
    TypeInto(typed_, "al");
    EXPECT_EQ(typed_.Text(), "alfa");
    test::Focus(picked_);
    EXPECT_EQ(typed_.ItemIndex(), 0);
    EXPECT_EQ(typedChanges_, 3);
}

TEST_F(ListEvents, TypingInsideTheTextKeepsTheCursorWhereItIs) {
    test::Focus(typed_);
    test::SetCursorPosition(typed_, 3);
    test::Type("xy");
    EXPECT_EQ(typed_.Text(), "Vybxyerte");
    EXPECT_EQ(test::CursorPosition(typed_), 5);
    EXPECT_EQ(typedChanges_, 2);
}
