/*
 * Checks that controls of the Qt backend record their settings first and get their widgets only
 * when something is read from the form. The tests look up widgets by object name to see whether
 * they exist, then read through the controls and through the seam to compare the built widgets
 * with what was set. The order within each test matters: a read such as Text or Caption triggers
 * the build, so every check for a missing widget has to come before the first read.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Controls.h"
#include "platform/qt/Seam.h"

using namespace ohmira;

namespace {

// Searches all widgets of the application, whatever their parent, so a widget built outside its
// form would be found too.
bool WidgetExists(const char* name) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name) return true;
    }
    return false;
}

}  // namespace

TEST(DeferredBuild, WidgetsWaitUntilTheFormIsReadAndKeepEverySettingInOrder) {
    TForm form("Deferred");
    TPageControl pages(form, "DeferredPages");
    TTabSheet sheet(pages, "DeferredSheet", "Strana");
    TLabel label(sheet, "DeferredLabel");
    TEdit edit(sheet, "DeferredEdit");
    TComboBox list(sheet, "DeferredList", TComboBoxStyle::csDropDownList);
    label.SetCaption("první");
    label.SetCaption("Průměr:");
    label.SetFocusControl(edit);
    edit.SetBounds(5, 6, 70, 21);
    edit.SetText("2,5");
    list.AddItems({"a", "b", "c"});
    // Index 2 is valid only while the list holds three entries, and index 1 further down has to
    // mean "y". Replayed in another order, or with the Clear left out, the count of 2 and the
    // chosen entry checked below would not come out.
    list.SetItemIndex(2);
    list.Clear();
    list.AddItems({"x", "y"});
    list.SetItemIndex(1);
    EXPECT_FALSE(WidgetExists("Deferred"));
    EXPECT_FALSE(WidgetExists("DeferredEdit"));

    // The first read. It asks for one field only, yet the label, the list and the pages are
    // expected to be complete after it.
    EXPECT_EQ(edit.Text(), "2,5");
    EXPECT_TRUE(WidgetExists("DeferredEdit"));
    EXPECT_EQ(label.Caption(), "Průměr:");
    EXPECT_EQ(static_cast<QLabel*>(ohmira::seam::WidgetOf(label))->buddy(),
              ohmira::seam::WidgetOf(edit));
    EXPECT_EQ(ohmira::seam::WidgetOf(edit)->accessibleName(), "Průměr:");
    EXPECT_EQ(ohmira::seam::WidgetOf(edit)->geometry(), QRect(5, 6, 70, 21));
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.Item(1), "y");
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(pages.PageCount(), 1);

    // Once built, a setting takes effect at once.
    list.SetItemIndex(0);
    EXPECT_EQ(list.Text(), "x");
}

TEST(DeferredBuild, AFieldReportsTheWritesMadeWhileItIsWatched) {
    TForm form("Watched");
    TEdit before(form, "WrittenBeforeWatching");
    TEdit watched(form, "WrittenWhileWatched");
    before.SetText("1");
    int beforeChanges = 0;
    before.OnChange = [&] { ++beforeChanges; };
    std::string seen;
    int watchedChanges = 0;
    // The handler reads the field it is called for, so the new text must already be in place when
    // the change is reported.
    watched.OnChange = [&] {
        ++watchedChanges;
        seen = watched.Text();
    };
    watched.SetText("4,9");
    EXPECT_EQ(watchedChanges, 1);
    EXPECT_EQ(seen, "4,9");
    // The earlier write was made when nobody watched; building the widgets does not report it.
    EXPECT_EQ(before.Text(), "1");
    EXPECT_EQ(beforeChanges, 0);
    before.SetText("2");
    EXPECT_EQ(beforeChanges, 1);
}

TEST(DeferredBuild, AControlGoneBeforeTheBuildTakesItsSettingsAlong) {
    TForm form("Outliving");
    TLabel label(form, "OutlivingLabel");
    auto gone = std::make_unique<TEdit>(form, "GoneEdit");
    auto also = std::make_unique<TEdit>(form, "AlsoGone");
    gone->SetText("x");
    // The label and the tab order now both refer to controls that are destroyed before anything is
    // read. The build must drop these references and still apply the caption, which was set
    // between them and the destruction.
    label.SetFocusControl(*gone);
    form.SetTabOrder({gone.get(), also.get()});
    label.SetCaption("Zůstává");
    gone.reset();
    also.reset();

    EXPECT_EQ(label.Caption(), "Zůstává");
    EXPECT_EQ(static_cast<QLabel*>(ohmira::seam::WidgetOf(label))->buddy(), nullptr);
    EXPECT_FALSE(WidgetExists("GoneEdit"));
}
