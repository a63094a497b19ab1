#include "UiFixture.h"
#include "platform/Controls.h"

using namespace ohmira;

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
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.impl().Widget()));
    }

    QComboBox* Typed() const { return static_cast<QComboBox*>(typed_.impl().Widget()); }
    QComboBox* Picked() const { return static_cast<QComboBox*>(picked_.impl().Widget()); }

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
    EXPECT_EQ(pickedChanges_, 0);
    EXPECT_EQ(typedChanges_, 0);
    EXPECT_EQ(picked_.ItemIndex(), -1);
    EXPECT_EQ(picked_.Text(), "");
}

TEST_F(ListEvents, ArrowKeysOnAClosedListArePicks) {
    Picked()->setFocus();
    QTest::keyClick(Picked(), Qt::Key_Down);
    QTest::keyClick(Picked(), Qt::Key_Down);
    EXPECT_EQ(pickedChanges_, 2);
    EXPECT_EQ(picked_.ItemIndex(), 1);
}

TEST_F(ListEvents, EachTypedKeystrokeFiresOnceAndEnterAddsNothing) {
    QLineEdit* edit = Typed()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "zz");
    EXPECT_EQ(typedChanges_, 2);
    EXPECT_EQ(typed_.ItemIndex(), -1);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(typed_.ItemCount(), 3);
    EXPECT_EQ(typed_.ItemIndex(), -1);
}

TEST_F(ListEvents, TypingAWholeEntrySelectsItAndEnterIsNoSecondChange) {
    QLineEdit* edit = Typed()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "beta");
    EXPECT_EQ(typed_.ItemIndex(), 1);
    const int afterTyping = typedChanges_;
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(typedChanges_, afterTyping);
    EXPECT_EQ(typed_.ItemIndex(), 1);
}

// A typed beginning is completed in the text but selects nothing until Enter accepts it, which
// is one more change.
TEST_F(ListEvents, TypedBeginningIsCompletedAndSelectedOnEnter) {
    QLineEdit* edit = Typed()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "ga");
    EXPECT_EQ(typed_.Text(), "gama");
    EXPECT_EQ(typed_.ItemIndex(), -1);
    EXPECT_EQ(typedChanges_, 2);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(typed_.ItemIndex(), 2);
    EXPECT_EQ(typedChanges_, 3);
}

TEST_F(ListEvents, TypingInsideTheTextKeepsTheCursorWhereItIs) {
    QLineEdit* edit = Typed()->lineEdit();
    edit->setFocus();
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, "xy");
    EXPECT_EQ(typed_.Text(), "Vybxyerte");
    EXPECT_EQ(edit->cursorPosition(), 5);
    EXPECT_EQ(typedChanges_, 2);
}
