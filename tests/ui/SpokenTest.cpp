/*
 * Compares the names, descriptions and announcements that the form's controls give to assistive
 * tools with fixed Czech texts. The tests change fields and lists through the fixture's helpers,
 * wait for pending announcements to settle, and read just what came since the previous read. Each
 * read thus sets the starting point of the next, and a read whose result is dropped clears what
 * earlier steps caused.
 */
#include "UiFixture.h"
#include "platform/Seam.h"

using namespace ohmira;

namespace {

class Spoken : public UiTest {
protected:
    // Waits, with a bound, until no change waits for the user's pause; then gives every
    // announcement made since the last call.
    std::vector<std::string> SettledAnnouncements() {
        // EXPECT rather than ASSERT, since a fatal assertion cannot stand in a function that
        // returns a value; after a timeout the announcements made so far are still returned.
        EXPECT_TRUE(test::WaitFor([this] { return !seam::AnnouncementPending(Form()); }, 10000))
            << "a change still waits for its announcement";
        const std::vector<std::string> all = seam::Announced(Form());
        // With 3 announcements seen and 5 in the list, the last 2 are returned; this needs a list
        // that never shrinks while the form lives.
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    std::size_t seen_ = 0;
};

}  // namespace

TEST_F(Spoken, FieldsAndListsAreNamedByTheirLabelsAndDescribedByTheirUnits) {
    struct Case {
        const TControl& control;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {Form().Edit1, "Průměr", "mm"},
        {Form().Edit2, "Průřez", "mm²"},
        {Form().ComboBox2, "Počet fází", ""},
        {Form().Edit5, "Celkový příkon", "W"},
        {Form().ComboBox1, "Typ spotřebiče", ""},
        {Form().Edit3, "Předpokládaný proud", "A"},
        {Form().Edit4, "Doporučený jistič", ""},
        {Form().ComboBox3, "Počet fází", ""},
        {Form().ComboBox4, "Nejbližsí vyšší maximální příkon všech spotřebičů", "kW"},
        {Form().ComboBox5, "Jistič", "A"},
        {Form().ComboBox6, "Průřez vodiče", "mm²"},
    };
    for (int page = 1; page <= 3; ++page) ShowPage(page);
    for (const Case& c : cases) {
        EXPECT_EQ(seam::SpokenNameOf(c.control), c.name) << c.control.Name();
        EXPECT_EQ(test::AccessibleDescription(c.control), c.description) << c.control.Name();
    }
}

TEST_F(Spoken, AChangedResultIsAnnouncedOnceWithItsUnit) {
    EXPECT_TRUE(SettledAnnouncements().empty()) << "the program's start is said by no one";
    ShowPage(2);
    test::PickWithMouse(Form().ComboBox1, 0);
    test::PickWithMouse(Form().ComboBox2, 0);
    TakeDialogs();
    SettledAnnouncements();

    Paste(Form().Edit5, "2300");
    const std::vector<std::string> said = SettledAnnouncements();
    EXPECT_EQ(said, std::vector<std::string>{"Předpokládaný proud 9 A, Doporučený jistič B16"});
    EXPECT_EQ(test::Announcement(Form()), "Předpokládaný proud 9 A, Doporučený jistič B16");

    // The same results again are nothing new; the power itself is never read back.
    Paste(Form().Edit5, "2300");
    EXPECT_TRUE(SettledAnnouncements().empty());
    // The second phase entry alone changes both results, 9 A to 3 A and B16 to 3x B6, with the
    // power left at 2300.
    test::PickWithMouse(Form().ComboBox2, 1);
    TakeDialogs();
    EXPECT_EQ(SettledAnnouncements(),
              std::vector<std::string>{"Předpokládaný proud 3 A, Doporučený jistič 3x B6"});
}

TEST_F(Spoken, ABoxSaysItsOwnTextAndNothingElseIsAnnounced) {
    ShowPage(1);
    Retype(Form().Edit1, "2x");
    EXPECT_FALSE(TakeDialogs().empty());
    EXPECT_TRUE(SettledAnnouncements().empty());

    // 3,14 × 3² / 4 = 7,065, said with the decimal comma that SetUp chose.
    Paste(Form().Edit1, "3");
    EXPECT_EQ(SettledAnnouncements(), std::vector<std::string>{"Průřez 7,065 mm²"});
}
