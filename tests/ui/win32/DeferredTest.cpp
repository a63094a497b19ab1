// The Win32 windows of a form are made when first needed: the form's with its first showing, a
// page's with its first showing; until then every control answers what it was told.

#include "platform/win32/Seam.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "driver/Driver.h"
#include "platform/Dialogs.h"
#include "ui/Unit5.h"

using namespace ohmira;

namespace {

// The window before this one in the Z-order, where a screen reader looks for its name.
HWND Before(const TControl& control) { return GetWindow(seam::HandleOf(control), GW_HWNDPREV); }

}  // namespace

TEST(Deferred, ControlsAnswerWhatTheyWereToldAndMakeTheirWindowsWithTheirPage) {
    TForm form("Deferred");
    TPageControl pages(form, "DeferredPages");
    TTabSheet first(pages, "First", "První");
    TTabSheet second(pages, "Second", "Druhá");
    TLabel label(first, "DeferredLabel");
    TEdit edit(first, "DeferredEdit");
    TComboBox list(first, "DeferredList", TComboBoxStyle::csDropDown);
    TEdit later(second, "LaterEdit");
    form.SetClientSize(300, 200);
    pages.SetBounds(0, 0, 300, 200);
    label.SetCaption("první");
    label.SetCaption("Průměr:");
    label.SetBounds(5, 9, 40, 13);
    edit.SetBounds(50, 6, 70, 21);
    list.SetBounds(50, 40, 90, 21);
    label.SetFocusControl(edit);
    list.AddItems({"a", "b", "c"});
    list.SetItemIndex(2);
    list.Clear();
    list.AddItems({"jedna", "dvě"});
    list.SetText("Vyberte");
    edit.SetText("1");
    int changes = 0;
    std::string seen;
    edit.OnChange = [&] {
        ++changes;
        seen = edit.Text();
    };
    edit.SetText("2,5");
    edit.SetText("2,5");  // the same text again is no change
    first.SetTabOrder({&list, &edit});

    // Nothing has a window yet, and everything answers as it was told.
    for (const TControl* control : std::initializer_list<const TControl*>{
             &form, &pages, &first, &second, &label, &edit, &list, &later})
        EXPECT_FALSE(seam::HasWindow(*control)) << control->Name();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, "2,5");
    EXPECT_EQ(edit.Text(), "2,5");
    EXPECT_EQ(label.Caption(), "Průměr:");
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.Item(1), "dvě");
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), "Vyberte");
    EXPECT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.ActivePageIndex(), 0);
    EXPECT_FALSE(edit.Focused());
    EXPECT_FALSE(edit.Visible());

    // Shown, the form and its first page have their windows, holding what they were told;
    // making them reports no change a second time.
    form.Show();
    for (const TControl* control : std::initializer_list<const TControl*>{&form, &first, &edit})
        EXPECT_TRUE(seam::HasWindow(*control)) << control->Name();
    EXPECT_FALSE(seam::HasWindow(second));
    EXPECT_FALSE(seam::HasWindow(later));
    ASSERT_TRUE(test::WaitForActive(form));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(WindowText(seam::HandleOf(edit)), "2,5");
    EXPECT_EQ(WindowText(seam::LineOf(list)), "Vyberte");
    EXPECT_EQ(WindowText(seam::HandleOf(label)), "Průměr:");
    EXPECT_EQ(test::Place(edit), test::Scaled(test::Rect{50, 6, 70, 21}));
    EXPECT_TRUE(edit.Visible());
    // The label names its field, and Tab goes as it was told: the list, then the field.
    EXPECT_EQ(Before(edit), seam::HandleOf(label));
    EXPECT_EQ(GetNextDlgTabItem(seam::HandleOf(form), seam::HandleOf(list), FALSE),
              seam::HandleOf(edit));

    // A setting now goes to the window at once; the second page comes when the loop is idle,
    // hidden, and shows with its tab.
    list.SetItemIndex(0);
    EXPECT_EQ(list.Text(), "jedna");
    ASSERT_TRUE(test::WaitFor([&later] { return seam::HasWindow(later); }));
    EXPECT_FALSE(later.Visible());
    pages.SetActivePageIndex(1);
    EXPECT_TRUE(later.Visible());
    EXPECT_FALSE(edit.Visible());
}

TEST(Deferred, AControlGoneBeforeItHadAWindowLeavesNothingBehind) {
    TForm form("Outliving");
    TLabel label(form, "OutlivingLabel");
    auto gone = std::make_unique<TEdit>(form, "GoneEdit");
    gone->SetText("x");
    label.SetFocusControl(*gone);
    form.SetTabOrder({gone.get()});
    label.SetCaption("Zůstává");
    gone.reset();

    form.Show();
    ASSERT_TRUE(test::WaitForActive(form));
    EXPECT_EQ(WindowText(seam::HandleOf(label)), "Zůstává");
    // Only the label was made: the form holds one window.
    EXPECT_EQ(GetWindow(seam::HandleOf(form), GW_CHILD), seam::HandleOf(label));
    EXPECT_EQ(GetWindow(seam::HandleOf(label), GW_HWNDNEXT), nullptr);
}

TEST(Deferred, TheDisclaimerComesBeforeAnyWindowOfTheMainForm) {
    int boxes = 0;
    bool windowsBefore = true;
    SetDialogHook([&](DialogKind, const std::string&) {
        ++boxes;
        windowsBefore = !seam::FormWindows().empty();
    });
    auto form = std::make_unique<TForm5>();
    SetDialogHook({});
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(windowsBefore);
    EXPECT_FALSE(seam::HasWindow(*form));
    EXPECT_FALSE(seam::HasWindow(form->Edit1));
    // The home page comes with the window; the other pages once the window has its frame.
    form->Show();
    EXPECT_TRUE(seam::HasWindow(form->BitBtn1));
    EXPECT_TRUE(seam::HasWindow(form->Label25));
    EXPECT_FALSE(seam::HasWindow(form->Edit1));
    ASSERT_TRUE(test::WaitForActive(*form));
    EXPECT_TRUE(test::WaitFor([&form] { return seam::HasWindow(form->ComboBox6); }));
    EXPECT_EQ(form->Edit1.Text(), "0");
    EXPECT_EQ(form->ComboBox2.Text(), "Vyberte");
}
