// A form's controls get their toolkit objects when the form is first shown, its active page
// with it and the other pages later; until then each answers what it was told, and no question
// makes one. The same on every backend.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace ohmira;

namespace {

bool NoneMade(std::initializer_list<const TControl*> controls) {
    for (const TControl* control : controls) {
        if (test::HasToolkitObject(*control)) {
            ADD_FAILURE() << control->Name() << " has its object";
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(Deferred, ControlsAnswerWhatTheyWereToldAndShowItOnceMade) {
    TForm form("Deferred");
    TPageControl pages(form, "DeferredPages");
    TTabSheet first(pages, "DeferredFirst", "První");
    TTabSheet second(pages, "DeferredSecond", "Druhá");
    TLabel label(first, "DeferredLabel");
    TEdit edit(first, "DeferredEdit");
    TComboBox typed(first, "DeferredTyped", TComboBoxStyle::csDropDown);
    TComboBox list(first, "DeferredList", TComboBoxStyle::csDropDownList);
    TEdit later(second, "DeferredLater");
    form.SetClientSize(300, 200);
    pages.SetAlign(TAlign::alBottom);
    pages.SetBounds(0, 0, 300, 200);
    label.SetCaption("první");
    label.SetCaption("Průměr:");
    label.SetBounds(5, 9, 40, 13);
    edit.SetBounds(50, 6, 70, 21);
    typed.SetBounds(50, 40, 90, 21);
    list.SetBounds(50, 70, 90, 21);
    label.SetFocusControl(edit);
    typed.AddItems({"a", "b", "c"});
    typed.SetItemIndex(2);
    typed.Clear();
    typed.AddItems({"jedna", "dvě"});
    list.AddItems({"x", "y", "z"});
    list.SetItemIndex(1);
    edit.SetText("1");
    int changes = 0;
    std::string seen;
    edit.OnChange = [&] {
        ++changes;
        seen = edit.Text();
    };
    int listChanges = 0;
    list.OnChange = typed.OnChange = [&listChanges] { ++listChanges; };
    // A field reports the program's own writes, but the same text again is no change; a list
    // never reports the program's writes.
    edit.SetText("2,5");
    edit.SetText("2,5");
    list.SetItemIndex(2);
    typed.SetText("Vyberte");
    first.SetTabOrder({&list, &edit});
    edit.SetFocus();

    const auto all = {static_cast<const TControl*>(&form),  static_cast<const TControl*>(&pages),
                      static_cast<const TControl*>(&first), static_cast<const TControl*>(&second),
                      static_cast<const TControl*>(&label), static_cast<const TControl*>(&edit),
                      static_cast<const TControl*>(&typed), static_cast<const TControl*>(&list),
                      static_cast<const TControl*>(&later)};
    EXPECT_TRUE(NoneMade(all));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, "2,5");
    EXPECT_EQ(listChanges, 0);
    EXPECT_EQ(edit.Text(), "2,5");
    EXPECT_EQ(label.Caption(), "Průměr:");
    EXPECT_EQ(typed.ItemCount(), 2);
    EXPECT_EQ(typed.Item(1), "dvě");
    EXPECT_EQ(typed.ItemIndex(), -1);
    EXPECT_EQ(typed.Text(), "Vyberte");
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.Text(), "z");
    EXPECT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.ActivePageIndex(), 0);
    EXPECT_FALSE(edit.Focused());
    EXPECT_FALSE(edit.Visible());
    EXPECT_FALSE(form.Visible());
    // None of those questions made an object.
    EXPECT_TRUE(NoneMade(all));

    // Shown, the form and its first page have their objects, showing what they were told, in
    // the order it was told; making them reported nothing.
    form.Show();
    for (const TControl* control :
         {static_cast<const TControl*>(&form), static_cast<const TControl*>(&first),
          static_cast<const TControl*>(&label), static_cast<const TControl*>(&edit),
          static_cast<const TControl*>(&typed), static_cast<const TControl*>(&list)})
        EXPECT_TRUE(test::HasToolkitObject(*control)) << control->Name();
    EXPECT_FALSE(test::HasToolkitObject(later));
    ASSERT_TRUE(test::WaitForActive(form));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(listChanges, 0);
    EXPECT_EQ(test::ShownText(edit), "2,5");
    EXPECT_EQ(test::ShownText(label), "Průměr:");
    EXPECT_EQ(test::ShownText(typed), "Vyberte");
    EXPECT_EQ(test::ShownText(list), "z");
    EXPECT_EQ(test::Place(edit), test::Scaled(test::Rect{50, 6, 70, 21}));
    EXPECT_EQ(test::AccessibleName(edit), "Průměr:");
    EXPECT_TRUE(edit.Visible());
    // The focus asked for before, and Tab as it was told: the list, then the field.
    EXPECT_TRUE(test::WaitFor([&edit] { return edit.Focused(); }));
    test::Focus(list);
    test::Press(test::Key::Tab);
    EXPECT_TRUE(test::WaitFor([&edit] { return edit.Focused(); }));

    // A setting now shows at once, and the program's write to a field is still reported once.
    list.SetItemIndex(0);
    EXPECT_EQ(test::ShownText(list), "x");
    edit.SetText("7");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(test::ShownText(edit), "7");
    EXPECT_EQ(listChanges, 0);

    // The second page comes in idle time, hidden, and shows with its tab.
    ASSERT_TRUE(test::WaitFor([&later] { return test::HasToolkitObject(later); }));
    EXPECT_FALSE(later.Visible());
    pages.SetActivePageIndex(1);
    EXPECT_TRUE(test::WaitFor([&later] { return later.Visible(); }));
    EXPECT_FALSE(edit.Visible());
}

TEST(Deferred, AControlGoneBeforeItHadAnObjectLeavesNothingBehind) {
    TForm form("Outliving");
    form.SetClientSize(300, 100);
    TLabel label(form, "OutlivingLabel");
    auto gone = std::make_unique<TEdit>(form, "GoneEdit");
    gone->SetBounds(100, 6, 70, 21);
    gone->SetText("x");
    label.SetBounds(5, 9, 20, 13);
    label.SetFocusControl(*gone);
    form.SetTabOrder({gone.get()});
    label.SetCaption("Zůstává dlouhý popisek");
    gone.reset();

    form.Show();
    ASSERT_TRUE(test::WaitForActive(form));
    EXPECT_EQ(test::ShownText(label), "Zůstává dlouhý popisek");
    // Naming nothing now, the label grows to the right from its own place.
    const test::Rect place = test::Place(label);
    EXPECT_EQ(place.left, test::Scaled(5));
    EXPECT_GT(place.width, test::Scaled(20));
}

TEST(Deferred, TheDisclaimerComesBeforeAnyObjectOfTheMainFormAndThePagesAfterTheWindow) {
    int boxes = 0;
    bool windowBefore = true;
    SetDialogHook([&](DialogKind, const std::string&) {
        ++boxes;
        windowBefore = test::AnyFormVisible();
    });
    auto form = std::make_unique<TForm5>();
    SetDialogHook({});
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(windowBefore);
    // Nothing was made for the disclaimer, nor since.
    EXPECT_TRUE(NoneMade({form.get(), &form->Image1, &form->PageControl1, &form->TabSheet1,
                          &form->BitBtn1, &form->Label25, &form->Edit1, &form->ComboBox6}));

    // The home page comes with the window; the other pages once the window has its frame.
    form->Show();
    EXPECT_TRUE(test::HasToolkitObject(form->BitBtn1));
    EXPECT_TRUE(test::HasToolkitObject(form->Label25));
    EXPECT_TRUE(NoneMade({&form->TabSheet2, &form->Edit1, &form->ComboBox6}));
    ASSERT_TRUE(test::WaitForActive(*form));
    EXPECT_TRUE(test::WaitFor([&form] { return test::HasToolkitObject(form->ComboBox6); }));
    EXPECT_EQ(test::ShownText(form->Edit1), "0");
    EXPECT_EQ(test::ShownText(form->ComboBox2), "Vyberte");
}

TEST(Deferred, APageShownBeforeItsIdleTurnComesAtOnce) {
    SetDialogHook([](DialogKind, const std::string&) {});
    auto form = std::make_unique<TForm5>();
    SetDialogHook({});
    form->Show();
    form->PageControl1.SetActivePageIndex(3);
    EXPECT_TRUE(test::HasToolkitObject(form->ComboBox6));
    ASSERT_TRUE(test::WaitForActive(*form));
    EXPECT_TRUE(form->ComboBox6.Visible());
    EXPECT_FALSE(form->BitBtn1.Visible());
}
