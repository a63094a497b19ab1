#pragma once

// What every control of the window layer was told, and the rules on it, once for every backend.
// A control is what it was told: each setter of Controls.h calls its model's setter here, which
// records the value and tells the view, and each getter reads the model, before and after the
// control has a toolkit object, so that no read makes one. A backend makes the object from the
// model when the model first needs it (ControlView in ViewProtocol.h), shows each property as it
// changes, and feeds back into the model, through its User... calls alone, what the user changed.
//
// When objects are made, one sequence on every backend:
//   - nothing of a form before it is first shown (the disclaimer comes before any object of the
//     main form exists; a seam of the tests may ask for one earlier);
//   - at its first showing the form, every control not on a page, and the active page of each
//     page control with its controls, as one batch;
//   - then each other page with its controls, one at a time, a page an idle turn of the form
//     once it has painted its first frame, or at the page's first showing, whichever comes first;
//   - a control added to a container that has its object gets its own at once.
// A batch shows each new object what it was told in the order of Property, a label the control
// it names once both have their objects, every object its place once all of the batch exist,
// and a container its tab order last. Making an object reports nothing.
//
// Events: a field's OnChange fires on every change of its text, the program's own writes
// included, but writing the text it already holds is no change; a list's OnChange fires only
// for what the user does, never for the program's own writes.
//
//   edit.SetText("0") twice, watched           -> one change
//   list.SetItemIndex(1), list.Clear()         -> no change; ItemIndex() -1, Text() ""
//   the user picks entry 1 of a pick-only list -> one change, ItemIndex() 1

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Layout.h"
#include "platform/Narrow.h"
#include "platform/PageStrip.h"
#include "platform/Spoken.h"
#include "platform/TextFit.h"
#include "platform/TypedList.h"
#include "platform/Types.h"
#include "platform/ViewProtocol.h"

namespace ohmira {

struct FormModel;
struct LabelModel;
struct PageModel;
struct PageControlModel;

enum class ControlKind { Label, Edit, List, Button, Image, Page, PageControl, Form };

struct ControlModel {
    ControlModel(ControlKind kind, ControlModel* container);
    ControlModel(const ControlModel&) = delete;
    ControlModel& operator=(const ControlModel&) = delete;
    virtual ~ControlModel();

    const ControlKind kind;
    std::string name;
    ControlModel* const container;  // the page, page control or form it sits in; none for a form
    FormModel* form;                // the form it belongs to; itself for a form

    // The toolkit's object, once the model made it.
    std::unique_ptr<ControlView> view;

    // --- what it was told --------------------------------------------------------------------
    const Box& Designed() const { return designed_; }  // in the layout's pixels (96 DPI)
    TAlign Align() const { return align_; }
    const TFont& Font() const { return font_; }
    TCursor CursorShape() const { return cursor_; }
    bool TabStop() const { return tabStop_; }  // as told; the kind's own default until told
    const std::vector<ControlModel*>& TabOrder() const { return tabOrder_; }  // a container's
    const std::vector<LabelModel*>& NamedBy() const { return namedBy_; }

    void SetPlace(const Box& designed);
    void SetAlign(TAlign align);
    void SetFont(const TFont& font);
    void SetCursor(TCursor cursor);
    void SetTabStop(bool tabStop);
    void SetTabOrder(std::vector<ControlModel*> order);
    // The program asks for the keyboard focus: given at once where the object exists, else once
    // its form is on the screen.
    void AskFocus();
    // A focus asked for before the control had its object: given once its form is on the screen.
    void FocusIfWanted();

    bool Made() const { return view != nullptr; }
    bool Told(Property property) const;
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
    // A container's controls in the order of its tab order, each that has its object preceded
    // by the labels that name it and have theirs: the order a toolkit whose Tab follows its
    // children's order (the DOM's, a window's Z-order) arranges them in.
    //
    //   tab order Edit1, Edit2; Label1 names Edit1, Label2 Edit2
    //                                      -> Label1, Edit1, Label2, Edit2
    std::vector<ControlModel*> TabSequence() const;

    std::weak_ptr<int> Lifetime() const { return lifetime_; }

protected:
    // Records the property as told and, where the object exists, shows it, with the place after
    // a property that moves the control.
    void Tell(Property property);

private:
    friend struct LabelModel;
    friend void Dismantle(ControlModel& control);

