// The window classes, once for every backend: each setter writes the control's model and each
// getter reads it (Model.h); the backend shows the model.

#include "platform/Controls.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Dispatch.h"
#include "platform/Model.h"
#include "platform/Unicode.h"

namespace ohmira {

namespace {

template <typename Model>
Model& ModelOf(const TControl& control) {
    return static_cast<Model&>(control.impl());
}

}  // namespace

TControl::TControl(std::string name, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->name = std::move(name);
    Attach(*impl_);
}

TControl::~TControl() { Dismantle(*impl_); }

const std::string& TControl::Name() const { return impl_->name; }

void TControl::SetBounds(int left, int top, int width, int height) {
    impl_->designed = {left, top, width, height};
    impl_->Tell(Property::Place);
}

void TControl::SetAlign(TAlign align) {
    impl_->align = align;
    impl_->Tell(Property::Place);
}

TAlign TControl::Align() const { return impl_->align; }

void TControl::SetFont(const TFont& font) {
    impl_->font = font;
    impl_->Tell(Property::Font);
}

const TFont& TControl::Font() const { return impl_->font; }

void TControl::SetCursor(TCursor cursor) {
    impl_->cursor = cursor;
    impl_->Tell(Property::Cursor);
}

void TControl::SetTabStop(bool tabStop) {
    impl_->tabStop = tabStop;
    impl_->Tell(Property::TabStop);
}

bool TControl::Focused() const { return impl_->Made() && impl_->view->Shows(Property::Focus); }

void TControl::SetFocus() {
    if (impl_->Made()) {
        impl_->Tell(Property::Focus);
    } else {
        impl_->focusWanted = true;
    }
}

bool TControl::Visible() const { return impl_->Made() && impl_->view->Shows(Property::Visible); }

void TWinControl::SetTabOrder(const std::vector<TControl*>& order) {
    Impl& container = impl();
    container.tabOrder.clear();
    for (TControl* control : order) container.tabOrder.push_back(&control->impl());
    container.Tell(Property::TabOrder);
}

// ---------------------------------------------------------------------------------------------

TLabel::TLabel(TWinControl& parent, std::string name)
    : TControl(std::move(name), std::make_unique<LabelModel>(*this, parent.impl())) {}

void TLabel::SetCaption(std::string_view caption) {
    ModelOf<LabelModel>(*this).caption = std::string(caption);
    impl().Tell(Property::Caption);
}

std::string TLabel::Caption() const { return ModelOf<LabelModel>(*this).caption; }

void TLabel::SetWordWrap(bool wordWrap) {
    ModelOf<LabelModel>(*this).wordWrap = wordWrap;
    impl().Tell(Property::WordWrap);
}

void TLabel::SetAlignment(TAlignment alignment) {
    ModelOf<LabelModel>(*this).alignment = alignment;
    impl().Tell(Property::Alignment);
}

void TLabel::SetFocusControl(TControl& control) { ModelOf<LabelModel>(*this).Name(control.impl()); }

void TLabel::SetLink(std::string_view address) {
    ModelOf<LabelModel>(*this).link = std::string(address);
    impl().Tell(Property::Link);
}

// ---------------------------------------------------------------------------------------------

TEdit::TEdit(TWinControl& parent, std::string name)
    : TControl(std::move(name), std::make_unique<EditModel>(*this, parent.impl())) {}

std::string TEdit::Text() const { return ModelOf<EditModel>(*this).text; }

void TEdit::SetText(std::string_view text) {
    EditModel& edit = ModelOf<EditModel>(*this);
    if (edit.text == text) return;
    edit.text = std::string(text);
    edit.Tell(Property::Text);
    Dispatch(OnChange);
}

void TEdit::SetReadOnly(bool readOnly) {
    ModelOf<EditModel>(*this).readOnly = readOnly;
    impl().Tell(Property::ReadOnly);
}

void TEdit::SetNumericHint(bool numeric) {
    ModelOf<EditModel>(*this).numeric = numeric;
    impl().Tell(Property::NumericHint);
}

// ---------------------------------------------------------------------------------------------

TComboBox::TComboBox(TWinControl& parent, std::string name, TComboBoxStyle style)
    : TControl(std::move(name), std::make_unique<ListModel>(*this, parent.impl(), style)) {}

void TComboBox::Clear() {
    ListModel& list = ModelOf<ListModel>(*this);
    list.items.clear();
    list.index = list.reported = -1;
    list.text.clear();
    list.Tell(Property::Items);
}

void TComboBox::AddItems(const std::vector<std::string_view>& items) {
    ListModel& list = ModelOf<ListModel>(*this);
    for (std::string_view item : items) list.items.push_back(Utf8To16(item));
    list.Tell(Property::Items);
}

int TComboBox::ItemCount() const {
    return static_cast<int>(ModelOf<ListModel>(*this).items.size());
}

std::string TComboBox::Item(int index) const {
    return Utf16To8(ModelOf<ListModel>(*this).Entry(index));
}

int TComboBox::ItemIndex() const { return ModelOf<ListModel>(*this).index; }

void TComboBox::SetItemIndex(int index) {
    ListModel& list = ModelOf<ListModel>(*this);
    if (index < -1 || index >= static_cast<int>(list.items.size())) index = -1;
    if (list.index == index) return;
    list.index = list.reported = index;
    // A typed list shows the entry's text, or none.
    if (list.Typed()) list.text = list.Entry(index);
    list.Tell(Property::ItemIndex);
}

std::string TComboBox::Text() const {
    const ListModel& list = ModelOf<ListModel>(*this);
    return Utf16To8(list.Typed() ? list.text : list.Entry(list.index));
}

void TComboBox::SetText(std::string_view text) {
    ListModel& list = ModelOf<ListModel>(*this);
    if (list.Typed()) {
        list.text = Utf8To16(text);
        list.Tell(Property::Text);
        return;
    }
    const std::u16string wanted = Utf8To16(text);
    const auto found = std::find(list.items.begin(), list.items.end(), wanted);
    SetItemIndex(found == list.items.end() ? -1 : static_cast<int>(found - list.items.begin()));
}

void TComboBox::SetItemHeight(int height) {
    ModelOf<ListModel>(*this).itemHeight = height;
    impl().Tell(Property::ItemHeight);
}

// ---------------------------------------------------------------------------------------------

TBitBtn::TBitBtn(TWinControl& parent, std::string name)
    : TControl(std::move(name), std::make_unique<ButtonModel>(*this, parent.impl())) {}

void TBitBtn::SetCaption(std::string_view caption) {
    ModelOf<ButtonModel>(*this).caption = std::string(caption);
    impl().Tell(Property::Caption);
}

void TBitBtn::SetGlyph(const TPngImage& glyph) {
    ModelOf<ButtonModel>(*this).glyph = glyph;
    impl().Tell(Property::Glyph);
}

// ---------------------------------------------------------------------------------------------

TImage::TImage(TWinControl& parent, std::string name)
    : TControl(std::move(name), std::make_unique<ImageModel>(*this, parent.impl())) {}

void TImage::SetPicture(const TJPEGImage& picture, TPictureMode mode) {
    ImageModel& image = ModelOf<ImageModel>(*this);
    image.picture = picture;
    image.mode = mode;
    image.Tell(Property::Picture);
}

// ---------------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TPageControl& pageControl, std::string name, std::string_view caption)
    : TWinControl(std::move(name), std::make_unique<PageModel>(
                                       *this, ModelOf<PageControlModel>(pageControl), caption)) {}

TPageControl::TPageControl(TWinControl& parent, std::string name)
    : TWinControl(std::move(name), std::make_unique<PageControlModel>(*this, parent.impl())) {}

int TPageControl::ActivePageIndex() const {
    const PageControlModel& pages = ModelOf<PageControlModel>(*this);
    return pages.pages.empty() ? -1 : pages.active;
}

void TPageControl::SetActivePageIndex(int index) {
    ModelOf<PageControlModel>(*this).Activate(index);
}

int TPageControl::PageCount() const {
    return static_cast<int>(ModelOf<PageControlModel>(*this).pages.size());
}

// ---------------------------------------------------------------------------------------------

TForm::TForm(std::string name) : TWinControl(std::move(name), std::make_unique<FormModel>(*this)) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) {
    ModelOf<FormModel>(*this).caption = std::string(caption);
    impl().Tell(Property::Caption);
}

void TForm::SetClientSize(int width, int height) {
    ModelOf<FormModel>(*this).clientSize = {width, height};
    impl().Tell(Property::ClientSize);
}

void TForm::SetPosition(TPosition position) {
    ModelOf<FormModel>(*this).centred = position == TPosition::poDesktopCenter;
    impl().Tell(Property::Position);
}

void TForm::SetIcon(const std::vector<TPngImage>& sizes) {
    ModelOf<FormModel>(*this).icons = sizes;
    impl().Tell(Property::Icons);
}

void TForm::Show() { ShowForm(ModelOf<FormModel>(*this)); }

void TForm::Close() {
    FormModel& form = ModelOf<FormModel>(*this);
    form.visible = false;
    form.Tell(Property::Visible);
}

}  // namespace ohmira
