/*
 * Holds what the program told each control and passes it on to the control's view, the toolkit's
 * object for it. A setter stores the value and calls Tell, which shows it at once if there is a
 * view; otherwise MakeBatch shows it when the view is made. What the user does comes in through
 * the User... methods, which update the model and then run the program's handler. Views are made
 * in batches: the form with its visible pages first, other pages when they are activated, needed
 * or an idle turn comes. The variables shared here have no lock, so everything has to run on one
 * thread.
 */
#include "platform/Model.h"

#include <algorithm>

#include "platform/Dispatch.h"
#include "platform/Jpeg.h"
#include "platform/Toolkit.h"
#include "platform/Unicode.h"

namespace ohmira {

namespace {

bool ShowsAValue(const ControlModel& control) {
    return control.kind == ControlKind::Edit || control.kind == ControlKind::List;
}

// While this is above zero Live() is false for the controls of all forms, so an event that a
// toolkit fires while its object is being destroyed reaches no handler.
int dismantling = 0;  // controls on their way out

std::vector<FormModel*>& FormList() {
    // Built on first use, so a form constructed during static initialization already finds the
    // list.
    static std::vector<FormModel*> forms;
    return forms;
}

constexpr std::uint32_t Bit(Property property) {
    // One bit for each property in told_; a property's number has to stay below 32 for the shift
    // to be defined.
    return std::uint32_t{1} << static_cast<int>(property);
}

// Whether a change of the property can move the control: a one-line label grows to its text
// away from what it names, a list's window takes in its entries.
bool Moves(ControlKind kind, Property property) {
    switch (property) {
        case Property::Font:
            return kind == ControlKind::Label || kind == ControlKind::List;
        case Property::Caption:
        case Property::WordWrap:
        case Property::Alignment:
        case Property::FocusControl:
            return kind == ControlKind::Label;
        case Property::Items:
        case Property::ItemHeight:
            return kind == ControlKind::List;
        default:
            return false;
    }
}

// What a new object is shown by itself; the rest waits until its batch is made.
bool ShownAlone(Property property) {
    // These wait because they depend on something beyond the control: a named control's object,
    // its neighbours, the objects in its tab sequence, or the form being shown. MakeBatch shows
    // the first three in later passes, ShowWindow tells Visible, and FocusIfWanted hands over the
    // focus.
    return property != Property::FocusControl && property != Property::Place &&
           property != Property::TabOrder && property != Property::Visible &&
           property != Property::Focus;
}

std::unique_ptr<ControlView> MakeViewOf(ControlModel& control) {
    // The casts rest on the kind that each model's constructor passed to ControlModel, so a new
    // model class needs a kind of its own and a case here.
    switch (control.kind) {
        case ControlKind::Label:
            return kViewMakers.label(static_cast<LabelModel&>(control));
        case ControlKind::Edit:
            return kViewMakers.edit(static_cast<EditModel&>(control));
        case ControlKind::List:
            return kViewMakers.list(static_cast<ListModel&>(control));
        case ControlKind::Button:
            return kViewMakers.button(static_cast<ButtonModel&>(control));
        case ControlKind::Image:
            return kViewMakers.image(static_cast<ImageModel&>(control));
        case ControlKind::Page:
            return kViewMakers.page(static_cast<PageModel&>(control));
        case ControlKind::PageControl:
            return kViewMakers.pageControl(static_cast<PageControlModel&>(control));
        case ControlKind::Form:
            return kViewMakers.form(static_cast<FormModel&>(control));
    }
    return nullptr;
}

FormModel* FormOf(ControlModel* container) {
    return container != nullptr ? container->form : nullptr;
}

const PageModel* NearestPage(const ControlModel& control) {
    // The search starts at the control itself, so a page is its own nearest page. MakePage relies
    // on this to get the page into the same batch as its controls.
    for (const ControlModel* at = &control; at != nullptr; at = at->container)
        if (at->kind == ControlKind::Page) return static_cast<const PageModel*>(at);
    return nullptr;
}

// Whether the control comes with its form's first batch: no page on its way up is hidden.
bool InFirstBatch(const ControlModel& control) {
    for (const ControlModel* at = &control; at != nullptr; at = at->container) {
        if (at->kind != ControlKind::Page) continue;
        const auto* page = static_cast<const PageModel*>(at);
        if (page->pageControl.Active() != page->Index()) return false;
    }
    return true;
}

// A page's layout table as a batch's controls ask it: the same for each of them, so read once
// while the batch is made (nothing a view shows moves a control of the table).
struct PageTable {
    // The three lists run in parallel: cell i and unit i belong to child i. A unit is itself an
    // index into the children, negative where there is none.
    std::vector<const ControlModel*> children;
    std::vector<NarrowCell> cells;
    std::vector<int> units;
};
// Null while no batch is being made; otherwise it points into the outermost BatchTables, which
// lives on the stack of MakeBatch.
std::vector<std::pair<const ControlModel*, PageTable>>* batchTables = nullptr;

class BatchTables {
public:
    BatchTables() : outer_(batchTables) {
        // A batch made inside another one shares the outer tables and leaves the pointer alone
        // when it ends, so the outer batch does not lose them halfway.
        if (outer_ == nullptr) batchTables = &tables_;
    }
    ~BatchTables() {
        if (outer_ == nullptr) batchTables = nullptr;
    }
    BatchTables(const BatchTables&) = delete;
    BatchTables& operator=(const BatchTables&) = delete;

private:
    std::vector<std::pair<const ControlModel*, PageTable>>* outer_;
    std::vector<std::pair<const ControlModel*, PageTable>> tables_;
};

void MakeBatch(const std::vector<ControlModel*>& batch) {
    if (batch.empty()) return;
    const BatchTables tables;
    // The work goes in passes, because a property that speaks of another control can be shown only
    // when both have their objects. Controls register with their form as they are constructed, so
    // a container comes before its contents in the batch and its view is made first.
    for (ControlModel* control : batch) {
        control->view = MakeViewOf(*control);
        for (int i = 0; i < kPropertyCount; ++i) {
            const auto property = static_cast<Property>(i);
            if (ShownAlone(property) && control->Told(property)) control->view->Show(property);
        }
    }
    const auto inBatch = [&batch](const ControlModel* control) {
        return std::find(batch.begin(), batch.end(), control) != batch.end();
    };
    // Labels from earlier batches join this list when the control they name gets its object. None
    // is added twice, since a label stands in the NamedBy() list of one control at a time.
    std::vector<ControlModel*> placed = batch;
    for (ControlModel* control : batch) {
        if (control->kind == ControlKind::Label) {
            const auto& label = static_cast<const LabelModel&>(*control);
            // A label that names a control still without an object is passed over; the loop below
            // catches up when that control's own batch is made.
            if (label.FocusControl() != nullptr && label.FocusControl()->Made())
                control->view->Show(Property::FocusControl);
        }
        // A label made before names a control made now.
        for (LabelModel* label : control->NamedBy()) {
            if (!label->Made() || inBatch(label)) continue;
            label->view->Show(Property::FocusControl);
            placed.push_back(label);
        }
    }
    // Places come after the views and label links of the whole batch, because StandsBefore()
    // answers only when both the label and the control it names are made.
    for (ControlModel* control : placed)
        if (control->Told(Property::Place)) control->view->Show(Property::Place);
    std::vector<ControlModel*> containers;
    for (ControlModel* control : batch) {
        // The container of a batch's control may be older than the batch. Its TabSequence() left
        // out controls without an object, so its order is shown again now that more of them count.
        for (ControlModel* container : {control, control->container}) {
            if (container != nullptr && container->Made() &&
                std::find(containers.begin(), containers.end(), container) == containers.end())
                containers.push_back(container);
        }
    }
    for (ControlModel* container : containers)
        if (container->Told(Property::TabOrder)) container->view->Show(Property::TabOrder);
    // The names and descriptions of its fields and lists, now that their labels and units have
    // their objects.
    for (ControlModel* control : batch)
        if (ShowsAValue(*control)) control->view->Show(Property::Spoken);
    for (ControlModel* control : batch) {
        if (control->kind == ControlKind::Page) {
            PageControlModel& pages = static_cast<PageModel*>(control)->pageControl;
            if (pages.Made()) pages.view->Show(Property::ActivePage);
        }
    }
    // Focus comes last, when the control has its place, its tab order and its active page. During
    // the form's first batch this does nothing unless the form is already visible; ShowWindow asks
    // again.
    for (ControlModel* control : batch) control->FocusIfWanted();
}

void MakeFirstBatch(FormModel& form) {
    if (form.Made()) return;
    // The form is not in its own Controls(), so it is put in by hand, at the front. With two pages
    // and page 0 active, page 1 and what stands on it are left for MakePage.
    std::vector<ControlModel*> batch{&form};
    for (ControlModel* control : form.Controls())
        if (!control->Made() && InFirstBatch(*control)) batch.push_back(control);
    MakeBatch(batch);
}

void MakePage(PageModel& page) {
    if (page.Made()) return;
    std::vector<ControlModel*> batch;
    for (ControlModel* control : page.form->Controls())
        if (!control->Made() && NearestPage(*control) == &page) batch.push_back(control);
    MakeBatch(batch);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ControlModel::ControlModel(ControlKind kind, ControlModel* container)
    : kind(kind), container(container), form(FormOf(container)) {
    // A form passes no container, so form is null here and it does not enter itself in a list; its
    // own constructor sets the pointer afterwards.
    if (form != nullptr) form->controls_.push_back(this);
}

ControlModel::~ControlModel() = default;

bool ControlModel::Told(Property property) const { return (told_ & Bit(property)) != 0; }

void ControlModel::Tell(Property property) {
    // Recorded even without a view: MakeBatch reads these bits to learn what to show, so a
    // property that was not told keeps the toolkit's default.
    told_ |= Bit(property);
    if (view == nullptr) return;
    // A label's link is held back while it names nothing or its control has no object; MakeBatch
    // shows it when that object is made.
    if (property != Property::FocusControl ||
        (static_cast<const LabelModel*>(this)->FocusControl() != nullptr &&
         static_cast<const LabelModel*>(this)->FocusControl()->Made()))
        view->Show(property);
    // A longer caption, for one, can widen a label, so its place is shown again. A control that
    // was given no place yet is left where it is.
    if (Moves(kind, property) && Told(Property::Place)) view->Show(Property::Place);
}

void ControlModel::SetPlace(const Box& designed) {
    designed_ = designed;
    Tell(Property::Place);
}

void ControlModel::SetAlign(TAlign align) {
    align_ = align;
    // Alignment has no property of its own, since it changes the same thing a view reads for
    // Place.
    Tell(Property::Place);
}

void ControlModel::SetFont(const TFont& font) {
    font_ = font;
    Tell(Property::Font);
}

void ControlModel::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    Tell(Property::Cursor);
}

void ControlModel::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    Tell(Property::TabStop);
}

void ControlModel::SetTabOrder(std::vector<ControlModel*> order) {
    tabOrder_ = std::move(order);
    Tell(Property::TabOrder);
}

void ControlModel::AskFocus() {
    if (Made()) {
        Tell(Property::Focus);
    } else {
        // The wish is kept until the control has an object and its form is visible; FocusIfWanted
        // then carries it out.
        focusWanted_ = true;
    }
}

void ControlModel::FocusIfWanted() {
    // Called from MakeBatch and again from ShowWindow, because either condition may be the last to
    // come true. The flag is cleared before the view is told, so one wish moves the focus once.
    if (!focusWanted_ || !Made() || !form->Visible()) return;
    focusWanted_ = false;
    view->Show(Property::Focus);
}

std::vector<ControlModel*> ControlModel::TabSequence() const {
    std::vector<ControlModel*> sequence;
    for (ControlModel* control : tabOrder_) {
        if (!control->Made()) continue;
        // Labels go right before the control they name: an order of one field named by one label
        // gives label, field. Controls without an object are left out, so the sequence grows as
        // pages are made.
        for (LabelModel* label : control->NamedBy())
            if (label->Made()) sequence.push_back(label);
        sequence.push_back(control);
    }
    return sequence;
}

// 13 at 144 dpi: 13 * 144 = 1872, plus 48 is 1920, over 96 gives 20 for the exact 19.5; -13 gives
// -20. The division cuts toward zero, which is why the 48 takes the sign of the product.
int ScaledLength(int length, int dpi) {
    if (dpi == 96) return length;
    const long long product = static_cast<long long>(length) * dpi;
    // Rounded to the nearest, halves away from zero, as the system's MulDiv.
    return static_cast<int>(product >= 0 ? (product + 48) / 96 : (product - 48) / 96);
}

Box ControlModel::PlaceAt(int dpi, Extent text) const {
    // The designed box is scaled by both the dpi and the form's fit. The text's extent, already in
    // pixels at that dpi, matters for labels alone.
    const Box scaled = FittedBox(designed_, dpi, form->FitScale());
    if (kind != ControlKind::Label) return scaled;
    return FitLabel(scaled, static_cast<const LabelModel*>(this)->Look(text, dpi));
}

bool ControlModel::Live() const {
    // The User... methods ask this before they run a handler: while a form or a control is being
    // taken down, a handler could reach for controls that are already gone.
    return form != nullptr && !form->TearingDown() && dismantling == 0;
}

bool ControlModel::AlignedInForm() const {
    // An alignment set on a control inside a page does not count here, since the form stacks its
    // direct children alone.
    return align_ != TAlign::alNone && container != nullptr && container == form;
}

const PageModel* ControlModel::Page() const { return NearestPage(*this); }

// --- the kinds ------------------------------------------------------------------------------

LabelModel::LabelModel(ControlModel& container, LabelEvents events)
    : ControlModel(ControlKind::Label, &container), events_(events) {}

void LabelModel::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    Tell(Property::Caption);
}

