#include <QLabel>

#include "UiFixture.h"

using namespace ohmira;

namespace {

constexpr const char* kChooseLoad = "Vyberte typ spotřebiče!";
constexpr const char* kChoosePhases = "Vyberte počet fází!";

// ComboBox2 is the phase list (0 single, 1 three), ComboBox1 the load list (0 ordinary,
// 1 motors), Edit5 the power, Edit3 the current and Edit4 the breaker.
class BreakerPage : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ShowPage(2);
        TakeDialogs();
    }

    void ChooseBoth(int phase, int load) {
        PickWithMouse("ComboBox1", load);
        PickWithMouse("ComboBox2", phase);
        TakeDialogs();
    }
};

}  // namespace

TEST_F(BreakerPage, StartsWithNothingChosen) {
    for (const char* name : {"ComboBox1", "ComboBox2"}) {
        EXPECT_EQ(Combo(name)->currentIndex(), -1) << name;
        EXPECT_EQ(Combo(name)->currentText(), "Vyberte") << name;
        EXPECT_TRUE(Combo(name)->isEditable()) << name;
    }
    for (const char* name : {"Edit3", "Edit4", "Edit5"}) EXPECT_EQ(Text(name), "0") << name;
    EXPECT_TRUE(Edit("Edit3")->isReadOnly());
    EXPECT_TRUE(Edit("Edit4")->isReadOnly());
    EXPECT_EQ(Edit("Edit3")->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST_F(BreakerPage, EveryPowerKeystrokeRemindsOfBothMissingChoices) {
    QLineEdit* power = Focus("Edit5");
    QTest::keyClick(power, Qt::Key_Backspace);
    QTest::keyClick(power, Qt::Key_0);
    EXPECT_EQ(TakeDialogs(), (std::vector{Message(kChooseLoad), Message(kChoosePhases),
                                          Message(kChooseLoad), Message(kChoosePhases)}));
}

TEST_F(BreakerPage, PickingOneListRemindsOfTheOtherOnlyForAPositivePower) {
    PickWithMouse("ComboBox2", 0);
    EXPECT_TRUE(TakeDialogs().empty()) << "power 0";

    Retype("Edit5", "100");
    TakeDialogs();
    PickWithMouse("ComboBox2", 1);
    EXPECT_EQ(TakeDialogs(), std::vector{Message(kChooseLoad)});
}

TEST_F(BreakerPage, PickingTheLoadAgainRemindsOfThePhases) {
    PickWithMouse("ComboBox1", 0);
    Retype("Edit5", "100");
    TakeDialogs();
    PickWithMouse("ComboBox1", 0);
    EXPECT_EQ(TakeDialogs(), std::vector{Message(kChoosePhases)});
}

TEST_F(BreakerPage, EmptiedPowerWithAListOpenEscapesAsAnIntegerError) {
    PickWithMouse("ComboBox1", 0);
    Retype("Edit5", "");
    TakeDialogs();
    PickWithMouse("ComboBox1", 1);
    EXPECT_EQ(TakeDialogs(), std::vector{Error("'' is not a valid integer value.")});
}

TEST_F(BreakerPage, SizesOnEveryChange) {
    ChooseBoth(0, 0);
    Retype("Edit5", "2300");
    EXPECT_TRUE(TakeDialogs().empty());
    EXPECT_EQ(Text("Edit3"), "9");
    EXPECT_EQ(Text("Edit4"), "B16");

    PickWithMouse("ComboBox2", 1);
    EXPECT_EQ(Text("Edit3"), "3");
    EXPECT_EQ(Text("Edit4"), "3x B6");

    PickWithKeyboard("ComboBox1", 1);
    EXPECT_EQ(Text("Edit4"), "3x C6");
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(BreakerPage, FractionalPowerInBothModes) {
    ChooseBoth(0, 0);
    Retype("Edit5", "2300");
    Retype("Edit5", "1500,5");
    EXPECT_EQ(Text("Edit3"), "6");  // from 1500, the last whole number typed
    EXPECT_EQ(Text("Edit4"), "B10");

    PickWithMouse("ComboBox2", 1);
    EXPECT_EQ(Text("Edit3"), "2");
    EXPECT_EQ(Text("Edit4"), "3x B6");
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(BreakerPage, UnreadablePowerLeavesTheResults) {
    ChooseBoth(0, 0);
    Retype("Edit5", "2300");
    Retype("Edit5", "abc");
    EXPECT_EQ(Text("Edit3"), "9");
    EXPECT_EQ(Text("Edit4"), "B16");
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(BreakerPage, TypedListTextThatMatchesNoEntryLeavesNoSelection) {
    PickWithMouse("ComboBox2", 0);
    QLineEdit* typed = Combo("ComboBox2")->lineEdit();
    typed->setFocus();
    typed->selectAll();
    QTest::keyClicks(typed, "xyz");
    EXPECT_EQ(Combo("ComboBox2")->currentIndex(), -1);
    EXPECT_EQ(Combo("ComboBox2")->currentText(), "xyz");
    EXPECT_EQ(Combo("ComboBox2")->count(), 2);
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(Combo("ComboBox2")->count(), 2);  // Enter never adds an entry
}

TEST_F(BreakerPage, TabOrder) {
    const char* order[] = {"Edit3", "Edit5", "Edit4", "ComboBox1", "ComboBox2"};
    Edit("Edit3")->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* expected = Find(order[i]);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus)) << order[i];
    }
}

TEST_F(BreakerPage, PlacesAndTexts) {
    ExpectPlaces({
        {"Image3", {3, 3, 102, 213}},
        {"Label11", {123, 7, 387, 117}},
        {"ComboBox2", {200, 130, 114, 21}},
        {"Edit5", {432, 130, 73, 21}},
        {"ComboBox1", {200, 157, 114, 21}},
        {"Edit3", {432, 157, 73, 21}},
        {"Edit4", {432, 184, 73, 21}},
    });
    EXPECT_EQ(Find<QLabel>("Label11")->text(),
              "Dimenzování jističe. Dle Vámi zadaných hodnot se vypočte předpokládaný proud "
              "zaokrouhlený na celé ampéry směrem nahoru. Účiník je ve výpočtu stanoven 1. Dále se "
              "v poli \"Doporučený jistič\" zobrazí vhodný jistič pro vypočítaný proud včetně "
              "potřebného naddimenzování pro tzv. rozběhový proud. V poli \"Počet fází\" vyberte "
              "kolika fázový jistič/systém chcete počítat. V poli \"Typ spotřebiče\" zvolte zda se "
              "jedná o běžné domácí spotřebiče, motory atd. Do pole \"Celkový příkon\" vepište "
              "celkový příkon spotřebičů, které mají být jističi podřízeny. Ve výpočtech není "
              "zahrnut průřez vodiče, ten lze spočítat na krtě \"Dimenzování vodiče!.");
    ExpectTexts({
        {"Label8", "Počet fází:"},
        {"Label6", "Celkový příkon:"},
        {"Label9", "[W]"},
        {"Label7", "Typ spotřebiče"},
        {"Label4", "Předpokládaný proud:"},
        {"Label10", "[A]"},
        {"Label5", "Doporučený jistič:"},
    });
    EXPECT_EQ(Combo("ComboBox2")->itemText(0), "jednofázový jistič");
    EXPECT_EQ(Combo("ComboBox2")->itemText(1), "třífázový jistič");
    EXPECT_EQ(Combo("ComboBox1")->itemText(0), "Běžná elektroinstalace");
    EXPECT_EQ(Combo("ComboBox1")->itemText(1), "Motory a spouštěče");
}