    Box designed_;
    TAlign align_ = TAlign::alNone;
    TFont font_;
    TCursor cursor_ = TCursor::crDefault;
    bool tabStop_ = true;
    std::vector<ControlModel*> tabOrder_;
    std::vector<LabelModel*> namedBy_;
    bool focusWanted_ = false;  // asked for the focus before it had an object
    std::uint32_t told_ = 0;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

// A length of the layout (96 DPI) at the given DPI.
int ScaledLength(int length, int dpi);

// The handlers a control's events run, as the control holds them.
struct LabelEvents {
    const TNotifyEvent* click;
    const TNotifyEvent* enter;
    const TNotifyEvent* leave;
};

struct LabelModel final : ControlModel {
    LabelModel(ControlModel& container, LabelEvents events);

    const std::string& Caption() const { return caption_; }
    const std::string& Link() const { return link_; }  // the web address it stands for, or none
    bool WordWrap() const { return wordWrap_; }
    TAlignment Alignment() const { return alignment_; }
    ControlModel* FocusControl() const { return focusControl_; }  // the control it names

    void SetCaption(std::string_view caption);
    void SetLink(std::string_view address);
    void SetWordWrap(bool wordWrap);
    void SetAlignment(TAlignment alignment);
    void Name(ControlModel& control);

    // What the place of the label depends on besides its text (LabelLook): the control it names
    // counts only when it stands in the same container.
    LabelLook Look(Extent text, int dpi) const;
    // The control it stands just before in its container's order (for a screen reader, and for
    // Tab): the one it names, where both have their objects in the same container; else none.
    const ControlModel* StandsBefore() const;

    // What the pointer did to it.
    void UserClicked() const;
    void PointerEntered() const;
    void PointerLeft() const;

private:
    friend void Dismantle(ControlModel& control);

    LabelEvents events_;
    std::string caption_;
    std::string link_;
    bool wordWrap_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    ControlModel* focusControl_ = nullptr;
    mutable Box named_;  // the scaled place of the named control, for Look
};

struct EditModel final : ControlModel {
    EditModel(ControlModel& container, const TNotifyEvent* change);

    const std::string& Text() const { return text_; }
    bool ReadOnly() const { return readOnly_; }
    bool Numeric() const { return numeric_; }

    // The program's write: shown, and a change where the text differs from the one it holds.
    void SetText(std::string_view text);
    void SetReadOnly(bool readOnly);
    void SetNumeric(bool numeric);

    // The user changed the text in the toolkit's field.
    void UserChanged(std::string newText);

private:
    const TNotifyEvent* change_;
    std::string text_;
    bool readOnly_ = false;
    bool numeric_ = false;
};

struct ButtonModel final : ControlModel {
    ButtonModel(ControlModel& container, const TNotifyEvent* click);

    const std::string& Caption() const { return caption_; }
    // The glyph at 96 dpi, whose size is the layout's, and it with its denser renderings.
    const TPngImage& Glyph() const { return glyphs_.front(); }
    const std::vector<TPngImage>& Glyphs() const { return glyphs_; }
    void SetCaption(std::string_view caption);
    void SetGlyph(const TPngImage& glyph, std::vector<TPngImage> denser);

    // The user pressed it (a click, Enter or Space on it).
    void UserPressed() const;

private:
    const TNotifyEvent* click_;
    std::string caption_;
    std::vector<TPngImage> glyphs_{TPngImage{}};
};

struct ImageModel final : ControlModel {
    explicit ImageModel(ControlModel& container);

    const TJPEGImage& Picture() const { return picture_; }
    TPictureMode Mode() const { return mode_; }
    void SetPicture(const TJPEGImage& picture, TPictureMode mode);
    // The size the picture is drawn at in the layout's pixels, in the control's designed place
    // (the form's width for one aligned in it); nothing for a picture of no known size.
    std::optional<Extent> Drawn() const;

private:
    TJPEGImage picture_;
    TPictureMode mode_ = TPictureMode::Plain;
};

struct PageModel final : ControlModel {
    PageModel(PageControlModel& pages, std::string_view caption);

    const std::string caption;
    PageControlModel& pageControl;
    int Index() const;
};

struct PageControlModel final : ControlModel {
    explicit PageControlModel(ControlModel& container);

    const std::vector<PageModel*>& Pages() const { return pages_; }
    int Active() const { return active_; }

