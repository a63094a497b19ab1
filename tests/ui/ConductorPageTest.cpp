/*
 * Checks the conductor page, where power, breaker and cross-section behave as three columns of one
 * table with seven rows. Picking an entry in one column selects the same row in the other two. The
 * phase list decides which powers fill the first column, and changing it clears the selected row.
 * The tests pick entries by mouse or keyboard and compare either the row indexes or the shown
 * texts of the three lists.
 */
#include "UiFixture.h"

using namespace ohmira;

namespace {

using Texts = std::vector<std::string>;

// ComboBox3 phases, ComboBox4 power, ComboBox5 breaker, ComboBox6 cross-section.
class ConductorPage : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ShowPage(3);
        TakeDialogs();
    }

    // The order is power, breaker, cross-section, the same as in Shown(), so an expected triple
    // reads as one table row. An index of -1 means nothing is selected.
    std::vector<int> Selections() const {
        return {Form().ComboBox4.ItemIndex(), Form().ComboBox5.ItemIndex(),
                Form().ComboBox6.ItemIndex()};
    }

    Texts Shown() const {
        return {Form().ComboBox4.Text(), Form().ComboBox5.Text(), Form().ComboBox6.Text()};
    }

    static Texts Items(const TComboBox& list) {
        Texts items;
        for (int i = 0; i < list.ItemCount(); ++i) items.push_back(list.Item(i));
        return items;
    }
};

}  // namespace

// The lists cannot be typed into, so an entry of the list is the only thing a user can choose.
// Breakers and cross-sections are there from the start, while the powers wait for a phase.
TEST_F(ConductorPage, StartsWithNoSelectionAndAnEmptyPowerList) {
    for (TComboBox* list :
         {&Form().ComboBox3, &Form().ComboBox4, &Form().ComboBox5, &Form().ComboBox6}) {
        EXPECT_EQ(list->ItemIndex(), -1) << list->Name();
        EXPECT_FALSE(test::IsEditable(*list)) << list->Name();
    }
    EXPECT_EQ(Form().ComboBox4.ItemCount(), 0);
    EXPECT_EQ(Items(Form().ComboBox5), (Texts{"10", "16", "20", "25", "32", "40", "63"}));
    EXPECT_EQ(Items(Form().ComboBox6), (Texts{"1,5", "2,5", "4", "6", "10", "16", "25"}));
}

TEST_F(ConductorPage, ThreePhaseThenABreakerSelectsItsRow) {
    test::PickWithMouse(Form().ComboBox3, 1);
    EXPECT_EQ(Items(Form().ComboBox4),
              (Texts{"5,1", "9,3", "12,1", "15,5", "20,4", "23,9", "37,7"}));
    // Choosing the phases fills the power list but selects no row by itself.
    EXPECT_EQ(Selections(), (std::vector{-1, -1, -1}));
    // Row 3 in each column: the fourth power is 15,5, the fourth breaker 25 and the fourth
    // cross-section 6.
    test::PickWithMouse(Form().ComboBox5, 3);
    EXPECT_EQ(Shown(), (Texts{"15,5", "25", "6"}));
}

// Each pick starts from the row the previous one left, going 0, 6, 4, so all three lists have to
// move every time. Rows 0 and 6 are also the two ends of the table.
TEST_F(ConductorPage, EveryColumnMovesTheOtherTwo) {
    test::PickWithMouse(Form().ComboBox3, 0);
    const struct {
        // A reference, because the pick must act on the form's own list.
        TComboBox& list;
        int row;
        Texts shown;
    } picks[] = {
        {Form().ComboBox4, 0, {"1,9", "10", "1,5"}},
        {Form().ComboBox6, 6, {"13,1", "63", "25"}},
        {Form().ComboBox5, 4, {"7,1", "32", "10"}},
    };
    for (const auto& pick : picks) {
        test::PickWithMouse(pick.list, pick.row);
        EXPECT_EQ(Shown(), pick.shown) << pick.list.Name();
    }
}

TEST_F(ConductorPage, KeyboardPicksCount) {
    test::PickWithKeyboard(Form().ComboBox3, 1);
    EXPECT_EQ(Form().ComboBox4.ItemCount(), 7);
    test::PickWithKeyboard(Form().ComboBox6, 2);
    EXPECT_EQ(Shown(), (Texts{"12,1", "20", "4"}));
}

// Row 2 is selected before the phase changes, so the three -1 values show that it was cleared. The
// refill must replace the three-phase powers and not add to them: there are again seven entries,
// now starting at 1,9 instead of 5,1.
TEST_F(ConductorPage, PhaseChangeClearsTheRowAndRefillsThePowers) {
    test::PickWithMouse(Form().ComboBox3, 1);
    test::PickWithMouse(Form().ComboBox5, 2);
    test::PickWithMouse(Form().ComboBox3, 0);
    EXPECT_EQ(Selections(), (std::vector{-1, -1, -1}));
    EXPECT_EQ(Items(Form().ComboBox4), (Texts{"1,9", "3,3", "4,3", "5,5", "7,1", "8,3", "13,1"}));
}

// Without a phase there are no powers to select, so that index stays at -1, but breaker and
// cross-section still move together, whichever of them is picked.
TEST_F(ConductorPage, BreakerBeforeAnyPhaseLeavesThePowerListEmpty) {
    test::PickWithMouse(Form().ComboBox5, 1);
    EXPECT_EQ(Selections(), (std::vector{-1, 1, 1}));
    EXPECT_EQ(Form().ComboBox4.ItemCount(), 0);
    test::PickWithMouse(Form().ComboBox6, 5);
    EXPECT_EQ(Selections(), (std::vector{-1, 5, 5}));
}

TEST_F(ConductorPage, PlacesAndTexts) {
    ExpectPlaces({
        {Form().Image4, {8, 15, 143, 192}},
        {Form().Label21, {168, 13, 355, 78}},
        {Form().ComboBox3, {411, 104, 86, 21}},
        {Form().ComboBox4, {411, 131, 86, 21}},
        {Form().ComboBox5, {411, 158, 86, 21}},
        {Form().ComboBox6, {411, 185, 86, 21}},
    });
    ExpectTexts({
        {&Form().Label21,
         "Dimenzování průřezu drátového vodiče v závislosti na proudu, jističi a počtu fází. "
         "Na této kratě můžete přepočítávat průřez, hodnotu jističe a příkon spotřebiče jak "
         "pro jednofázová tak třífázová vedení o napětí 240 resp. 400 Volt. Ve výpočtech je "
         "zahrnuta teplota okolí do 30°C, způsob uložení ve zdi nebo v zemi a materiál vodiče "
         "měď [Cu]. Vyberte počet fází a jednu další známou hodnotu. Ostatní dvě budou "
         "vypočteny."},
        {&Form().Label12, "Počet fází:"},
        {&Form().Label13, "Nejbližsí vyšší maximální příkon všech spotřebičů:"},
        {&Form().Label18, "[kW]"},
        {&Form().Label14, "Jistič:"},
        {&Form().Label15, "[A]"},
        {&Form().Label16, "Průřez vodiče:"},
        {&Form().Label17, "[mm2]"},
    });
    // The position in this list carries the meaning: index 0 gives the single-phase powers and
    // index 1 the three-phase ones.
    EXPECT_EQ(Items(Form().ComboBox3), (Texts{"Jednofázový", "Třífázový"}));
}