void LabelModel::SetLink(std::string_view address) {
    link_ = std::string(address);
    Tell(Property::Link);
}

void LabelModel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    Tell(Property::WordWrap);
}

void LabelModel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Tell(Property::Alignment);
}

LabelLook LabelModel::Look(Extent text, int dpi) const {
    LabelLook look;
    look.text = text;
    look.wordWrap = wordWrap_;
    look.rightAligned = alignment_ == TAlignment::taRightJustify;
    // Places are relative to a container, so a control in another one cannot be compared with this
    // label. A control without a place yet would look as if it stood at 0, 0.
    if (focusControl_ != nullptr && focusControl_->container == container &&
        focusControl_->Told(Property::Place)) {
        // Scaled with the same dpi and fit as the label's box, or the test for standing to its
        // right would compare different units. The look points at this member, so it holds until
        // the next call of Look() on the same label.
        named_ = FittedBox(focusControl_->Designed(), dpi, form->FitScale());
        look.named = &named_;
    }
    return look;
}

const ControlModel* LabelModel::StandsBefore() const {
    if (focusControl_ == nullptr || focusControl_->container != container || !Made() ||
        !focusControl_->Made())
        return nullptr;
    return focusControl_;
}

void LabelModel::Name(ControlModel& control) {
    if (focusControl_ != nullptr) {
        // focusControl_ and namedBy_ are two ends of one link and have to change together;
        // Dismantle follows both. Naming the same control again moves the label to the end of its
        // list, which matters because SpokenNameOf takes the first.
        auto& named = focusControl_->namedBy_;
        named.erase(std::remove(named.begin(), named.end(), this), named.end());
    }
    focusControl_ = &control;
    control.namedBy_.push_back(this);
    Tell(Property::FocusControl);
}

