#include <QLabel>

#include "UiFixture.h"

using namespace ohmira;

namespace {

class CrossSectionPage : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ShowPage(1);
        TakeDialogs();
    }
};

}  // namespace

TEST_F(CrossSectionPage, StartsAtZeroAndComputesNothingUntilEdited) {
    EXPECT_EQ(Text("Edit1"), "0");
    EXPECT_EQ(Text("Edit2"), "0");
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(CrossSectionPage, DiameterConvertsOnEveryKeystroke) {
    QLineEdit* edit = Focus("Edit1");
    edit->selectAll();
    const struct {
        char key;
        const char* section;
    } steps[] = {{'2', "3,14"}, {',', "3,14"}, {'5', "4,90625"}};
    for (const auto& step : steps) {
        QTest::keyClicks(edit, QString(QChar(step.key)));
        EXPECT_EQ(Text("Edit2"), step.section) << "after " << step.key;
    }
    EXPECT_EQ(Text("Edit1"), "2,5");
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(CrossSectionPage, SectionConvertsBackWithoutTouchingWhatIsTyped) {
    Retype("Edit2", "10");
    EXPECT_EQ(Text("Edit1"), "3,56915305124125");
    EXPECT_EQ(Text("Edit2"), "10");
}

// Writing the other field fires its change too; it lacks the focus, so the text typed here is
// never rewritten: -2 would come back as 2.
TEST_F(CrossSectionPage, OneKeystrokeConvertsOnce) {
    Retype("Edit1", "-2");
    EXPECT_EQ(TakeDialogs(), (std::vector{Error("'' is not a valid floating point value."),
                                          Error("'-' is not a valid floating point value.")}));
    EXPECT_EQ(Text("Edit1"), "-2");
    EXPECT_EQ(Text("Edit2"), "3,14");
}

TEST_F(CrossSectionPage, DeletedDiameterShowsTheErrorAndKeepsTheSection) {
    Retype("Edit1", "2");
    ASSERT_EQ(Text("Edit2"), "3,14");
    TakeDialogs();
    QTest::keyClick(Edit("Edit1"), Qt::Key_Backspace);
    EXPECT_EQ(TakeDialogs(), std::vector{Error("'' is not a valid floating point value.")});
    EXPECT_EQ(Text("Edit2"), "3,14");
}

TEST_F(CrossSectionPage, NegativeSectionIsAnInvalidOperation) {
    Retype("Edit2", "-1");
    EXPECT_EQ(TakeDialogs(), (std::vector{Error("'' is not a valid floating point value."),
                                          Error("'-' is not a valid floating point value."),
                                          Error("Invalid floating point operation.")}));
    EXPECT_EQ(Text("Edit1"), "0");
}

TEST_F(CrossSectionPage, HugeDiameterOverflows) {
    Retype("Edit1", "1E2467");
    EXPECT_EQ(TakeDialogs().back(), Error("Floating point overflow."));
    EXPECT_EQ(Text("Edit2"), "7,85E491");  // from 1E246, the last text that fitted
}

// Sets LC_ALL for one test and puts the previous value back, however the test ends.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        const char* saved = std::getenv("LC_ALL");
        if (saved != nullptr) saved_ = saved;
        had_ = saved != nullptr;
    }
    ~LocaleEnvironment() {
        if (had_) {
            setenv("LC_ALL", saved_.c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        AnnounceRegionalChange();
    }
    void Set(const char* locale) {
        setenv("LC_ALL", locale, 1);
        AnnounceRegionalChange();
    }

private:
    std::string saved_;
    bool had_ = false;
};

TEST_F(CrossSectionPage, FollowsTheRegionalDecimalMark) {
    LocaleEnvironment environment;
    SetLocaleDecimalMark('.');
    environment.Set("cs_CZ.UTF-8");
    if (LocaleDecimalMark() != ',') GTEST_SKIP() << "no cs_CZ.UTF-8 locale here";

    Retype("Edit1", "1.5");
    EXPECT_EQ(TakeDialogs(), (std::vector{Error("'' is not a valid floating point value."),
                                          Error("'1.' is not a valid floating point value."),
                                          Error("'1.5' is not a valid floating point value.")}));

    environment.Set("C");
    EXPECT_EQ(LocaleDecimalMark(), '.');
    EXPECT_EQ(Text("Edit2"), "0,785");  // shown fields are not rewritten
    Retype("Edit1", "1.5");
    EXPECT_TRUE(TakeDialogs().size() == 1);  // only the emptied field
    EXPECT_EQ(Text("Edit2"), "1.76625");
}

TEST_F(CrossSectionPage, LabelsNameTheirFields) {
    EXPECT_EQ(Edit("Edit1")->accessibleName(), "Průměr:");
    EXPECT_EQ(Edit("Edit2")->accessibleName(), "Průřez:");
    EXPECT_EQ(Find<QLabel>("Label1")->buddy(), Edit("Edit1"));
    EXPECT_EQ(Find<QLabel>("Label2")->buddy(), Edit("Edit2"));
}

TEST_F(CrossSectionPage, TabMovesFromDiameterToSection) {
    Focus("Edit1");
    QTest::keyClick(Edit("Edit1"), Qt::Key_Tab);
    EXPECT_TRUE(Edit("Edit2")->hasFocus());
}

TEST_F(CrossSectionPage, PlacesAndTexts) {
    ExpectPlaces({
        {"Image2", {17, 20, 150, 93}},
        {"Label3", {200, 20, 317, 78}},
        {"Edit1", {136, 168, 73, 21}},
        {"Edit2", {336, 168, 73, 21}},
    });
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "Průměr:");
    EXPECT_EQ(Find<QLabel>("Label19")->text(), "[mm]");
    EXPECT_EQ(Find<QLabel>("Label20")->text(), "[mm2]");
    EXPECT_EQ(Find<QLabel>("Label3")->text(),
              "Přepočet průměru vodiče na průřez a obráceně. Do pole \"Průměr\" zadejte změřený "
              "průměr vodiče a v poli \"Průřez\" se zobrazí vypočítaná hodnota. Stejným způsobem "
              "lze vypočítat z průřezu průměr. Hodnoty jsou vypočteny ve stejných jednotkách jako "
              "jsou zadávány. Pokud je tedy zadán průměr v milimetrech, je průřez vypočten v "
              "milimetrech čtverečních.");
}
