#include <QLabel>

#include "UiFixture.h"

using namespace ohmira;

namespace {

// ComboBox3 phases, ComboBox4 power, ComboBox5 breaker, ComboBox6 cross-section.
class ConductorPage : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ShowPage(3);
        TakeDialogs();
    }

    std::vector<int> Selections() const {
        return {Combo("ComboBox4")->currentIndex(), Combo("ComboBox5")->currentIndex(),
                Combo("ComboBox6")->currentIndex()};
    }

    std::vector<std::string> Texts() const {
        return {Combo("ComboBox4")->currentText().toStdString(),
                Combo("ComboBox5")->currentText().toStdString(),
                Combo("ComboBox6")->currentText().toStdString()};
    }

    QStringList Items(const char* name) const {
        QStringList items;
        for (int i = 0; i < Combo(name)->count(); ++i) items << Combo(name)->itemText(i);
        return items;
    }
};

}  // namespace

TEST_F(ConductorPage, StartsWithNoSelectionAndAnEmptyPowerList) {
    for (const char* name : {"ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6"}) {
        EXPECT_EQ(Combo(name)->currentIndex(), -1) << name;
        EXPECT_FALSE(Combo(name)->isEditable()) << name;
    }
    EXPECT_EQ(Combo("ComboBox4")->count(), 0);
    EXPECT_EQ(Items("ComboBox5"), QStringList({"10", "16", "20", "25", "32", "40", "63"}));
    EXPECT_EQ(Items("ComboBox6"), QStringList({"1,5", "2,5", "4", "6", "10", "16", "25"}));
}

TEST_F(ConductorPage, ThreePhaseThenABreakerSelectsItsRow) {
    PickWithMouse("ComboBox3", 1);
    EXPECT_EQ(Items("ComboBox4"),
              QStringList({"5,1", "9,3", "12,1", "15,5", "20,4", "23,9", "37,7"}));
    EXPECT_EQ(Selections(), (std::vector{-1, -1, -1}));
    PickWithMouse("ComboBox5", 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"15,5", "25", "6"}));
}

TEST_F(ConductorPage, EveryColumnMovesTheOtherTwo) {
    PickWithMouse("ComboBox3", 0);
    const struct {
        const char* list;
        int row;
        std::vector<std::string> texts;
    } picks[] = {
        {"ComboBox4", 0, {"1,9", "10", "1,5"}},
        {"ComboBox6", 6, {"13,1", "63", "25"}},
        {"ComboBox5", 4, {"7,1", "32", "10"}},
    };
    for (const auto& pick : picks) {
        PickWithMouse(pick.list, pick.row);
        EXPECT_EQ(Texts(), pick.texts) << pick.list;
    }
}

TEST_F(ConductorPage, KeyboardPicksCount) {
    PickWithKeyboard("ComboBox3", 1);
    EXPECT_EQ(Combo("ComboBox4")->count(), 7);
    PickWithKeyboard("ComboBox6", 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"12,1", "20", "4"}));
}

TEST_F(ConductorPage, PhaseChangeClearsTheRowAndRefillsThePowers) {
    PickWithMouse("ComboBox3", 1);
    PickWithMouse("ComboBox5", 2);
    PickWithMouse("ComboBox3", 0);
    EXPECT_EQ(Selections(), (std::vector{-1, -1, -1}));
    EXPECT_EQ(Items("ComboBox4"), QStringList({"1,9", "3,3", "4,3", "5,5", "7,1", "8,3", "13,1"}));
}

TEST_F(ConductorPage, BreakerBeforeAnyPhaseLeavesThePowerListEmpty) {
    PickWithMouse("ComboBox5", 1);
    EXPECT_EQ(Selections(), (std::vector{-1, 1, 1}));
    EXPECT_EQ(Combo("ComboBox4")->count(), 0);
    PickWithMouse("ComboBox6", 5);
    EXPECT_EQ(Selections(), (std::vector{-1, 5, 5}));
}

TEST_F(ConductorPage, PlacesAndTexts) {
    ExpectPlaces({
        {"Image4", {8, 15, 143, 192}},
        {"Label21", {168, 13, 355, 78}},
        {"ComboBox3", {411, 104, 86, 21}},
        {"ComboBox4", {411, 131, 86, 21}},
        {"ComboBox5", {411, 158, 86, 21}},
        {"ComboBox6", {411, 185, 86, 21}},
    });
    EXPECT_EQ(Find<QLabel>("Label21")->text(),
              "Dimenzování průřezu drátového vodiče v závislosti na proudu, jističi a počtu fází. "
              "Na této kratě můžete přepočítávat průřez, hodnotu jističe a příkon spotřebiče jak "
              "pro jednofázová tak třífázová vedení o napětí 240 resp. 400 Volt. Ve výpočtech je "
              "zahrnuta teplota okolí do 30°C, způsob uložení ve zdi nebo v zemi a materiál vodiče "
              "měď [Cu]. Vyberte počet fází a jednu další známou hodnotu. Ostatní dvě budou "
              "vypočteny.");
    ExpectTexts({
        {"Label12", "Počet fází:"},
        {"Label13", "Nejbližsí vyšší maximální příkon všech spotřebičů:"},
        {"Label18", "[kW]"},
        {"Label14", "Jistič:"},
        {"Label15", "[A]"},
        {"Label16", "Průřez vodiče:"},
        {"Label17", "[mm2]"},
    });
    EXPECT_EQ(Combo("ComboBox3")->itemText(0), "Jednofázový");
    EXPECT_EQ(Combo("ComboBox3")->itemText(1), "Třífázový");
}