    // The page to show: made first (with its controls) where the form has its objects.
    void Activate(int index);
    // The user chose a page in the toolkit's tabs, or stepped to one by a key.
    void UserShowed(int index) {
        if (Live()) Activate(index);
    }
    void UserStepped(PageStep step) {
        UserShowed(SteppedPage(active_, static_cast<int>(pages_.size()), step));
    }

private:
    friend struct PageModel;
    friend void Dismantle(ControlModel& control);

    std::vector<PageModel*> pages_;
    int active_ = 0;
};

// A toolkit's tabs, each with what the toolkit gives for it (a panel's handle), kept standing for
// the page control's pages: Follow removes the tabs whose page went and adds a tab for each new
// page at the end (MatchTabs), through the toolkit's calls it is given.
template <typename Handle>
class TabStrip {
public:
    template <typename Remove, typename Add>
    void Follow(const PageControlModel& control, Remove remove, Add add) {
        const std::vector<const PageModel*> pages(control.Pages().begin(), control.Pages().end());
        const TabEdits edits = MatchTabs(pages_, pages);
        for (const int removed : edits.removed) {
            remove(removed, handles_[static_cast<std::size_t>(removed)]);
            pages_.erase(pages_.begin() + removed);
            handles_.erase(handles_.begin() + removed);
        }
        for (const std::size_t added : edits.added) {
            handles_.push_back(add(*pages[added]));
            pages_.push_back(pages[added]);
        }
    }

    // What the toolkit gave for the page's tab, or nothing.
    Handle Of(const PageModel& page) const {
        const auto found = std::find(pages_.begin(), pages_.end(), &page);
        return found != pages_.end() ? handles_[static_cast<std::size_t>(found - pages_.begin())]
                                     : Handle{};
    }

private:
    std::vector<const PageModel*> pages_;
    std::vector<Handle> handles_;
};

struct ListModel final : ControlModel, private TypedListView {
    ListModel(ControlModel& container, TComboBoxStyle style, const TNotifyEvent* change);

    const TComboBoxStyle style;

    const std::vector<std::u16string>& Items() const { return items_; }
    int Index() const { return index_; }                // the selection
    const std::u16string& Text() const { return text_; }  // a typed list's line
    int ItemHeight() const { return itemHeight_; }      // 0: the layer's default
    bool Typed() const { return style == TComboBoxStyle::csDropDown; }
    // The entry's text, or none for -1.
    std::u16string Entry(int entry) const;
    // The height of an entry at the DPI, for entries of that text height.
    int RowHeight(int dpi, int textHeight) const;

    // The program's writes; none reports a change.
    void Clear();
    void AddItems(std::vector<std::u16string> items);
    void SetIndex(int index);
    void SetLine(std::u16string text);
    void SetItemHeight(int height);

    // The drop-down: whether it is open, the entry reported before it opened, and the entry its
    // highlight is on (for a backend that runs the drop-down itself, Property::DropDown).
    bool Dropped() const { return dropped_; }
    int Reported() const { return reported_; }
    int Highlighted() const { return highlighted_; }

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
    // The drop-down opened, and closed again: a pick takes the highlighted entry, anything else
    // puts back the entry (and a typed list's text) from before it opened. A toolkit's own
    // drop-down tells both; DropDownGone tells that it closed after a close was already told.
    void DropDownOpened();
    void DropDownClosed(bool picked, int highlighted);
    void DropDownGone() { dropped_ = false; }
    // The layer's own drop-down (DropDownKey): a key while it is open, the user's request to
    // open or close it, a click on an entry.
    void UserDropKey(DropKey key);
    void UserToggledDropDown();
    void UserClickedEntry(int entry);

private:
    // The layer's own drop-down closes, shown closed before what the closing reports.
    void UserClosedOwnDropDown(bool picked);

    std::vector<std::u16string> ListItems() const override { return items_; }
    std::u16string ListText() const override { return text_; }
    int ListCursor() const override;
    int ListSelected() const override { return index_; }
    void SelectKeepingText(int entry) override;
    void SelectShowingText(int entry) override;
    void ShowCompletion(const InlineCompletion& completion) override;
    bool ReportChange() override;

    const TNotifyEvent* change_;
    int itemHeight_ = 0;
    std::vector<std::u16string> items_;
    int index_ = -1;
    std::u16string text_;
    bool dropped_ = false;
    int reported_ = -1;
    int highlighted_ = -1;
    std::u16string textBeforeDrop_;
    TypedListController typing_{*this};
};

struct FormModel final : ControlModel {
    FormModel();
    ~FormModel() override;

