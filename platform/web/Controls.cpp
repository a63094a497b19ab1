// The window classes of the layer over the DOM: each control is an element, placed absolutely in
// its container's, in CSS pixels of the layout table.

#include "platform/Controls.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Dispatch.h"
#include "platform/Icons.h"
#include "platform/Jpeg.h"
#include "platform/Narrow.h"
#include "platform/web/ControlImpl.h"

namespace ohmira {

namespace {

using Impl = TControl::Impl;

// The map sits in a function so that it is built at its first use, whatever order static objects
// start in. It does not own the controls: Register enters a plain pointer and ~TControl takes it
// out, and between the two ImplOf can turn an element's number back into its control.
std::unordered_map<int, Impl*>& Elements() {
    static std::unordered_map<int, Impl*> elements;
    return elements;
}

// Runs while the control's own constructor is still at work, so self is stored here and not used.
// The form is taken over from the parent, so controls nested in pages reach the same FormImpl. The
// element is still 0 on return; the constructor body makes it and calls Register.
template <typename Kind>
std::unique_ptr<Kind> Child(TWinControl& parent, TControl* self) {
    auto impl = std::make_unique<Kind>();
    impl->control = self;
    impl->container = &parent.impl();
    impl->form = parent.impl().form;
    return impl;
}

// The colour goes over as its low 24 bits. Whether it is clWindowText is tested on the full value,
// because the mask drops the higher bits and could make two different colours look alike.
void ApplyFont(Impl& control) {
    const TFont& font = control.font;
    dom::SetFont(control.element, font.pixelHeight, font.bold, font.underline,
                 font.color & 0xFFFFFF, font.color == clWindowText);
}

// Where each page's controls stand on a narrow screen; the style takes these cells only there.
void SetNarrowCells(const FormImpl& form) {
    for (const Impl* page : form.controls) {
        if (dynamic_cast<const PageImpl*>(page) == nullptr) continue;
        std::vector<const Impl*> children;
        // Controls not yet placed have no box to arrange by and are left out. The order of making
        // is kept, and the same index serves children, items and cells below, so no list may skip
        // an entry the others have.
        for (const Impl* control : form.controls)
            if (control->container == page && control->placed) children.push_back(control);
        std::vector<NarrowItem> items;
        for (const Impl* control : children) {
            NarrowItem item;
            item.box = control->designed;
            if (dynamic_cast<const ImageImpl*>(control) != nullptr) {
                item.kind = NarrowItem::Picture;
            } else if (const auto* label = dynamic_cast<const LabelImpl*>(control)) {
                item.kind = label->wordWrap ? NarrowItem::Text : NarrowItem::Label;
                // A label's link is passed on as the named control's index among this page's
                // children. If the label names nothing, or a control on another page or not yet
                // placed, the search fails and item.names keeps its default.
                const auto named = std::find(children.begin(), children.end(), label->focusControl);
                if (named != children.end()) item.names = static_cast<int>(named - children.begin());
            }
            items.push_back(item);
        }
        const std::vector<NarrowCell> cells = LayOutNarrow(items);
        for (std::size_t i = 0; i < children.size(); ++i)
            dom::SetNarrowCell(children[i]->element, cells[i].row, static_cast<int>(cells[i].column));
    }
}

}  // namespace

// A control that set its inner element beforehand keeps it; otherwise its own element also takes
// its children. The call must come before any child is made, since child constructors create their
// elements inside the parent's inner one.
void Register(Impl& control, int element) {
    control.element = element;
    if (control.inner == 0) control.inner = element;
    Elements()[element] = &control;
}

std::vector<FormImpl*>& LiveForms() {
    static std::vector<FormImpl*> forms;
    return forms;
}

// Gives nullptr for an element that was never registered or whose control has been destroyed, so
// callers must check the result.
TControl::Impl* ImplOf(int element) {
    const auto found = Elements().find(element);
    return found != Elements().end() ? found->second : nullptr;
}

bool Live(const TControl::Impl* control) {
    return control != nullptr && control->form != nullptr && !control->form->tearingDown;
}

// Turns UTF-16 into UTF-8. The reserve is only a first guess, as a unit from 0x80 up takes more
// than one byte.
std::string Narrow(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            // Joins a surrogate pair and steps past its second half. For D83D DE00: 0x3D shifted
            // by 10 is 0xF400, plus 0x200 and 0x10000 gives 0x1F600, which leaves below as the
            // bytes F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Turns UTF-8 into UTF-16; the lead byte decides how many bytes a character takes.
std::u16string Widen(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The bound on k keeps a sequence cut off at the end of the text from reading past it; the
        // character is then made of the bytes that are there.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            c = (c << 6) |
                (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (c >= 0x10000) {
            // Beyond 0xFFFF one unit is not enough: the 20 bits left after the subtraction are
            // split, the upper ten into the first surrogate and the lower ten into the second.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// The setters call this after every change that can move a control, in whatever order the program
// makes them. Until the control has bounds and its form is shown it does nothing, and the values
// stored so far are used when Show comes round to the control.
void Place(Impl& control) {
    if (!control.placed || dynamic_cast<FormImpl*>(&control) != nullptr) return;
    // A form is placed as it is first shown: the labels measure their texts then, and nothing
    // of it stands in the way of the disclaimer.
    if (control.form != nullptr && !control.form->shown) return;
    // Controls aligned directly on the form share its space, so one that changes means stacking
    // them all anew. Inside a page the alignment is not looked at and the designed box holds.
    if (control.align != TAlign::alNone && control.container == control.form) {
        control.form->LayOut();
        return;
    }
    const Box box = control.Fit(control.designed);
    dom::SetBox(control.element, box.left, box.top, box.width, box.height);
    if (auto* image = dynamic_cast<ImageImpl*>(&control)) image->Show();
}

// Stacks the aligned controls in the order they were made. Only the designed height counts; the
// designed left, top and width are replaced by what StackAligned gives. It sets the boxes itself
// rather than through Place, which would call back into it.
void FormImpl::LayOut() {
    if (!shown) return;
    std::vector<Impl*> aligned;
    std::vector<Aligned> heights;
    for (Impl* control : controls) {
        if (control->container != this || control->align == TAlign::alNone || !control->placed)
            continue;
        aligned.push_back(control);
        heights.push_back({control->align, control->designed.height});
    }
    const std::vector<Box> boxes = StackAligned(clientSize, heights);
    for (std::size_t i = 0; i < aligned.size(); ++i) {
        dom::SetBox(aligned[i]->element, boxes[i].left, boxes[i].top, boxes[i].width,
                    boxes[i].height);
        if (auto* image = dynamic_cast<ImageImpl*>(aligned[i])) image->Show();
    }
}

// ---------------------------------------------------------------------------------------------
// What each kind adds.

TControl::Impl::~Impl() = default;

// Compares addresses only. Kinds that hold further references extend this and call it first, so a
// new pointer to another control needs its own line in such an override.
void TControl::Impl::Forget(const Impl& other) {
    namedBy.erase(std::remove(namedBy.begin(), namedBy.end(), &other), namedBy.end());
    tabOrder.erase(std::remove(tabOrder.begin(), tabOrder.end(), &other), tabOrder.end());
}

// The cast holds because TLabel's constructor pairs itself with a LabelImpl through Child; the
// other Handle methods rely on the same pairing.
void LabelImpl::Handle(const dom::Event& event) {
    auto* label = static_cast<TLabel*>(control);
    if (event.kind == dom::kClick) Dispatch(label->OnClick);
    if (event.kind == dom::kEnter) Dispatch(label->OnMouseEnter);
    if (event.kind == dom::kLeave) Dispatch(label->OnMouseLeave);
}

// A wrapping label keeps its designed box. Any other is fitted to its measured text, so caption,
// font, alignment and the named control all bear on the result, and their setters call Place
// again. The line height rounds to the nearest pixel: a font of 13 gives (78 + 2) / 5 = 16.
Box LabelImpl::Fit(const Box& box) {
    if (wordWrap) return box;
    LabelLook look;
    look.rightAligned = alignment == TAlignment::taRightJustify;
    look.text = {dom::TextWidth(caption, font.pixelHeight, font.bold),
                 LineHeight(font.pixelHeight)};
    // The two boxes can be compared only if both are measured from the same container, and a
    // control without bounds has no box to line up with.
    if (focusControl != nullptr && focusControl->container == container && focusControl->placed)
        look.named = &focusControl->designed;
    return FitLabel(box, look);
}

void LabelImpl::Forget(const Impl& other) {
    Impl::Forget(other);
    if (focusControl == &other) focusControl = nullptr;
}

void EditImpl::Handle(const dom::Event& event) {
    if (event.kind == dom::kInput) Dispatch(static_cast<TEdit*>(control)->OnChange);
}

void ButtonImpl::Handle(const dom::Event& event) {
    if (event.kind == dom::kClick) Dispatch(static_cast<TBitBtn*>(control)->OnClick);
}

// Called at each placing as well as for a new picture. Without a readable JPEG size or without
// bounds it leaves shown unset, so the data still goes over at a later call.
void ImageImpl::Show() {
    const std::optional<Extent> natural = JpegSize(picture.data, picture.size);
    if (!natural || !placed) return;
    Extent control{designed.width, designed.height};
    // An aligned picture spans the form, so its designed width is not the one it has to fill.
    if (align != TAlign::alNone && container == form) control.width = form->clientSize.width;
    const Extent drawn = FitPicture(mode, *natural, control);
    // The bytes go to the element once; later calls pass nullptr and 0 and change only the drawn
    // size. SetPicture clears shown to have new data sent.
    dom::SetPicture(element, shown ? nullptr : picture.data, shown ? 0 : picture.size, drawn.width,
                    drawn.height);
    shown = true;
}

void PageControlImpl::Forget(const Impl& other) {
    Impl::Forget(other);
    pages.erase(std::remove(pages.begin(), pages.end(), &other), pages.end());
}

// An index outside the pages is ignored and the active page stays, so callers may pass a number
// unchecked. That also covers a page control that has no pages yet.
void PageControlImpl::ShowPage(int page, bool focus) {
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    active = page;
    dom::ShowTab(element, page, focus);
}

void PageControlImpl::Handle(const dom::Event& event) {
    const int count = static_cast<int>(pages.size());
    // The key handling below divides by the count, so an empty page control has to leave here.
    if (count == 0) return;
    if (event.kind == dom::kTab) ShowPage(event.a, false);
    if (event.kind != dom::kKey) return;
    // The tab strip as browsers expect of tabs: the arrows move, selection follows.
    int next = active;
    // Adding count before the modulo keeps the number from going negative: with three pages, left
    // from page 0 gives (0 + 3 - 1) % 3 = 2. Right from page 2 wraps to 0.
    if (event.a == dom::kLeft) next = (active + count - 1) % count;
    if (event.a == dom::kRight) next = (active + 1) % count;
    if (event.a == dom::kHome) next = 0;
    if (event.a == dom::kEnd) next = count - 1;
    // A key that is none of the four leaves next at the active page, which is then shown again and
    // focused.
    ShowPage(next, true);
}

// ---------------------------------------------------------------------------------------------

TControl::TControl(std::string name, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->name = std::move(name);
    // A form is its own form and must not stand in its own list, or Show and the destructor would
    // treat it as one of its controls. The element is not registered yet at this point.
    if (impl_->form != nullptr && impl_->form != impl_.get())
        impl_->form->controls.push_back(impl_.get());
}

// A control reaches through impl.form here, so it must be destroyed before its form is. For a
// form, tearingDown makes Live answer false, which keeps events from its handlers.
TControl::~TControl() {
    Impl& impl = *impl_;
    if (auto* form = dynamic_cast<FormImpl*>(&impl)) {
        form->tearingDown = true;
        auto& forms = LiveForms();
        forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    } else if (impl.form != nullptr) {
        auto& controls = impl.form->controls;
        // The control leaves the list first, so that only the others are told to forget it. The
        // form is not in that list and is told separately, as its tab order may hold the control.
        controls.erase(std::remove(controls.begin(), controls.end(), &impl), controls.end());
        for (Impl* other : controls) other->Forget(impl);
        impl.form->Forget(impl);
    }
    // With the entry gone, ImplOf gives nullptr for this number, so an event for it no longer
    // leads to the freed holder.
    Elements().erase(impl.element);
    dom::Remove(impl.element);
}

const std::string& TControl::Name() const { return impl_->name; }

void TControl::SetBounds(int left, int top, int width, int height) {
    impl_->designed = {left, top, width, height};
    impl_->placed = true;
    Place(*impl_);
}

void TControl::SetAlign(TAlign align) {
    impl_->align = align;
    Place(*impl_);
}

TAlign TControl::Align() const { return impl_->align; }

void TControl::SetFont(const TFont& font) {
    impl_->font = font;
    impl_->fontSet = true;
    ApplyFont(*impl_);
    // A label's box depends on the measured width of its text, so a new font means a new fit;
    // other kinds keep their box.
    if (dynamic_cast<LabelImpl*>(impl_.get()) != nullptr) Place(*impl_);
}

const TFont& TControl::Font() const { return impl_->font; }

void TControl::SetCursor(TCursor cursor) {
    dom::SetHandCursor(impl_->element, cursor == TCursor::crHandPoint);
}

void TControl::SetTabStop(bool tabStop) { dom::SetTabStop(impl_->element, tabStop); }

bool TControl::Focused() const { return dom::Focused(impl_->element); }

void TControl::SetFocus() { dom::Focus(impl_->element); }

bool TControl::Visible() const { return dom::Visible(impl_->element); }

void TWinControl::SetTabOrder(const std::vector<TControl*>& order) {
    Impl& container = impl();
    container.tabOrder.clear();
    for (TControl* control : order) container.tabOrder.push_back(&control->impl());
    // Tab follows the order of the elements: the given controls go last, in order, each just
    // after the labels that name it.
    for (Impl* control : container.tabOrder) {
        // With A and B given and a label L naming A, the elements end as L, A, B. Controls that
        // are not in the order stay ahead of them.
        for (LabelImpl* label : control->namedBy) dom::MoveToEnd(label->element);
        dom::MoveToEnd(control->element);
    }
}

// ---------------------------------------------------------------------------------------------

namespace {
// The cast is unchecked and rests on TLabel's constructor, which makes a LabelImpl.
LabelImpl& Label(const TLabel& label) { return static_cast<LabelImpl&>(label.impl()); }
}  // namespace

TLabel::TLabel(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child<LabelImpl>(parent, this)) {
    Register(impl(), dom::CreateLabel(parent.impl().inner));
}

void TLabel::SetCaption(std::string_view caption) {
    LabelImpl& label = Label(*this);
    // The caption is kept here as well as in the element because Fit measures it and Caption
    // returns it. It must be stored before Place, or the label would be fitted to the old text.
    label.caption = std::string(caption);
    dom::SetText(label.element, label.caption);
    Place(label);
}

std::string TLabel::Caption() const { return Label(*this).caption; }

void TLabel::SetWordWrap(bool wordWrap) {
    LabelImpl& label = Label(*this);
    label.wordWrap = wordWrap;
    // The call takes wrapping and alignment together, so each of the two setters sends the other's
    // stored value along.
    dom::SetWrap(label.element, wordWrap, label.alignment == TAlignment::taRightJustify);
    Place(label);
}

void TLabel::SetAlignment(TAlignment alignment) {
    LabelImpl& label = Label(*this);
    label.alignment = alignment;
    dom::SetWrap(label.element, label.wordWrap, alignment == TAlignment::taRightJustify);
    Place(label);
}

void TLabel::SetFocusControl(TControl& control) {
    LabelImpl& label = Label(*this);
    // The link is held at both ends and both must change together: the old control drops this
    // label before the new one takes it. Naming the same control again therefore leaves one entry,
    // not two.
    if (label.focusControl != nullptr) {
        auto& named = label.focusControl->namedBy;
        named.erase(std::remove(named.begin(), named.end(), &label), named.end());
    }
    label.focusControl = &control.impl();
    control.impl().namedBy.push_back(&label);
    dom::SetLabelFor(label.element, control.impl().element);
    Place(label);
}

// ---------------------------------------------------------------------------------------------

TEdit::TEdit(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child<EditImpl>(parent, this)) {
    Register(impl(), dom::CreateEdit(parent.impl().inner));
}

// The field's text lives in the element alone, so what the user typed is read from there each
// time.
std::string TEdit::Text() const { return dom::Value(impl().element); }

void TEdit::SetText(std::string_view text) {
    // Setting the text it already has is no change and reports none. An OnChange handler that
    // writes the text back therefore comes to rest once the text no longer differs.
    if (dom::Value(impl().element) == text) return;
    dom::SetValue(impl().element, std::string(text));
    // A script's write to a field reports nothing in the browser; the layer's fields report
    // every change of their text, the program's own included.
    Dispatch(OnChange);
}

void TEdit::SetReadOnly(bool readOnly) { dom::SetReadOnly(impl().element, readOnly); }

void TEdit::SetNumericHint(bool numeric) { dom::SetNumericHint(impl().element, numeric); }

// ---------------------------------------------------------------------------------------------

TBitBtn::TBitBtn(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child<ButtonImpl>(parent, this)) {
    Register(impl(), dom::CreateButton(parent.impl().inner));
}

void TBitBtn::SetCaption(std::string_view caption) {
    dom::SetText(impl().element, std::string(caption));
}

void TBitBtn::SetGlyph(const TPngImage& glyph) {
    // Data that is no whole PNG shows no glyph.
    std::optional<Extent> size = PngSize(glyph);
    if (!PngWhole(glyph)) size.reset();
    // The empty size stands for no glyph in all four arguments, so data and measures go over
    // together or not at all.
    dom::SetButtonGlyph(impl().element, size ? glyph.data : nullptr, size ? glyph.size : 0,
                        size ? size->width : 0, size ? size->height : 0);
}

// ---------------------------------------------------------------------------------------------

TImage::TImage(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child<ImageImpl>(parent, this)) {
    Register(impl(), dom::CreateImage(parent.impl().inner));
}

void TImage::SetPicture(const TJPEGImage& picture, TPictureMode mode) {
    auto& image = static_cast<ImageImpl&>(impl());
    image.picture = picture;
    image.mode = mode;
    // Must be cleared before Show, or the element would be resized but keep the former picture.
    image.shown = false;
    image.Show();
}

// ---------------------------------------------------------------------------------------------

namespace {
PageControlImpl& Pages(const TPageControl& pages) {
    return static_cast<PageControlImpl&>(pages.impl());
}
}  // namespace

TTabSheet::TTabSheet(TPageControl& pageControl, std::string name, std::string_view caption)
    : TWinControl(std::move(name), Child<PageImpl>(pageControl, this)) {
    PageControlImpl& tabs = Pages(pageControl);
    Register(impl(), dom::AddTab(tabs.element, std::string(caption)));
    // The page has to be in the list before ShowPage, which checks the index against it. Since
    // active starts at 0, the first page added is shown, and later ones leave the active page as
    // it is.
    tabs.pages.push_back(&static_cast<PageImpl&>(impl()));
    tabs.ShowPage(tabs.active, false);
}

TPageControl::TPageControl(TWinControl& parent, std::string name)
    : TWinControl(std::move(name), Child<PageControlImpl>(parent, this)) {
    Register(impl(), dom::CreatePageControl(parent.impl().inner));
}

int TPageControl::ActivePageIndex() const {
    // The active field is 0 even without pages, so the empty case is told apart here as -1.
    return Pages(*this).pages.empty() ? -1 : Pages(*this).active;
}

void TPageControl::SetActivePageIndex(int index) { Pages(*this).ShowPage(index, false); }

int TPageControl::PageCount() const { return static_cast<int>(Pages(*this).pages.size()); }

// ---------------------------------------------------------------------------------------------

namespace {

// Called while the form's base class is still to be built. The pointers stored here stay good when
// the unique_ptr is moved into the control, because the FormImpl itself does not move.
std::unique_ptr<FormImpl> MakeForm(TControl* self) {
    auto impl = std::make_unique<FormImpl>();
    impl->control = self;
    impl->form = impl.get();
    Register(*impl, dom::CreateForm());
    LiveForms().push_back(impl.get());
    return impl;
}

FormImpl& Form(const TForm& form) { return static_cast<FormImpl&>(form.impl()); }

}  // namespace

TForm::TForm(std::string name) : TWinControl(std::move(name), MakeForm(this)) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) {
    Form(*this).caption = std::string(caption);
    // Before the form is shown the caption is only stored; Show sends it.
    if (Form(*this).shown) dom::SetTitle(Form(*this).element, Form(*this).caption);
}

void TForm::SetClientSize(int width, int height) {
    Form(*this).clientSize = {width, height};
    // Has no effect on a form not shown; the stored size is used when Show lays it out.
    Form(*this).LayOut();
}

// The page centres the form in the viewport, as the desktop centres the window.
void TForm::SetPosition(TPosition) {}

// The site's icons are the page's; a form has none of its own.
void TForm::SetIcon(const std::vector<TPngImage>&) {}

void TForm::Show() {
    FormImpl& form = Form(*this);
    const bool first = !form.shown;
    // Place and LayOut return at once while this is false, so it must be set before either is
    // called.
    form.shown = true;
    dom::SetTitle(form.element, form.caption);
    // Close clears shown, so this also holds for a form opened again, and whatever was set while
    // it was closed takes effect now. Calling Show on a form already open lays it out again but
    // leaves the focus alone.
    if (first) {
        for (Impl* control : form.controls) Place(*control);
        SetNarrowCells(form);
    }
    form.LayOut();
    dom::ShowForm(form.element, form.clientSize.width, form.clientSize.height);
    if (!first) return;
    // The focus starts on the page tab, as a window's first tab stop takes it.
    for (Impl* control : form.controls) {
        if (auto* pages = dynamic_cast<PageControlImpl*>(control)) {
            pages->ShowPage(pages->active, true);
            return;
        }
    }
}

void TForm::Close() {
    // The form and its controls live on with their values. From here on changes of place are only
    // stored, until Show applies them.
    Form(*this).shown = false;
    dom::ShowForm(Form(*this).element, 0, 0);
}

}  // namespace ohmira
