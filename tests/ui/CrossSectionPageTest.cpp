/*
 * Checks the page that converts a wire diameter to its cross-section and back while the user
 * types. Each edit of one field rewrites the other, using 3,14 for pi: section = 3,14 * d * d / 4.
 * Text that cannot be converted raises an error box and leaves the other field as it was. Retyping
 * a field passes through an empty text first, which is why many expected dialog lists begin with
 * the error for ''.
 */
#include "UiFixture.h"

using namespace ohmira;
using test::Key;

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
    EXPECT_EQ(Form().Edit1.Text(), "0");
    EXPECT_EQ(Form().Edit2.Text(), "0");
    EXPECT_TRUE(TakeDialogs().empty());
}

// Typing over a selection replaces it in one step, so no empty text occurs and no error is
// expected. "2," still reads as 2 and keeps 3,14; "2,5" gives 3,14 * 6,25 / 4 = 4,90625.
TEST_F(CrossSectionPage, DiameterConvertsOnEveryKeystroke) {
    test::Focus(Form().Edit1);
    test::SelectAll(Form().Edit1);
    const struct {
        const char* key;
        const char* section;
    } steps[] = {{"2", "3,14"}, {",", "3,14"}, {"5", "4,90625"}};
    for (const auto& step : steps) {
        test::Type(step.key);
        EXPECT_EQ(Form().Edit2.Text(), step.section) << "after " << step.key;
    }
    EXPECT_EQ(Form().Edit1.Text(), "2,5");
    EXPECT_TRUE(TakeDialogs().empty());
}

// The reverse direction is the square root of 4 * 10 / 3,14. The typed "10" must survive, although
// writing the diameter fires that field's change.
TEST_F(CrossSectionPage, SectionConvertsBackWithoutTouchingWhatIsTyped) {
    Retype(Form().Edit2, "10");
    EXPECT_EQ(Form().Edit1.Text(), "3,56915305124125");
    EXPECT_EQ(Form().Edit2.Text(), "10");
}

// Writing the other field fires its change too; it lacks the focus, so the text typed here is
// never rewritten: -2 would come back as 2.
TEST_F(CrossSectionPage, OneKeystrokeConvertsOnce) {
    Retype(Form().Edit1, "-2");
    EXPECT_EQ(TakeDialogs(), (std::vector{Error("'' is not a valid floating point value."),
                                          Error("'-' is not a valid floating point value.")}));
    EXPECT_EQ(Form().Edit1.Text(), "-2");
    EXPECT_EQ(Form().Edit2.Text(), "3,14");
}

// The caret is still behind the "2" after retyping, so one Backspace empties the field. The
// earlier errors are discarded first, leaving just the one for this deletion.
TEST_F(CrossSectionPage, DeletedDiameterShowsTheErrorAndKeepsTheSection) {
    Retype(Form().Edit1, "2");
    ASSERT_EQ(Form().Edit2.Text(), "3,14");
    TakeDialogs();
    test::Press(Key::Backspace);
    EXPECT_EQ(TakeDialogs(), std::vector{Error("'' is not a valid floating point value.")});
    EXPECT_EQ(Form().Edit2.Text(), "3,14");
}

// "-1" is a readable number, so it passes the text conversion and fails later, at the square root
// of a negative value. The diameter keeps its initial 0 because none of the three texts gave a
// result.
TEST_F(CrossSectionPage, NegativeSectionIsAnInvalidOperation) {
    Retype(Form().Edit2, "-1");
    EXPECT_EQ(TakeDialogs(), (std::vector{Error("'' is not a valid floating point value."),
                                          Error("'-' is not a valid floating point value."),
                                          Error("Invalid floating point operation.")}));
    EXPECT_EQ(Form().Edit1.Text(), "0");
}

// The number itself can be read, but its square is too large. The expected section is already
// beyond the range of a double, about 1,8E308, so the calculation needs a wider floating-point
// type.
TEST_F(CrossSectionPage, HugeDiameterOverflows) {
    Retype(Form().Edit1, "1E2467");
    // Looks at the last box alone, because the emptied field has already reported an error before
    // it.
    EXPECT_EQ(TakeDialogs().back(), Error("Floating point overflow."));
    EXPECT_EQ(Form().Edit2.Text(), "7,85E491");  // from 1E246, the last text that fitted
}

TEST_F(CrossSectionPage, FollowsTheRegionalDecimalMark) {
    // Sets the program's mark to the opposite of the regional one that follows, so the errors
    // below show that the regional change took effect.
    SetLocaleDecimalMark('.');
    if (!test::SetRegionalDecimalMark(',')) GTEST_SKIP() << "this machine cannot give a ','";

    // With ',' in force just "1" converts, giving 0,785; the empty text, "1." and "1.5" are each
    // refused.
    Retype(Form().Edit1, "1.5");
    EXPECT_EQ(TakeDialogs(), (std::vector{Error("'' is not a valid floating point value."),
                                          Error("'1.' is not a valid floating point value."),
                                          Error("'1.5' is not a valid floating point value.")}));

    ASSERT_TRUE(test::SetRegionalDecimalMark('.'));
    EXPECT_EQ(LocaleDecimalMark(), '.');
    EXPECT_EQ(Form().Edit2.Text(), "0,785");  // shown fields are not rewritten
    Retype(Form().Edit1, "1.5");
    EXPECT_EQ(TakeDialogs().size(), 1U);  // only the emptied field
    EXPECT_EQ(Form().Edit2.Text(), "1.76625");
}

// A field has no caption of its own, so its accessible name has to come from the label beside it.
TEST_F(CrossSectionPage, LabelsNameTheirFields) {
    EXPECT_EQ(test::AccessibleName(Form().Edit1), "Průměr:");
    EXPECT_EQ(test::AccessibleName(Form().Edit2), "Průřez:");
}

TEST_F(CrossSectionPage, TabMovesFromDiameterToSection) {
    test::Focus(Form().Edit1);
    test::Press(Key::Tab);
    EXPECT_TRUE(Form().Edit2.Focused());
}

TEST_F(CrossSectionPage, PlacesAndTexts) {
    ExpectPlaces({
        {Form().Image2, {17, 20, 150, 93}},
        {Form().Label3, {200, 20, 317, 78}},
        {Form().Edit1, {136, 168, 73, 21}},
        {Form().Edit2, {336, 168, 73, 21}},
    });
    ExpectTexts({
        {&Form().Label1, "Průměr:"},
        {&Form().Label19, "[mm]"},
        {&Form().Label2, "Průřez:"},
        {&Form().Label20, "[mm2]"},
        {&Form().Label3,
         "Přepočet průměru vodiče na průřez a obráceně. Do pole \"Průměr\" zadejte změřený "
         "průměr vodiče a v poli \"Průřez\" se zobrazí vypočítaná hodnota. Stejným způsobem "
         "lze vypočítat z průřezu průměr. Hodnoty jsou vypočteny ve stejných jednotkách jako "
         "jsou zadávány. Pokud je tedy zadán průměr v milimetrech, je průřez vypočten v "
         "milimetrech čtverečních."},
    });
}