void LabelModel::UserClicked() const {
    // The handler is reached through a pointer at the moment of the event, so one that the program
    // assigns after construction is found. The pointer has to stay valid as long as the model.
    if (Live()) Dispatch(*events_.click);
}

void LabelModel::PointerEntered() const {
    if (Live()) Dispatch(*events_.enter);
}

void LabelModel::PointerLeft() const {
    if (Live()) Dispatch(*events_.leave);
}

EditModel::EditModel(ControlModel& container, const TNotifyEvent* change)
    : ControlModel(ControlKind::Edit, &container), change_(change) {}

void EditModel::SetText(std::string_view text) {
    // A handler that writes the same text back stops here, so two fields that compute each other
    // come to rest once their texts agree.
    if (text_ == text) return;
    text_ = std::string(text);
    Tell(Property::Text);
    // InputChanged is not called for the program's own writes; that is how PauseEnded tells a
    // computed result from what the user entered.
    Dispatch(*change_);
}

void EditModel::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Tell(Property::ReadOnly);
}

void EditModel::SetNumeric(bool numeric) {
    numeric_ = numeric;
    Tell(Property::NumericHint);
}

void EditModel::UserChanged(std::string newText) {
    // SetText stores the new text before it tells the view, so a toolkit that reports that write
    // back as a change ends here and the handler does not run twice.
    if (newText == text_) return;
    text_ = std::move(newText);
    if (!Live()) return;
    // Before the handler, which may rewrite other fields: InputChanged has to note what they
    // showed until now.
    form->InputChanged(*this);
    Dispatch(*change_);
}