    const std::string& Caption() const { return caption_; }
    Extent ClientSize() const { return clientSize_; }  // as the layout has it
    // The client size at the DPI, where the layout was scaled or grew to hold its texts.
    Extent ClientSizeAt(int dpi) const;
    bool Centred() const { return centred_; }
    const std::vector<TPngImage>& Icons() const { return icons_; }
    bool Visible() const { return visible_; }
    // While its first showing is shown (Property::Visible), and only then.
    bool FirstShowing() const { return firstShowing_; }
    bool TearingDown() const { return tearingDown_; }   // its controls are going: no more events
    const std::vector<ControlModel*>& Controls() const { return controls_; }  // in their order

    void SetCaption(std::string_view caption);
    void SetClientSize(Extent size);
    void SetCentred(bool centred);
    void SetIcons(std::vector<TPngImage> icons);
    // The form is shown: its first batch where it has none, then the form itself; at its first
    // showing the focus asked for before and, once it has painted, the other pages in idle time.
    void ShowWindow();
    void Close();

    // The user closed the window (its close button, the system's menu).
    void UserClosed() { visible_ = false; }
    // One turn of idle time, which the form's view was asked for: the next page that has no
    // object yet is made, and another turn asked for while one is left.
    void IdleTurn();

    // Whether the layout holds every text as the toolkit draws it (TextFit.h), and how it was
    // scaled or grew where it did not; measured at the form's first showing and again whenever
    // the backend's toolkit tells of new fonts or metrics (Refit), which places and sizes every
    // object anew where that changed.
    const FitOutcome& Fit() const { return fit_; }
    int FitScale() const { return fit_.scale; }
    // How much taller a page control stands than the layout has it, at the DPI.
    int TallerAt(int dpi) const;
    // Where the toolkit flows a form that does not hold its texts instead of scaling it: whether
    // this one does not.
    bool Flows() const { return flows_; }
    void Refit();
    // Every object of the form shown its place and size again (its texts' fonts changed).
    void Relayout();

    // The results the user's changes changed, announced to a screen reader once the user
    // pauses (Spoken.h): the user changed an input (called before its handler runs); the pause
    // the form's view was asked for ended; a box comes, which says its own text instead.
    void InputChanged(const ControlModel& input);
    void PauseEnded();
    void BoxComing();
    // Every announcement made, the first first: what the view was given to say.
    const std::vector<std::string>& Announced() const { return announced_; }
    // Whether a change waits for the user's pause.
    bool AnnouncementPending() const { return !changedInputs_.empty(); }
    // Where the aligned controls that have their objects stand in a client area of this size,
    // each with its place, top ones from the top and bottom ones from the bottom.
    std::vector<std::pair<ControlModel*, Box>> AlignedPlaces(Extent client, int dpi) const;

private:
    friend struct ControlModel;
    friend void Dismantle(ControlModel& control);

    std::string caption_;
    Extent clientSize_;
    bool centred_ = false;
    std::vector<TPngImage> icons_;
    bool visible_ = false;
    bool everShown_ = false;
    bool firstShowing_ = false;
    bool tearingDown_ = false;
    std::vector<ControlModel*> controls_;
    FitOutcome fit_;
    int fitDpi_ = 96;  // the DPI it was measured at
    bool flows_ = false;
    // Since the last announcement: the inputs the user changed, and what the other fields and
    // lists of their pages showed before.
    std::vector<const ControlModel*> changedInputs_;
    std::vector<std::pair<const ControlModel*, std::string>> resultsBefore_;
    std::vector<std::string> announced_;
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

// The pictures the form's first showing will show (its first batch's), before any is made.
std::vector<const ImageModel*> FirstPictures(const FormModel& form);

// The cell of a control of a page in the narrow layout (Narrow.h), from the page's layout table.
NarrowCell NarrowCellOf(const ControlModel& control);
// The label that is a field's or list's unit on its page's table, or none.
const LabelModel* UnitOf(const ControlModel& control);
// What a screen reader says of a field or list (Spoken.h): its label as its name, its unit as
// its description.
std::string SpokenNameOf(const ControlModel& control);
std::string SpokenDescriptionOf(const ControlModel& control);

}  // namespace ohmira
