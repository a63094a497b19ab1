#pragma once

// What every control of the window layer was told, and the rules on it, once for every backend.
// A control is what it was told: each setter of Controls.h writes its model here and each getter
// reads it, before and after the control has a toolkit object, so that no read makes one. A
// backend makes the object from the model when the model first needs it (ControlView in
// Backend.h), shows each property as it changes, reads back into the model what the user
// changed, and keeps only its toolkit's handles and what only its toolkit has.
//
// When objects are made, one sequence on every backend:
//   - nothing of a form before it is first shown (the disclaimer comes before any object of the
//     main form exists; a seam of the tests may ask for one earlier);
//   - at its first showing the form, every control not on a page, and the active page of each
//     page control with its controls, as one batch;
//   - then each other page with its controls, one at a time, in idle time once the form has
//     painted its first frame, or at the page's first showing, whichever comes first;
//   - a control added to a container that has its object gets its own at once.
// A batch shows each new object what it was told in the order of Property below; a label is
// shown the control it names once both have their objects, every object its place once all of
// the batch exist, and a container its tab order last. Making an object reports nothing.
//
// Events: a field's OnChange fires on every change of its text, the program's own writes
// included, but writing the text it already holds is no change; a list's OnChange fires only
// for what the user does, never for the program's own writes.
//
//   edit.SetText("0") twice, watched           -> one change
//   list.SetItemIndex(1), list.Clear()         -> no change; ItemIndex() -1, Text() ""
//   the user picks entry 1 of a pick-only list -> one change, ItemIndex() 1

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Layout.h"
#include "platform/Narrow.h"
#include "platform/TypedList.h"

namespace ohmira {

class ControlView;
struct FormModel;
struct LabelModel;
struct PageModel;
struct PageControlModel;

// The properties a backend shows, in the order a new object is shown them.
enum class Property : std::uint8_t {
    Font,
    Cursor,
    TabStop,
    Caption,  // a label's, a button's or a form's
    Link,     // a label's
    WordWrap,
    Alignment,
    Text,  // a field's, or a typed list's line
    ReadOnly,
    NumericHint,
    Items,      // a list's entries (its selection and text follow them)
    ItemIndex,  // a list's selection (a typed list's text with it)
    ItemHeight,
    Glyph,
    Picture,
    Pages,       // a page control's pages and their captions
    ActivePage,  // a page control's
    ClientSize,
    Position,
    Icons,
    FocusControl,  // a label's, once the control it names has its object
    Place,         // where the control stands, once every property that decides it is shown
    TabOrder,      // a container's, once its controls have their objects
    Visible,       // a form's
    Focus,         // the keyboard focus, asked for by the program
};
inline constexpr int kPropertyCount = static_cast<int>(Property::Focus) + 1;

enum class ControlKind { Label, Edit, List, Button, Image, Page, PageControl, Form };

struct TControl::Impl {
    Impl(ControlKind kind, TControl& control, Impl* container);
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    virtual ~Impl();

    const ControlKind kind;
    TControl& control;
    std::string name;
    Impl* const container;  // the page, page control or form it sits in; none for a form
    FormModel* form;        // the form it belongs to; itself for a form

    Box designed;  // in the layout's pixels (96 DPI)
    TAlign align = TAlign::alNone;
    TFont font;
    TCursor cursor = TCursor::crDefault;
    bool tabStop = true;               // as told; the kind's own default until told
    std::vector<LabelModel*> namedBy;  // the labels that name this control
    std::vector<Impl*> tabOrder;       // a container's, as it was set
    bool focusWanted = false;          // asked for the focus before it had an object

    // The toolkit's object, once the model made it.
    std::unique_ptr<ControlView> view;

    bool Made() const { return view != nullptr; }
    bool Told(Property property) const;
    // Records the property as told and, where the object exists, shows it, with the place after
    // a property that moves the control.
    void Tell(Property property);
    // Where the control stands in its container at the DPI: the layout's place with its edges
    // scaled (so that neighbours stay neighbours); a label's grows to its text (FitLabel), which
    // the backend measured. An aligned control of a form stands where the form's layout puts it.
    Box PlaceAt(int dpi, Extent text = {}) const;
    // Whether the user's input reaches the handlers: the form stands, and no control of the
    // program is on its way out (a toolkit reports the focus moving as a widget goes).
    bool Live() const;
    // Whether the control is the form's child, aligned to one of its edges.
    bool AlignedInForm() const;
    // The page it stands on (itself for a page), or none.
    const PageModel* Page() const;

    std::weak_ptr<int> Lifetime() const { return lifetime_; }

private:
    std::uint32_t told_ = 0;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

using ControlModel = TControl::Impl;

// A length of the layout (96 DPI) at the given DPI.
int ScaledLength(int length, int dpi);

struct LabelModel final : ControlModel {
    LabelModel(TLabel& label, ControlModel& container);

    std::string caption;
    std::string link;  // the web address it stands for, or none
    bool wordWrap = false;
    TAlignment alignment = TAlignment::taLeftJustify;
    ControlModel* focusControl = nullptr;  // the control the label names

    // What the place of the label depends on besides its text (LabelLook): the control it names
    // counts only when it stands in the same container.
    LabelLook Look(Extent text, int dpi) const;
    void Name(ControlModel& control);

