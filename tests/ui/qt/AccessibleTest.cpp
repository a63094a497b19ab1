// What the AT-SPI bridge reads of the window: Qt's interfaces and the program's own.

#include <QAccessible>
#include <QDialog>
#include <QWidget>

#include "UiFixture.h"
#include "platform/Seam.h"
#include "platform/qt/Seam.h"

using namespace ohmira;

namespace {

// Goes from the program's control to its Qt widget, and from that to the interface Qt gives an
// assistive tool.
QAccessibleInterface* Accessible(const TControl& control) {
    return QAccessible::queryAccessibleInterface(seam::WidgetOf(control));
}

class QtAccessible : public UiTest {};

}  // namespace

TEST(QtAccessibleBox, IsAModalDialogNamedByItsCaptionAndDescribedByItsMessage) {
    // Set on the callback's last line: a box that never shows fails the test, and so does a failed
    // ASSERT, which leaves only the lambda and not the test.
    bool checked = false;
    WhenBoxShows([&](const test::BoxLook&) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(seam::ShownBox().window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::Dialog);
        EXPECT_TRUE(box->state().modal);
        EXPECT_EQ(box->text(QAccessible::Name).toStdString(), "Ohmira");
        EXPECT_EQ(box->text(QAccessible::Description).toStdString(), "Vyberte počet fází!");
        checked = true;
    });
    ShowMessage("Vyberte počet fází!");
    EXPECT_TRUE(checked);
}

TEST_F(QtAccessible, TheWebAddressIsALinkThatItsActionOpens) {
    QAccessibleInterface* link = Accessible(Form().Label25);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name).toStdString(), Form().Label25.Caption());
    QAccessibleActionInterface* action = link->actionInterface();
    ASSERT_NE(action, nullptr);
    // doAction returns nothing, so the press action is looked for first and its effect is then
    // counted in the recorded shell requests.
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(TakeShellRequests().size(), 1u);
}

// An editable list is named by its text, "Vyberte"; its label reaches a screen reader as the
// list's labelled-by relation.
TEST_F(QtAccessible, EveryListAndFieldIsLabelledByItsLabel) {
    const std::pair<const TControl*, const TLabel*> named[] = {
        {&Form().Edit1, &Form().Label1},      {&Form().ComboBox2, &Form().Label8},
        {&Form().ComboBox1, &Form().Label7},  {&Form().Edit5, &Form().Label6},
        {&Form().ComboBox4, &Form().Label13}, {&Form().ComboBox6, &Form().Label16},
    };
    // The six controls are spread over pages 1 to 3, so each page has been up before a relation is
    // read.
    for (int page = 1; page <= 3; ++page) ShowPage(page);
    for (const auto& [control, label] : named) {
        bool found = false;
        // Labels are matched by widget, not by text: Label8 and Label12 both read "Počet fází:",
        // and a match by caption could not tell them apart.
        for (const auto& [other, relation] : Accessible(*control)->relations(QAccessible::Label))
            found = found || other->object() == seam::WidgetOf(*label);
        EXPECT_TRUE(found) << control->Name();
    }
}

TEST_F(QtAccessible, TheAnnouncementIsANotificationThatShowsWithItsText) {
    ShowPage(1);
    Paste(Form().Edit1, "3");
    // The announcement is not there as soon as the text is pasted, so the test waits for it before
    // looking for the announcer. The diameter 3 gives 3 x 3 x 3.14 / 4 = 7.065, spoken with a
    // decimal comma.
    ASSERT_TRUE(test::WaitFor([this] { return !seam::Announced(Form()).empty(); }, 10000));
    auto* announcer = seam::WidgetOf(Form())->findChild<QWidget*>("ohmira-announcer");
    ASSERT_NE(announcer, nullptr);
    EXPECT_TRUE(announcer->isVisible());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(spoken->role(), QAccessible::Notification);
    EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(), "Průřez 7,065 mm²");
}