ButtonModel::ButtonModel(ControlModel& container, const TNotifyEvent* click)
    : ControlModel(ControlKind::Button, &container), click_(click) {}

void ButtonModel::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    Tell(Property::Caption);
}

void ButtonModel::SetGlyph(const TPngImage& glyph, std::vector<TPngImage> denser) {
    // The 96 dpi glyph goes first, so glyphs_ is not empty once a glyph is set and its first entry
    // is the plain one.
    denser.insert(denser.begin(), glyph);
    glyphs_ = std::move(denser);
    Tell(Property::Glyph);
}

void ButtonModel::UserPressed() const {
    if (Live()) Dispatch(*click_);
}

ImageModel::ImageModel(ControlModel& container) : ControlModel(ControlKind::Image, &container) {}

std::optional<Extent> ImageModel::Drawn() const {
    Extent natural{picture_.width, picture_.height};
    // Without a stated size the JPEG's frame header is asked; if that cannot be read either, there
    // is no drawn size to give.
    if (natural.width <= 0 || natural.height <= 0) {
        const std::optional<Extent> read = JpegSize(picture_.data, picture_.size);
        if (!read) return std::nullopt;
        natural = *read;
    }
    Extent control{Designed().width, Designed().height};
    // An aligned picture spans the form's whole width, as in StackAligned, whatever width it was
    // designed with; its height stays.
    if (AlignedInForm()) control.width = form->ClientSize().width;
    return FitPicture(mode_, natural, control);
}

void ImageModel::SetPicture(const TJPEGImage& picture, TPictureMode mode) {
    picture_ = picture;
    mode_ = mode;
    Tell(Property::Picture);
}

PageModel::PageModel(PageControlModel& pages, std::string_view caption)
    : ControlModel(ControlKind::Page, &pages), caption(caption), pageControl(pages) {
    // Pages are numbered in the order they are constructed. Index() searches the list on each
    // call, so numbers close up when an earlier page is dismantled.
    pageControl.pages_.push_back(this);
    pageControl.Tell(Property::Pages);
}