    // What the pointer did to it.
    void UserClicked() const;
    void PointerEntered() const;
    void PointerLeft() const;

private:
    mutable Box named_;  // the scaled place of the named control, for Look
};

struct EditModel final : ControlModel {
    EditModel(TEdit& edit, ControlModel& container);

    std::string text;
    bool readOnly = false;
    bool numeric = false;

    // The user changed the text in the toolkit's field.
    void UserChanged(std::string newText);
};

struct ButtonModel final : ControlModel {
    ButtonModel(TBitBtn& button, ControlModel& container);

    std::string caption;
    TPngImage glyph;
    // The user pressed it (a click, Enter or Space on it).
    void UserPressed() const;
};

struct ImageModel final : ControlModel {
    ImageModel(TImage& image, ControlModel& container);

    TJPEGImage picture;
    TPictureMode mode = TPictureMode::Plain;
};

struct PageModel final : ControlModel {
    PageModel(TTabSheet& page, PageControlModel& pages, std::string_view caption);

    const std::string caption;
    PageControlModel& pageControl;
    int Index() const;
};

struct PageControlModel final : ControlModel {
    PageControlModel(TPageControl& pages, ControlModel& container);

    std::vector<PageModel*> pages;
    int active = 0;

    // The page to show: made first (with its controls) where the form has its objects.
    void Activate(int index);
    // The user chose a page in the toolkit's tabs.
    void UserShowed(int index) {
        if (Live()) Activate(index);
    }
};

struct ListModel final : ControlModel, private TypedListView {
    ListModel(TComboBox& list, ControlModel& container, TComboBoxStyle style);

    const TComboBoxStyle style;
    int itemHeight = 0;  // 0: the layer's default
    std::vector<std::u16string> items;
    int index = -1;       // the selection
    std::u16string text;  // a typed list's line

    // For a backend that runs the drop-down itself by the rules of TypedList.h: whether it is
    // open, the entry reported before it opened and a typed list's text then.
    bool dropped = false;
    int reported = -1;
    std::u16string textBeforeDrop;

    bool Typed() const { return style == TComboBoxStyle::csDropDown; }
    // The entry's text, or none for -1.
    std::u16string Entry(int entry) const;
    // The height of an entry at the DPI, for entries of that text height.
    int RowHeight(int dpi, int textHeight) const;

    // --- what the user did, as the backend saw it ------------------------------------------
    // A key with this character (0 for none) is about to reach a typed list's line.
    void UserKey(char16_t character) { typing_.KeyPressed(character); }
    // The user changed a typed list's line to this text.
    void UserTyped(std::u16string line);
    // A pick of an entry: always a change.
    void UserPicked(int entry);
    // An arrow on the closed list (step -1 or 1): a move to the next entry picks it.
    void UserArrow(int step);
    // Enter, or the focus leaving a typed list for another control.
    void UserEndedTyping() { typing_.TypingEnded(); }
    // The backend's own drop-down opened, and closed again: a pick takes the highlighted entry,
    // anything else puts back the entry (and a typed list's text) from before it opened.
    void DropDownOpened();
    void DropDownClosed(bool picked, int highlighted);

private:
    std::vector<std::u16string> Items() const override { return items; }
    std::u16string Text() const override { return text; }
    int Cursor() const override;
    int Selected() const override { return index; }
    void SelectKeepingText(int entry) override;
    void SelectShowingText(int entry) override;
    void ShowCompletion(const InlineCompletion& completion) override;
    bool ReportChange() override;

    TypedListController typing_{*this};
};

struct FormModel final : ControlModel {
    explicit FormModel(TForm& form);
    ~FormModel() override;

    std::string caption;
    Extent clientSize;
    bool centred = false;
    std::vector<TPngImage> icons;
    bool visible = false;
    bool everShown = false;
    bool tearingDown = false;             // its controls are going: no more events
    std::vector<ControlModel*> controls;  // all but itself, in the order they were made

    // The user closed the window (its close button, the system's menu).
    void UserClosed() { visible = false; }
    // Where the aligned controls that have their objects stand in a client area of this size,
    // each with its place, top ones from the top and bottom ones from the bottom.
    std::vector<std::pair<ControlModel*, Box>> AlignedPlaces(Extent client, int dpi) const;
};

// Every form that exists, the first made first.
const std::vector<FormModel*>& Forms();

// --- making objects -------------------------------------------------------------------------

// A new control, once it has its name: it gets its object at once where its container has one
// (a page, where it is the one its page control shows).
void Attach(ControlModel& control);
// A control is going: every relation to it goes, then its object, with no event reported.
void Dismantle(ControlModel& control);

// Makes the control's object now if it has none, with whatever must come first: its form's
// first batch, its page with the page's controls. For the seams of the tests.
void Realize(ControlModel& control);
// Makes the next page of the form that has no object yet, with its controls; false when every
// page has one.
bool MakeNextPage(FormModel& form);
// The form is shown: its first batch where it has none, then the form itself; at its first
// showing the focus asked for before and, once it has painted, the other pages in idle time.
void ShowForm(FormModel& form);

// The pictures the form's first showing will show (its first batch's), before any is made.
std::vector<const TJPEGImage*> FirstPictures(const FormModel& form);

// The cell of a control of a page in the narrow layout (Narrow.h), from the page's layout table.
NarrowCell NarrowCellOf(const ControlModel& control);

}  // namespace ohmira
