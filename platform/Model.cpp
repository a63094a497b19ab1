/*
 * Records what each control was told and makes its toolkit object from that record when one is
 * needed. A change goes through Tell, which notes the property and shows it at once if the object
 * exists; otherwise MakeBatch replays the noted properties when it makes the object. ShowForm,
 * Activate, Attach, Realize and MakeNextPage decide which controls form a batch. User actions come
 * back through the User methods, which update the model and reach a handler only while Live()
 * holds. Dismantle takes a control out of the other models and drops its object, muting events
 * through a counter shared by all forms.
 */
#include "platform/Model.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Dispatch.h"
#include "platform/Seam.h"

namespace ohmira {

namespace {

// One count for the whole program: while it is above zero, Live() is false for the controls of
// every form, not just for the one going.
int dismantling = 0;  // controls on their way out

std::vector<FormModel*>& FormList() {
    // Built at the first call, so a form constructed during static initialization already finds
    // the list ready.
    static std::vector<FormModel*> forms;
    return forms;
}

// The property's value is its bit in told_: Caption, the fourth, has value 3 and gives 8. The mask
// has 32 bits, so the enumeration must not grow past 32 properties.
constexpr std::uint32_t Bit(Property property) {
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
    // MakeBatch shows the first three of these itself once the whole batch exists, and Focus only
    // where it was asked for. Visible is left to ShowForm, so making a form early does not show
    // it.
    return property != Property::FocusControl && property != Property::Place &&
           property != Property::TabOrder && property != Property::Visible &&
           property != Property::Focus;
}

std::unique_ptr<ControlView> MakeViewOf(ControlModel& control) {
    // Each cast relies on the kind that the model's own constructor passed to the base.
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

// A focus asked for before the control had its object: given once its form is on the screen.
void GiveWantedFocus(ControlModel& control) {
    if (!control.focusWanted || !control.Made() || !control.form->visible) return;
    // Cleared before the focus is shown, so one request is granted once. While the form is not yet
    // visible the flag stays set, and ShowForm tries again.
    control.focusWanted = false;
    control.view->Show(Property::Focus);
}

FormModel* FormOf(ControlModel* container) {
    return container != nullptr ? container->form : nullptr;
}

const PageModel* NearestPage(const ControlModel& control) {
    // The walk starts at the control itself, so a page is its own nearest page. A page nested
    // inside another therefore does not count as part of the outer page's batch.
    for (const ControlModel* at = &control; at != nullptr; at = at->container)
        if (at->kind == ControlKind::Page) return static_cast<const PageModel*>(at);
    return nullptr;
}

// Whether the control comes with its form's first batch: no page on its way up is hidden.
bool InFirstBatch(const ControlModel& control) {
    for (const ControlModel* at = &control; at != nullptr; at = at->container) {
        if (at->kind != ControlKind::Page) continue;
        const auto* page = static_cast<const PageModel*>(at);
        // With page 0 active, page 1 and everything on it give false here. An inner page that is
        // active still gives false if a page further out is not.
        if (page->pageControl.active != page->Index()) return false;
    }
    return true;
}

// Works in passes over the whole batch because later properties depend on other objects: first all
// objects with their own properties, then label links, places, tab orders, active pages and focus.
// The lists passed in follow creation order, which puts a container before its contents, since a
// model needs its container to be constructed.
void MakeBatch(const std::vector<ControlModel*>& batch) {
    if (batch.empty()) return;
    for (ControlModel* control : batch) {
        control->view = MakeViewOf(*control);
        for (int i = 0; i < kPropertyCount; ++i) {
            const auto property = static_cast<Property>(i);
            // A property never told is not shown, so the new object keeps whatever its toolkit
            // gives it.
            if (ShownAlone(property) && control->Told(property)) control->view->Show(property);
        }
    }
    const auto inBatch = [&batch](const ControlModel* control) {
        return std::find(batch.begin(), batch.end(), control) != batch.end();
    };
    // Starts as the batch and gains older labels below, whose place may change now that the
    // control they name has its object.
    std::vector<ControlModel*> placed = batch;
    for (ControlModel* control : batch) {
        if (control->kind == ControlKind::Label) {
            const auto& label = static_cast<const LabelModel&>(*control);
            if (label.focusControl != nullptr && label.focusControl->Made())
                control->view->Show(Property::FocusControl);
        }
        // A label made before names a control made now.
        for (LabelModel* label : control->namedBy) {
            // Labels of this batch are handled by the branch above at their own turn, so they are
            // skipped here. A label names one control at a time, so none is added to the list
            // twice.
            if (!label->Made() || inBatch(label)) continue;
            label->view->Show(Property::FocusControl);
            placed.push_back(label);
        }
    }
    for (ControlModel* control : placed)
        if (control->Told(Property::Place)) control->view->Show(Property::Place);
    std::vector<ControlModel*> containers;
    for (ControlModel* control : batch) {
        // The control itself may be a container with an order already told, and its container may
        // list the new control in its order. Adding one button to a made form thus shows the
        // form's tab order again.
        for (ControlModel* container : {control, control->container}) {
            if (container != nullptr && container->Made() &&
                std::find(containers.begin(), containers.end(), container) == containers.end())
                containers.push_back(container);
        }
    }
    for (ControlModel* container : containers)
        if (container->Told(Property::TabOrder)) container->view->Show(Property::TabOrder);
    for (ControlModel* control : batch) {
        if (control->kind == ControlKind::Page) {
            PageControlModel& pages = static_cast<PageModel*>(control)->pageControl;
            // A page control comes before its pages in a batch, so when it was first shown its
            // active page, that page had no object yet. It is shown again now that the page
            // exists.
            if (pages.Made()) pages.view->Show(Property::ActivePage);
        }
    }
    for (ControlModel* control : batch) GiveWantedFocus(*control);
}

void MakeFirstBatch(FormModel& form) {
    if (form.Made()) return;
    // The form is added by hand because it is not in its own list of controls.
    std::vector<ControlModel*> batch{&form};
    for (ControlModel* control : form.controls)
        if (!control->Made() && InFirstBatch(*control)) batch.push_back(control);
    MakeBatch(batch);
}

// The page control must already have its object. The page itself is in the batch, ahead of its
// controls, because it is its own nearest page.
void MakePage(PageModel& page) {
    if (page.Made()) return;
    std::vector<ControlModel*> batch;
    for (ControlModel* control : page.form->controls)
        if (!control->Made() && NearestPage(*control) == &page) batch.push_back(control);
    MakeBatch(batch);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ControlModel::Impl(ControlKind kind, TControl& control, Impl* container)
    : kind(kind), control(control), container(container), form(FormOf(container)) {
    // A form passes no container, so its form pointer is still null here and it stays out of the
    // list; FormModel's constructor sets the pointer afterwards.
    if (form != nullptr) form->controls.push_back(this);
}

// Defined here because deleting the view needs the full ControlView type, which the header only
// declares.
ControlModel::~Impl() = default;

bool ControlModel::Told(Property property) const { return (told_ & Bit(property)) != 0; }

void ControlModel::Tell(Property property) {
    // Noted even without an object, since this bit is what MakeBatch later replays from.
    told_ |= Bit(property);
    if (view == nullptr) return;
    // A label's link waits until the named control has its object; MakeBatch shows it when that
    // object is made. The casts hold because only labels are told FocusControl.
    if (property != Property::FocusControl ||
        (static_cast<const LabelModel*>(this)->focusControl != nullptr &&
         static_cast<const LabelModel*>(this)->focusControl->Made()))
        view->Show(property);
    if (Moves(kind, property) && Told(Property::Place)) view->Show(Property::Place);
}

// At 144 DPI a length of 5 gives 720, then 768 / 96 = 8, and -5 gives -8. The product is taken in
// 64 bits so that a large length cannot overflow.
int ScaledLength(int length, int dpi) {
    if (dpi == 96) return length;
    const long long product = static_cast<long long>(length) * dpi;
    // Rounded to the nearest, halves away from zero, as the system's MulDiv.
    return static_cast<int>(product >= 0 ? (product + 48) / 96 : (product - 48) / 96);
}

namespace {

// Scales edges, not sizes. At 144 DPI a box from 5 to 10 becomes 8 to 15, so its width is 7;
// scaling the width alone would give 8 and overlap a neighbour that starts at 10, which scales to
// 15.
Box ScaledBox(const Box& designed, int dpi) {
    const int left = ScaledLength(designed.left, dpi);
    const int top = ScaledLength(designed.top, dpi);
    return {left, top, ScaledLength(designed.Right(), dpi) - left,
            ScaledLength(designed.Bottom(), dpi) - top};
}

}  // namespace

Box ControlModel::PlaceAt(int dpi, Extent text) const {
    const Box scaled = ScaledBox(designed, dpi);
    if (kind != ControlKind::Label) return scaled;
    return FitLabel(scaled, static_cast<const LabelModel*>(this)->Look(text, dpi));
}

bool ControlModel::Live() const {
    return form != nullptr && !form->tearingDown && dismantling == 0;
}

bool ControlModel::AlignedInForm() const {
    return align != TAlign::alNone && container != nullptr && container == form;
}

const PageModel* ControlModel::Page() const { return NearestPage(*this); }

// --- the kinds ------------------------------------------------------------------------------

LabelModel::LabelModel(TLabel& label, ControlModel& container)
    : ControlModel(ControlKind::Label, label, &container) {}

// The result points at the label's own named_, so it is good only while the label lives and until
// the next Look on it, which may overwrite the box.
LabelLook LabelModel::Look(Extent text, int dpi) const {
    LabelLook look;
    look.text = text;
    look.wordWrap = wordWrap;
    look.rightAligned = alignment == TAlignment::taRightJustify;
    if (focusControl != nullptr && focusControl->container == container &&
        focusControl->Told(Property::Place)) {
        named_ = ScaledBox(focusControl->designed, dpi);
        look.named = &named_;
    }
    return look;
}

void LabelModel::Name(ControlModel& control) {
    // Leaving the old control's list first keeps a label in exactly one namedBy list, and only
    // once even when it names the same control again. Dismantle relies on these back links to
    // clear pointers.
    if (focusControl != nullptr) {
        auto& named = focusControl->namedBy;
        named.erase(std::remove(named.begin(), named.end(), this), named.end());
    }
    focusControl = &control;
    control.namedBy.push_back(this);
    Tell(Property::FocusControl);
}

void LabelModel::UserClicked() const {
    if (Live()) Dispatch(static_cast<TLabel&>(control).OnClick);
}

void LabelModel::PointerEntered() const {
    if (Live()) Dispatch(static_cast<TLabel&>(control).OnMouseEnter);
}

void LabelModel::PointerLeft() const {
    if (Live()) Dispatch(static_cast<TLabel&>(control).OnMouseLeave);
}

EditModel::EditModel(TEdit& edit, ControlModel& container)
    : ControlModel(ControlKind::Edit, edit, &container) {}

void EditModel::UserChanged(std::string newText) {
    // A toolkit that reports the program's own write back finds the text already equal, so no
    // second change is reported.
    if (newText == text) return;
    // Stored before the handler runs, so the handler reads the new text. Nothing is told to the
    // view, as the user's field already holds it.
    text = std::move(newText);
    if (Live()) Dispatch(static_cast<TEdit&>(control).OnChange);
}

ButtonModel::ButtonModel(TBitBtn& button, ControlModel& container)
    : ControlModel(ControlKind::Button, button, &container) {}

void ButtonModel::UserPressed() const {
    if (Live()) Dispatch(static_cast<TBitBtn&>(control).OnClick);
}

ImageModel::ImageModel(TImage& image, ControlModel& container)
    : ControlModel(ControlKind::Image, image, &container) {}

PageModel::PageModel(TTabSheet& page, PageControlModel& pages, std::string_view caption)
    : ControlModel(ControlKind::Page, page, &pages), caption(caption), pageControl(pages) {
    // Joins the list before the page control is told, so a view that reads the pages finds this
    // one. The page's own object comes later, through Attach or one of the page batches.
    pageControl.pages.push_back(this);
    pageControl.Tell(Property::Pages);
}

int PageModel::Index() const {
    const auto& pages = pageControl.pages;
    // A page no longer in the list gets the list's size, one past the last index.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

PageControlModel::PageControlModel(TPageControl& pages, ControlModel& container)
    : ControlModel(ControlKind::PageControl, pages, &container) {}

void PageControlModel::Activate(int index) {
    // An index outside the pages is ignored and the active page stays.
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    active = index;
    // The page gets its object before the page control is told to show it. Without a page control
    // object only the index is kept, and InFirstBatch later picks the page by it.
    if (Made()) MakePage(*pages[static_cast<std::size_t>(index)]);
    Tell(Property::ActivePage);
}

ListModel::ListModel(TComboBox& list, ControlModel& container, TComboBoxStyle style)
    : ControlModel(ControlKind::List, list, &container), style(style) {}

std::u16string ListModel::Entry(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(items.size())) return {};
    return items[static_cast<std::size_t>(entry)];
}

int ListModel::RowHeight(int dpi, int textHeight) const {
    // The height is scaled first, so that it and the measured text height are both in pixels of
    // the same DPI.
    return EntryHeight(ScaledLength(itemHeight > 0 ? itemHeight : kDefaultItemHeight, dpi),
                       textHeight);
}

void ListModel::UserTyped(std::u16string line) {
    // Stored before the controller is told, since the controller sees the list only through the
    // TypedListView methods, and Text() returns this field.
    text = std::move(line);
    typing_.Edited();
}

void ListModel::UserPicked(int entry) {
    // -1 is let through and means no selection.
    if (entry < -1 || entry >= static_cast<int>(items.size())) return;
    if (Typed()) {
        typing_.Picked(entry);
        return;
    }
    index = reported = entry;
    Tell(Property::ItemIndex);
    // Comes last because the handler may destroy the list; nothing of it is touched afterwards.
    ReportChange();
}

void ListModel::UserArrow(int step) {
    const int next = StepByArrow(index, static_cast<int>(items.size()), step);
    // A negative answer means there is nowhere to move, so the selection stays and no change is
    // reported.
    if (next >= 0) UserPicked(next);
}

void ListModel::DropDownOpened() {
    dropped = true;
    reported = index;
    textBeforeDrop = text;
}

void ListModel::DropDownClosed(bool picked, int highlighted) {
    // A close without an open before it, such as a second notice of the same close, does nothing.
    if (!dropped) return;
    // Cleared before a pick is reported, so a close that arrives while the handler runs returns
    // above.
    dropped = false;
    const DropDownEnd end = CloseDropDown(picked, reported, highlighted);
    if (end.change) {
        UserPicked(end.select);
        // Returns at once, since the handler may have destroyed the list.
        return;
    }
    index = end.select;
    // The old text goes back before the selection is told, because showing ItemIndex shows a typed
    // list's text with it.
    if (Typed()) text = textBeforeDrop;
    Tell(Property::ItemIndex);
}

int ListModel::Cursor() const {
    // Without an object the cursor counts as standing at the end of the line: 3 for a text of
    // three UTF-16 units.
    return view != nullptr ? view->LineCursor() : static_cast<int>(text.size());
}

void ListModel::SelectKeepingText(int entry) {
    index = reported = entry;
    Tell(Property::ItemIndex);
}

void ListModel::SelectShowingText(int entry) {
    index = reported = entry;
    // With -1 the line keeps its text; only the selection is cleared.
    if (entry >= 0) text = Entry(entry);
    Tell(Property::ItemIndex);
}

void ListModel::ShowCompletion(const InlineCompletion& completion) {
    text = completion.text;
    Tell(Property::Text);
    // The selection follows the text because it refers to a position in the new line. Without an
    // object it is not kept.
    if (view != nullptr) view->SelectLineFrom(completion.selectionStart);
}

bool ListModel::ReportChange() {
    // Taken before the handler runs and kept in a local, so that the result can be found without
    // touching the list if the handler destroyed it. False tells the caller to stop using the
    // list; a change that was not dispatched gives true.
    const std::weak_ptr<int> alive = Lifetime();
    if (Live()) Dispatch(static_cast<TComboBox&>(control).OnChange);
    return !alive.expired();
}

FormModel::FormModel(TForm& form) : ControlModel(ControlKind::Form, form, nullptr) {
    // The parameter hides the member, hence the explicit this. The base left the pointer null for
    // want of a container.
    this->form = this;
    FormList().push_back(this);
}

FormModel::~FormModel() {
    auto& forms = FormList();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

std::vector<std::pair<ControlModel*, Box>> FormModel::AlignedPlaces(Extent client, int dpi) const {
    std::vector<ControlModel*> aligned;
    std::vector<Aligned> heights;
    for (ControlModel* control : controls) {
        // A control without its object takes up no room in the stack.
        if (!control->AlignedInForm() || !control->Made()) continue;
        aligned.push_back(control);
        // The height is the difference of scaled edges, as in ScaledBox: top 5 and bottom 10 at
        // 144 DPI give 15 - 8 = 7.
        heights.push_back({control->align, ScaledLength(control->designed.Bottom(), dpi) -
                                               ScaledLength(control->designed.top, dpi)});
    }
    const std::vector<Box> boxes = StackAligned(client, heights);
    std::vector<std::pair<ControlModel*, Box>> places;
    // Pairs by index, so both lists must be filled in step above.
    for (std::size_t i = 0; i < aligned.size(); ++i) places.emplace_back(aligned[i], boxes[i]);
    return places;
}

const std::vector<FormModel*>& Forms() { return FormList(); }

// --- making objects -------------------------------------------------------------------------

void Attach(ControlModel& control) {
    if (control.kind == ControlKind::Page) {
        auto& page = static_cast<PageModel&>(control);
        // The first page added to a made page control has index 0, equal to the initial active
        // value, and is made at once. Other pages wait for Activate or MakeNextPage.
        if (page.pageControl.Made() && page.Index() == page.pageControl.active) MakePage(page);
        return;
    }
    // A form has no container, so nothing is made for it here; it waits for ShowForm or Realize.
    if (control.container != nullptr && control.container->Made()) MakeBatch({&control});
}

void Dismantle(ControlModel& control) {
    // Raised before anything is taken apart, so that events the toolkit sends while the object
    // goes reach no handler.
    ++dismantling;
    FormModel* form = control.form;
    if (&control == form) {
        // For a form only this flag is set; the links among its controls are left alone.
        form->tearingDown = true;
    } else if (form != nullptr) {
        auto& controls = form->controls;
        controls.erase(std::remove(controls.begin(), controls.end(), &control), controls.end());
        for (ControlModel* other : controls) {
            auto& order = other->tabOrder;
            order.erase(std::remove(order.begin(), order.end(), &control), order.end());
        }
        // The form is not among its own controls, so the loop above has not reached its tab order.
        auto& order = form->tabOrder;
        order.erase(std::remove(order.begin(), order.end(), &control), order.end());
        for (LabelModel* label : control.namedBy) label->focusControl = nullptr;
        control.namedBy.clear();
        if (control.kind == ControlKind::Label) {
            if (ControlModel* named = static_cast<LabelModel&>(control).focusControl) {
                auto& labels = named->namedBy;
                labels.erase(std::remove(labels.begin(), labels.end(), &control), labels.end());
            }
        }
    }
    // The object goes only after the other models have dropped their pointers to the control. A
    // page is still in its page control's list at this point, so Index() works while its view is
    // destroyed.
    control.view.reset();
    if (control.kind == ControlKind::Page) {
        PageControlModel& pageControl = static_cast<PageModel&>(control).pageControl;
        auto& pages = pageControl.pages;
        pages.erase(std::remove(pages.begin(), pages.end(), &control), pages.end());
        // Keeps the index within the list: with three pages and the last one active, removing a
        // page leaves two and moves active from 2 to 1. With no pages left it is 0.
        if (pageControl.active >= static_cast<int>(pages.size()))
            pageControl.active = std::max(0, static_cast<int>(pages.size()) - 1);
        // Told while the count is still raised, so a tab change the toolkit reports in answer does
        // not count as the user's.
        pageControl.Tell(Property::Pages);
    }
    --dismantling;
}

void Realize(ControlModel& control) {
    if (control.Made()) return;
    MakeFirstBatch(*control.form);
    // The first batch may already have included the control.
    if (control.Made()) return;
    // Pages from the outside in, each with its controls.
    std::vector<PageModel*> pages;
    // Collected from the inside out, hence the reverse walk below: an inner page needs the page
    // control it sits in, which comes with the outer page.
    for (ControlModel* at = &control; at != nullptr; at = at->container)
        if (at->kind == ControlKind::Page) pages.push_back(static_cast<PageModel*>(at));
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) MakePage(**page);
    // Left over is a control whose form or page already had its object, so the batches above
    // returned without looking at it.
    if (!control.Made()) MakeBatch({&control});
}

bool MakeNextPage(FormModel& form) {
    for (ControlModel* control : form.controls) {
        if (control->kind != ControlKind::Page || control->Made()) continue;
        Realize(*control);
        // Stops after one page to keep each step short. With three pages and only the first made,
        // the calls give true, true, then false.
        return true;
    }
    return false;
}

void ShowForm(FormModel& form) {
    MakeFirstBatch(form);
    // Read before the flag is set, since the steps below the return belong to the first showing
    // alone.
    const bool first = !form.everShown;
    form.everShown = true;
    // Must be set before the focus is given, because GiveWantedFocus does nothing for a form that
    // is not visible.
    form.visible = true;
    form.Tell(Property::Visible);
    if (!first) return;
    for (ControlModel* control : form.controls) GiveWantedFocus(*control);
    // The callback holds the form by reference, so it may run only while the form exists.
    AfterFirstFrame(form, [&form] { return MakeNextPage(form); });
}

// Reads only the models, so it works before any object exists. The pointers lead into the image
// models and last only as long as those do.
std::vector<const TJPEGImage*> FirstPictures(const FormModel& form) {
    std::vector<const TJPEGImage*> pictures;
    for (const ControlModel* control : form.controls)
        if (control->kind == ControlKind::Image && InFirstBatch(*control))
            pictures.push_back(&static_cast<const ImageModel*>(control)->picture);
    return pictures;
}

NarrowCell NarrowCellOf(const ControlModel& control) {
    const ControlModel* page = control.container;
    if (page == nullptr || page->kind != ControlKind::Page) return {};
    std::vector<const ControlModel*> children;
    for (const ControlModel* other : control.form->controls)
        if (other->container == page && other->Told(Property::Place)) children.push_back(other);
    std::vector<NarrowItem> items;
    // The list's size stands for not found; a control that was never told its place keeps it and
    // gets an empty cell.
    std::size_t self = children.size();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ControlModel* child = children[i];
        if (child == &control) self = i;
        NarrowItem item;
        item.box = child->designed;
        if (child->kind == ControlKind::Image) {
            item.kind = NarrowItem::Picture;
        } else if (child->kind == ControlKind::Edit || child->kind == ControlKind::List) {
            item.kind = NarrowItem::Field;
        } else if (child->kind == ControlKind::Label) {
            const auto* label = static_cast<const LabelModel*>(child);
            item.kind = label->wordWrap ? NarrowItem::Text : NarrowItem::Label;
            // A label that names nothing, or a control outside this list, is not found and keeps
            // the item's default.
            const auto named = std::find(children.begin(), children.end(), label->focusControl);
            if (named != children.end()) item.names = static_cast<int>(named - children.begin());
        }
        items.push_back(item);
    }
    if (self == children.size()) return {};
    // Items and children share their indexes, so self picks the control's cell. Each call lays out
    // the whole page again.
    return LayOutNarrow(items)[self];
}

bool seam::HasObject(const TControl& control) { return control.impl().Made(); }

}  // namespace ohmira