int PageModel::Index() const {
    const auto& pages = pageControl.Pages();
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

PageControlModel::PageControlModel(ControlModel& container)
    : ControlModel(ControlKind::PageControl, &container) {}

void PageControlModel::Activate(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    active_ = index;
    // The page's objects are made before the view is told to turn to it. If the page control has
    // no object yet, the index is merely kept, and InFirstBatch uses it to pick the page that
    // comes with the form.
    if (Made()) MakePage(*pages_[static_cast<std::size_t>(index)]);
    Tell(Property::ActivePage);
}

ListModel::ListModel(ControlModel& container, TComboBoxStyle style, const TNotifyEvent* change)
    : ControlModel(ControlKind::List, &container), style(style), change_(change) {}

std::u16string ListModel::Entry(int entry) const {
    // An index out of range, -1 for no selection included, gives an empty text; SetIndex and
    // ShownValue rely on this.
    if (entry < 0 || entry >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(entry)];
}

int ListModel::RowHeight(int dpi, int textHeight) const {
    return EntryHeight(
        FittedLength(itemHeight_ > 0 ? itemHeight_ : kDefaultItemHeight, dpi, form->FitScale()),
        textHeight);
}

void ListModel::Clear() {
    items_.clear();
    // reported_ moves along with index_, because DropDownClosed passes it to CloseDropDown as the
    // entry to compare with.
    index_ = reported_ = -1;
    text_.clear();
    Tell(Property::Items);
}

void ListModel::AddItems(std::vector<std::u16string> items) {
    for (std::u16string& item : items) items_.push_back(std::move(item));
    Tell(Property::Items);
}

void ListModel::SetIndex(int index) {
    // An index out of range clears the selection: with 3 entries, 3 becomes -1. UserPicked ignores
    // such an entry instead.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (index_ == index) return;
    index_ = reported_ = index;
    // A typed list shows the entry's text, or none.
    if (Typed()) text_ = Entry(index);
    Tell(Property::ItemIndex);
}

void ListModel::SetLine(std::u16string text) {
    // The selected index stays as it was, so the typed line and the selection can differ
    // afterwards.
    text_ = std::move(text);
    Tell(Property::Text);
}

void ListModel::SetItemHeight(int height) {
    itemHeight_ = height;
    Tell(Property::ItemHeight);
}

void ListModel::UserTyped(std::u16string line) {
    text_ = std::move(line);
    typing_.Edited();
}

void ListModel::UserPicked(int entry) {
    // -1 is let through and means no entry.
    if (entry < -1 || entry >= static_cast<int>(items_.size())) return;
    if (Typed()) {
        typing_.Picked(entry);
        return;
    }
    // There is no test for the entry already selected, so picking it again reports a change as
    // well.
    index_ = reported_ = entry;
    Tell(Property::ItemIndex);
    ReportChange();
}

void ListModel::UserArrow(int step) {
    const int next = StepByArrow(index_, static_cast<int>(items_.size()), step);
    // A negative result means there is nowhere to go, and the selection stays.
    if (next >= 0) UserPicked(next);
}

void ListModel::DropDownOpened() {
    dropped_ = true;
    // The state at opening is kept, so that closing without a pick can compare with it and put the
    // typed line back.
    reported_ = index_;
    highlighted_ = index_;
    textBeforeDrop_ = text_;
}

void ListModel::DropDownClosed(bool picked, int highlighted) {
    // A second report of the same closing ends here, because the first one cleared the flag.
    if (!dropped_) return;
    dropped_ = false;
    const DropDownEnd end = CloseDropDown(picked, reported_, highlighted);
    // A pick that counts as a change goes the normal way through UserPicked and reaches the
    // handler. Otherwise the selection becomes the one CloseDropDown returns, the line is
    // restored, and no handler runs.
    if (end.change) {
        UserPicked(end.select);
        return;
    }
    index_ = end.select;
    if (Typed()) text_ = textBeforeDrop_;
    Tell(Property::ItemIndex);
}

void ListModel::UserDropKey(DropKey key) {
    if (!dropped_) return;
    const DropKeyOutcome outcome =
        DropDownKey(key, highlighted_, static_cast<int>(items_.size()));
    if (outcome.closes) {
        UserClosedOwnDropDown(outcome.picked);
        return;
    }
    if (outcome.highlighted == highlighted_) return;
    highlighted_ = outcome.highlighted;
    Tell(Property::DropDown);
}

void ListModel::UserToggledDropDown() {
    if (dropped_) {
        // Toggling an open drop-down closes it as a cancel, without a pick.
        UserClosedOwnDropDown(false);
        return;
    }
    // An empty list does not open, so there is no drop-down without a row to highlight.
    if (items_.empty()) return;
    DropDownOpened();
    Tell(Property::DropDown);
}

void ListModel::UserClickedEntry(int entry) {
    if (!dropped_) return;
    // The clicked row becomes the highlighted one first, since closing with a pick takes whatever
    // is highlighted.
    highlighted_ = entry;
    UserClosedOwnDropDown(true);
}

void ListModel::UserClosedOwnDropDown(bool picked) {
    if (!dropped_) return;
    // The drop-down goes first: a change it reports may open a box over the page.
    dropped_ = false;
    Tell(Property::DropDown);
    // Set back for the next call: DropDownClosed does nothing for a list that is not dropped. In
    // between, the view was told DropDown with the flag off and so could take its drop-down away.
    dropped_ = true;
    DropDownClosed(picked, highlighted_);
}

int ListModel::ListCursor() const {
    // Without a view the cursor counts as standing at the end of the line, in UTF-16 units.
    return view != nullptr ? view->LineCursor() : static_cast<int>(text_.size());
}

void ListModel::SelectKeepingText(int entry) {
    index_ = reported_ = entry;
    Tell(Property::ItemIndex);
}

void ListModel::SelectShowingText(int entry) {
    index_ = reported_ = entry;
    // For -1 the line stays as the user typed it; SelectKeepingText leaves it alone for any entry.
    if (entry >= 0) text_ = Entry(entry);
    Tell(Property::ItemIndex);
}

void ListModel::ShowCompletion(const InlineCompletion& completion) {
    text_ = completion.text;
    // The completed text is shown before part of it is selected, because the selection's start is
    // a position in that new text.
    Tell(Property::Text);
    if (view != nullptr) view->SelectLineFrom(completion.selectionStart);
}

bool ListModel::ReportChange() {
    // The handler may destroy this list. The weak pointer lives on the stack and tells afterwards
    // whether the model still exists; after a false result the caller must not touch a member.
    const std::weak_ptr<int> alive = Lifetime();
    if (Live()) {
        form->InputChanged(*this);
        Dispatch(*change_);
    }
    return !alive.expired();
}

FormModel::FormModel() : ControlModel(ControlKind::Form, nullptr) {
    form = this;
    FormList().push_back(this);
}

FormModel::~FormModel() {
    auto& forms = FormList();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void FormModel::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    Tell(Property::Caption);
}

void FormModel::SetClientSize(Extent size) {
    clientSize_ = size;
    Tell(Property::ClientSize);
}

void FormModel::SetCentred(bool centred) {
    centred_ = centred;
    Tell(Property::Position);
}

void FormModel::SetIcons(std::vector<TPngImage> icons) {
    icons_ = std::move(icons);
    Tell(Property::Icons);
}

void FormModel::ShowWindow() {
    // Fitted before the first objects are made, so their first places are already the fitted ones.
    // If Realize made the form earlier, Refit moves what is there.
    if (!everShown_) Refit();
    MakeFirstBatch(*this);
    const bool first = !everShown_;
    everShown_ = true;
    visible_ = true;
    // Set just while the view is told Visible, so the view can tell the first showing from a later
    // one.
    firstShowing_ = first;
    Tell(Property::Visible);
    firstShowing_ = false;
    if (!first) return;
    // MakeBatch could not give the focus while the form was still hidden, so wishes from before
    // the first showing are honoured here.
    for (ControlModel* control : controls_) control->FocusIfWanted();
    if (view != nullptr) view->ScheduleIdleTurn();
}

void FormModel::Close() {
    visible_ = false;
    Tell(Property::Visible);
}

Extent FormModel::ClientSizeAt(int dpi) const {
    return {FittedLength(clientSize_.width, dpi, fit_.scale),
            FittedLength(clientSize_.height, dpi, fit_.scale) + TallerAt(dpi)};
}

int FormModel::TallerAt(int dpi) const {
    int taller = 0;
    // Group 0 is the form itself, so the count starts at 1. The pages share one area, so the
    // tallest growth is taken, not the sum.
    for (std::size_t g = 1; g < fit_.taller.size(); ++g) taller = std::max(taller, fit_.taller[g]);
    // The growth was found at fitDpi_ and is converted to the dpi asked for: 30 found at 144 and
    // asked at 96 gives a factor of 96 * 96 / 144 = 64, and 30 * 64 / 96 = 20.
    return ScaledLength(taller, dpi * 96 / fitDpi_);
}

namespace {

// The form's texts as the toolkit draws them, each in its container: the form (group 0) or one
// of its pages (a group of its own, below its page control's own parts).
FitProblem ProblemOf(const FormModel& form, int dpi) {
    FitProblem problem;
    problem.dpi = dpi;
    problem.room = MeasureRoom(form, dpi);
    problem.groups.push_back({form.ClientSize(), 0, 0});
    std::vector<const ControlModel*> containers{&form};
    const auto groupOf = [&containers](const ControlModel* container) {
        const auto found = std::find(containers.begin(), containers.end(), container);
        // -1 marks a container that is neither the form nor a page; its contents are not fitted.
        return found == containers.end() ? -1 : static_cast<int>(found - containers.begin());
    };
    for (const ControlModel* control : form.Controls()) {
        if (control->kind != ControlKind::Page) continue;
        const auto& pages = static_cast<const PageModel*>(control)->pageControl;
        const Extent chrome = MeasureChrome(pages, dpi);
        problem.groups.push_back(
            {{pages.Designed().width, pages.Designed().height}, chrome.height, chrome.width});
        containers.push_back(control);
    }
    std::vector<const ControlModel*> itemControls;
    for (const ControlModel* control : form.Controls()) {
        const int group = groupOf(control->container);
        // A page is left out as an item because it already stands as a group. Its page control
        // stays in as an item of its own container.
        if (group < 0 || control->kind == ControlKind::Page) continue;
        FitItem item;
        item.group = group;
        item.designed = control->Designed();
        switch (control->kind) {
            case ControlKind::Label: {
                const auto* label = static_cast<const LabelModel*>(control);
                if (label->WordWrap()) {
                    item.kind = FitItem::Kind::Paragraph;
                    // A paragraph's height depends on the width it gets, so it is measured on
                    // request. The function holds a pointer to the label and must not outlive it;
                    // Refit uses the problem up at once.
                    item.heightAt = [label, dpi](int width) {
                        return MeasureParagraph(*label, width, dpi);
                    };
                } else {
                    item.kind = FitItem::Kind::Line;
                    item.needs = MeasureLine(*label, dpi);
                    item.rightAligned = label->Alignment() == TAlignment::taRightJustify;
                }
                break;
            }
            case ControlKind::Image:
                item.kind = FitItem::Kind::Solid;
                break;
            default:
                item.kind = FitItem::Kind::Inside;
                item.needs = MeasureInside(*control, dpi, false);
                item.designedNeeds = MeasureInside(*control, dpi, true);
                break;
        }
        problem.items.push_back(std::move(item));
        itemControls.push_back(control);
    }
    // A second pass, because a label may name a control that comes later in the form. itemControls
    // runs in parallel with the items, so an index into one is valid in the other.
    for (std::size_t i = 0; i < itemControls.size(); ++i) {
        if (itemControls[i]->kind != ControlKind::Label) continue;
        const ControlModel* named = static_cast<const LabelModel*>(itemControls[i])->FocusControl();
        const auto found = std::find(itemControls.begin(), itemControls.end(), named);
        if (found != itemControls.end())
            problem.items[i].names = static_cast<int>(found - itemControls.begin());
    }
    return problem;
}

}  // namespace

void FormModel::Refit() {
    const int dpi = MeasureDpi(*this);
    FitOutcome fit;
    if (!DrawsInLayoutMetrics()) fit = FitTexts(ProblemOf(*this, dpi));
    // A toolkit that flows a form that does not fit keeps its places as designed.
    const bool flows = !ScalesToFit() && !fit.Designed();
    if (!ScalesToFit()) fit = FitOutcome{};
    // Nothing changed since the last fit, so the objects are not moved again.
    if (fit == fit_ && dpi == fitDpi_ && flows == flows_) return;
    fit_ = fit;
    fitDpi_ = dpi;
    flows_ = flows;
    Relayout();
}

void FormModel::Relayout() {
    if (!Made()) return;
    Tell(Property::ClientSize);
    for (ControlModel* control : controls_) {
        if (!control->Made()) continue;
        // A list's rows come before its place, since its window takes in its entries.
        if (control->kind == ControlKind::List) control->view->Show(Property::ItemHeight);
        if (control->Told(Property::Place)) control->view->Show(Property::Place);
    }
}

void FormModel::IdleTurn() {
    // One step for each idle turn, so that input is handled between pages. The chain ends when
    // MakeNextPage finds no page without an object.
    if (MakeNextPage(*this) && view != nullptr) view->ScheduleIdleTurn();
}

namespace {

// What a field or list shows, as a result is said.
std::string ShownValue(const ControlModel& control) {
    if (control.kind == ControlKind::Edit) return static_cast<const EditModel&>(control).Text();
    // Whatever is not a field is taken for a list, so callers filter with ShowsAValue first.
    const auto& list = static_cast<const ListModel&>(control);
    return Utf16To8(list.Typed() ? list.Text() : list.Entry(list.Index()));
}

}  // namespace

void FormModel::InputChanged(const ControlModel& input) {
    if (std::find(changedInputs_.begin(), changedInputs_.end(), &input) == changedInputs_.end())
        changedInputs_.push_back(&input);
    // What the page's other fields and lists show before the first change since the last
    // announcement; those of a page first changed now are added.
    for (const ControlModel* control : controls_) {
        if (!ShowsAValue(*control) || control->container != input.container) continue;
        const bool known = std::any_of(resultsBefore_.begin(), resultsBefore_.end(),
                                       [control](const auto& before) { return before.first == control; });
        // An entry noted earlier is not overwritten. If the user types 1, 12, 125, the results are
        // later compared with what stood there before the 1, and the values in between are not
        // announced.
        if (!known) resultsBefore_.emplace_back(control, ShownValue(*control));
    }
    if (view != nullptr) view->SchedulePause(kAnnouncePauseMilliseconds);
}

void FormModel::PauseEnded() {
    std::vector<SpokenResult> results;
    // Inputs the user changed are skipped, since their new text is the user's own. A result that
    // has come back to its earlier value is not news either.
    for (const auto& [control, before] : resultsBefore_) {
        if (std::find(changedInputs_.begin(), changedInputs_.end(), control) !=
            changedInputs_.end())
            continue;
        std::string now = ShownValue(*control);
        if (now != before)
            results.push_back({SpokenNameOf(*control), std::move(now), SpokenDescriptionOf(*control)});
    }
    // Both lists are emptied before anything is announced, so the next change starts a fresh
    // comparison.
    changedInputs_.clear();
    resultsBefore_.clear();
    const std::string text = Announcement(results);
    if (text.empty() || tearingDown_) return;
    announced_.push_back(text);
    if (view != nullptr) view->Announce(text);
}

void FormModel::BoxComing() {
    // The pause may still end after the box; with both lists empty it then finds no result to
    // compare.
    changedInputs_.clear();
    resultsBefore_.clear();
}

std::vector<std::pair<ControlModel*, Box>> FormModel::AlignedPlaces(Extent client, int dpi) const {
    std::vector<ControlModel*> aligned;
    std::vector<Aligned> heights;
    for (ControlModel* control : controls_) {
        if (!control->AlignedInForm() || !control->Made()) continue;
        aligned.push_back(control);
        const Box designed = control->Designed();
        // The height is the difference of the two scaled edges, not the scaled height, so rounding
        // follows the edges of the design.
        int height = FittedLength(designed.Bottom(), dpi, fit_.scale) -
                     FittedLength(designed.top, dpi, fit_.scale);
        // The same extra height that ClientSizeAt adds to the form, so the growth goes to the
        // pages and not to a gap between the aligned controls.
        if (control->kind == ControlKind::PageControl) height += TallerAt(dpi);
        heights.push_back({control->Align(), height});
    }
    const std::vector<Box> boxes = StackAligned(client, heights);
    std::vector<std::pair<ControlModel*, Box>> places;
    for (std::size_t i = 0; i < aligned.size(); ++i) places.emplace_back(aligned[i], boxes[i]);
    return places;
}

const std::vector<FormModel*>& Forms() { return FormList(); }

// --- making objects -------------------------------------------------------------------------

void Attach(ControlModel& control) {
    if (control.kind == ControlKind::Page) {
        auto& page = static_cast<PageModel&>(control);
        // A page that is added while hidden gets no object yet; Activate, Realize or an idle turn
        // makes it. Another control is made at once if its container already has an object, and
        // otherwise comes with the container's batch.
        if (page.pageControl.Made() && page.Index() == page.pageControl.Active()) MakePage(page);
        return;
    }
    if (control.container != nullptr && control.container->Made()) MakeBatch({&control});
}

void Dismantle(ControlModel& control) {
    ++dismantling;
    FormModel* form = control.form;
    if (&control == form) {
        // A whole form skips the unlinking below; the flag keeps its controls' events from the
        // handlers while they go one by one.
        form->tearingDown_ = true;
    } else if (form != nullptr) {
        auto& controls = form->controls_;
        controls.erase(std::remove(controls.begin(), controls.end(), &control), controls.end());
        // Both ends of each link are cut before the object goes: the tab orders that list the
        // control, the labels that name it, and the control it names. The form's own tab order is
        // handled apart, because the form is not among its controls.
        for (ControlModel* other : controls) {
            auto& order = other->tabOrder_;
            order.erase(std::remove(order.begin(), order.end(), &control), order.end());
        }
        auto& order = form->tabOrder_;
        order.erase(std::remove(order.begin(), order.end(), &control), order.end());
        for (LabelModel* label : control.namedBy_) label->focusControl_ = nullptr;
        control.namedBy_.clear();
        if (control.kind == ControlKind::Label) {
            if (ControlModel* named = static_cast<LabelModel&>(control).focusControl_) {
                auto& labels = named->namedBy_;
                labels.erase(std::remove(labels.begin(), labels.end(), &control), labels.end());
            }
        }
    }
    // Destroyed while the count is raised, so events the toolkit sends during this do not get past
    // Live().
    control.view.reset();
    if (control.kind == ControlKind::Page) {
        PageControlModel& pageControl = static_cast<PageModel&>(control).pageControl;
        auto& pages = pageControl.pages_;
        pages.erase(std::remove(pages.begin(), pages.end(), &control), pages.end());
        // With pages 0 to 2 and 2 active, removing one leaves 1 active; with no page left the
        // index is 0.
        if (pageControl.active_ >= static_cast<int>(pages.size()))
            pageControl.active_ = std::max(0, static_cast<int>(pages.size()) - 1);
        pageControl.Tell(Property::Pages);
    }
    --dismantling;
}

void Realize(ControlModel& control) {
    if (control.Made()) return;
    // The form's visible part has to exist first, and it may already contain the control. This can
    // happen before the form is shown.
    MakeFirstBatch(*control.form);
    if (control.Made()) return;
    // Pages from the outside in, each with its controls.
    std::vector<PageModel*> pages;
    for (ControlModel* at = &control; at != nullptr; at = at->container)
        if (at->kind == ControlKind::Page) pages.push_back(static_cast<PageModel*>(at));
    // The list was gathered from the control upward, so it is walked backward to make an outer
    // page before one inside it. MakePage skips those already made.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) MakePage(**page);
    if (!control.Made()) MakeBatch({&control});
}

bool MakeNextPage(FormModel& form) {
    for (ControlModel* control : form.Controls()) {
        if (control->kind != ControlKind::Page || control->Made()) continue;
        // Stops after one page found without an object, and true tells the caller to come back for
        // more.
        Realize(*control);
        return true;
    }
    return false;
}

std::vector<const ImageModel*> FirstPictures(const FormModel& form) {
    std::vector<const ImageModel*> pictures;
    // Judged by the active pages alone, so the answer does not depend on whether the objects exist
    // yet.
    for (const ControlModel* control : form.Controls())
        if (control->kind == ControlKind::Image && InFirstBatch(*control))
            pictures.push_back(static_cast<const ImageModel*>(control));
    return pictures;
}

namespace {

// A page's controls as items of its layout table; `self` their index of the control, or their
// count where it is none of them.
std::vector<NarrowItem> TableItems(const ControlModel& control,
                                   std::vector<const ControlModel*>& children, std::size_t& self) {
    children.clear();
    std::vector<NarrowItem> items;
    const ControlModel* page = control.container;
    self = 0;
    // Outside a page there is no table: no items, no children and an index of 0, which equals the
    // count and so means not found.
    if (page == nullptr || page->kind != ControlKind::Page) return items;
    // Controls without a place have no box to lay out. This list is complete before the loop
    // below, since a label's names is an index into it and may point forward.
    for (const ControlModel* other : control.form->Controls())
        if (other->container == page && other->Told(Property::Place)) children.push_back(other);
    self = children.size();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ControlModel* child = children[i];
        if (child == &control) self = i;
        NarrowItem item;
        item.box = child->Designed();
        if (child->kind == ControlKind::Image) {
            item.kind = NarrowItem::Picture;
        } else if (child->kind == ControlKind::Edit || child->kind == ControlKind::List) {
            item.kind = NarrowItem::Field;
        } else if (child->kind == ControlKind::Label) {
            const auto* label = static_cast<const LabelModel*>(child);
            item.kind = label->WordWrap() ? NarrowItem::Text : NarrowItem::Label;
            const auto named = std::find(children.begin(), children.end(), label->FocusControl());
            if (named != children.end()) item.names = static_cast<int>(named - children.begin());
        }
        items.push_back(item);
    }
    return items;
}

// The table of the control's page, with the control's index in it (its count where the control
// is not in it); from the batch's tables while one is made.
const PageTable& PageTableOf(const ControlModel& control, PageTable& scratch, std::size_t& self) {
    const auto at = [&control, &self](const PageTable& table) -> const PageTable& {
        // A table from the batch was built for another control of the page, so the index is looked
        // up anew for this one.
        self = static_cast<std::size_t>(
            std::find(table.children.begin(), table.children.end(), &control) -
            table.children.begin());
        return table;
    };
    if (batchTables != nullptr && control.container != nullptr) {
        for (const auto& [page, table] : *batchTables)
            if (page == control.container) return at(table);
    }
    const std::vector<NarrowItem> items = TableItems(control, scratch.children, self);
    scratch.cells = LayOutNarrow(items);
    scratch.units = UnitsOf(items);
    if (batchTables == nullptr || control.container == nullptr) return scratch;
    // The table moves from scratch into the batch's list, where the next control of the page finds
    // it. Adding another table can move the stored ones, so a returned reference is good until
    // then; callers read it straight away.
    batchTables->emplace_back(control.container, std::move(scratch));
    return at(batchTables->back().second);
}

}  // namespace

NarrowCell NarrowCellOf(const ControlModel& control) {
    PageTable scratch;
    std::size_t self = 0;
    const PageTable& table = PageTableOf(control, scratch, self);
    // A control that is not in its page's table, or stands outside a page, gets a default cell.
    return self < table.cells.size() ? table.cells[self] : NarrowCell{};
}

const LabelModel* UnitOf(const ControlModel& control) {
    PageTable scratch;
    std::size_t self = 0;
    const PageTable& table = PageTableOf(control, scratch, self);
    const int unit = self < table.units.size() ? table.units[self] : -1;
    if (unit < 0) return nullptr;
    // The cast relies on UnitsOf naming labels and nothing else.
    return static_cast<const LabelModel*>(table.children[static_cast<std::size_t>(unit)]);
}

std::string SpokenNameOf(const ControlModel& control) {
    // With several labels on one control, the one that named it first gives the spoken name.
    return control.NamedBy().empty() ? std::string() : SpokenName(control.NamedBy().front()->Caption());
}

std::string SpokenDescriptionOf(const ControlModel& control) {
    const LabelModel* unit = UnitOf(control);
    return unit != nullptr ? SpokenUnit(unit->Caption()) : std::string();
}

}  // namespace ohmira
