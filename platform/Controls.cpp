// The window classes, once for every backend: each setter calls its control's model, which
// records what it was told and tells the backend's view (Model.h); each getter reads the model.

#include "platform/Controls.h"

#include <algorithm>

#include "platform/Model.h"
#include "platform/Seam.h"
#include "platform/Unicode.h"

namespace ohmira {

namespace {

template <typename Model>
Model& ModelOf(const TControl& control) {
    return static_cast<Model&>(control.impl());
}

}  // namespace

TControl::TControl(std::string name, std::unique_ptr<ControlModel> impl) : impl_(std::move(impl)) {
    impl_->name = std::move(name);
    Attach(*impl_);
}

TControl::~TControl() { Dismantle(*impl_); }

const std::string& TControl::Name() const { return impl_->name; }

void TControl::SetBounds(int left, int top, int width, int height) {
    impl_->SetPlace({left, top, width, height});
}

void TControl::SetAlign(TAlign align) { impl_->SetAlign(align); }

TAlign TControl::Align() const { return impl_->Align(); }

void TControl::SetFont(const TFont& font) { impl_->SetFont(font); }

const TFont& TControl::Font() const { return impl_->Font(); }

void TControl::SetCursor(TCursor cursor) { impl_->SetCursor(cursor); }

void TControl::SetTabStop(bool tabStop) { impl_->SetTabStop(tabStop); }

bool TControl::Focused() const { return impl_->Made() && impl_->view->HasFocus(); }

void TControl::SetFocus() { impl_->AskFocus(); }

bool TControl::Visible() const { return impl_->Made() && impl_->view->OnScreen(); }

void TWinControl::SetTabOrder(const std::vector<TControl*>& order) {
    std::vector<ControlModel*> models;
    for (TControl* control : order) models.push_back(&control->impl());
    impl().SetTabOrder(std::move(models));
}

// ---------------------------------------------------------------------------------------------

TLabel::TLabel(TWinControl& parent, std::string name)
    : TControl(std::move(name), std::make_unique<LabelModel>(
                                    parent.impl(), LabelEvents{&OnClick, &OnMouseEnter,
                                                               &OnMouseLeave})) {}

void TLabel::SetCaption(std::string_view caption) { ModelOf<LabelModel>(*this).SetCaption(caption); }

std::string TLabel::Caption() const { return ModelOf<LabelModel>(*this).Caption(); }

void TLabel::SetWordWrap(bool wordWrap) { ModelOf<LabelModel>(*this).SetWordWrap(wordWrap); }

void TLabel::SetAlignment(TAlignment alignment) {
    ModelOf<LabelModel>(*this).SetAlignment(alignment);
}

void TLabel::SetFocusControl(TControl& control) { ModelOf<LabelModel>(*this).Name(control.impl()); }

void TLabel::SetLink(std::string_view address) { ModelOf<LabelModel>(*this).SetLink(address); }

// ---------------------------------------------------------------------------------------------

TEdit::TEdit(TWinControl& parent, std::string name)
    : TControl(std::move(name), std::make_unique<EditModel>(parent.impl(), &OnChange)) {}

std::string TEdit::Text() const { return ModelOf<EditModel>(*this).Text(); }

void TEdit::SetText(std::string_view text) { ModelOf<EditModel>(*this).SetText(text); }

void TEdit::SetReadOnly(bool readOnly) { ModelOf<EditModel>(*this).SetReadOnly(readOnly); }

void TEdit::SetNumericHint(bool numeric) { ModelOf<EditModel>(*this).SetNumeric(numeric); }

// ---------------------------------------------------------------------------------------------

TComboBox::TComboBox(TWinControl& parent, std::string name, TComboBoxStyle style)
    : TControl(std::move(name), std::make_unique<ListModel>(parent.impl(), style, &OnChange)) {}

void TComboBox::Clear() { ModelOf<ListModel>(*this).Clear(); }

void TComboBox::AddItems(const std::vector<std::string_view>& items) {
    std::vector<std::u16string> entries;
    for (std::string_view item : items) entries.push_back(Utf8To16(item));
    ModelOf<ListModel>(*this).AddItems(std::move(entries));
}

int TComboBox::ItemCount() const {
    return static_cast<int>(ModelOf<ListModel>(*this).Items().size());
}

std::string TComboBox::Item(int index) const {
    return Utf16To8(ModelOf<ListModel>(*this).Entry(index));
}

int TComboBox::ItemIndex() const { return ModelOf<ListModel>(*this).Index(); }

void TComboBox::SetItemIndex(int index) { ModelOf<ListModel>(*this).SetIndex(index); }

std::string TComboBox::Text() const {
    const ListModel& list = ModelOf<ListModel>(*this);
    return Utf16To8(list.Typed() ? list.Text() : list.Entry(list.Index()));
}

void TComboBox::SetText(std::string_view text) {
    ListModel& list = ModelOf<ListModel>(*this);
    if (list.Typed()) {
        list.SetLine(Utf8To16(text));
        return;
    }
    const std::u16string wanted = Utf8To16(text);
    const auto& items = list.Items();
    const auto found = std::find(items.begin(), items.end(), wanted);
    list.SetIndex(found == items.end() ? -1 : static_cast<int>(found - items.begin()));
}

void TComboBox::SetItemHeight(int height) { ModelOf<ListModel>(*this).SetItemHeight(height); }

// ---------------------------------------------------------------------------------------------

TBitBtn::TBitBtn(TWinControl& parent, std::string name)
    : TControl(std::move(name), std::make_unique<ButtonModel>(parent.impl(), &OnClick)) {}

void TBitBtn::SetCaption(std::string_view caption) {
    ModelOf<ButtonModel>(*this).SetCaption(caption);
}

void TBitBtn::SetGlyph(const TPngImage& glyph, std::vector<TPngImage> denser) {
    ModelOf<ButtonModel>(*this).SetGlyph(glyph, std::move(denser));
}

// ---------------------------------------------------------------------------------------------

TImage::TImage(TWinControl& parent, std::string name)
    : TControl(std::move(name), std::make_unique<ImageModel>(parent.impl())) {}

void TImage::SetPicture(const TJPEGImage& picture, TPictureMode mode) {
    ModelOf<ImageModel>(*this).SetPicture(picture, mode);
}

// ---------------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TPageControl& pageControl, std::string name, std::string_view caption)
    : TWinControl(std::move(name), std::make_unique<PageModel>(
                                       ModelOf<PageControlModel>(pageControl), caption)) {}

TPageControl::TPageControl(TWinControl& parent, std::string name)
    : TWinControl(std::move(name), std::make_unique<PageControlModel>(parent.impl())) {}

int TPageControl::ActivePageIndex() const {
    const PageControlModel& pages = ModelOf<PageControlModel>(*this);
    return pages.Pages().empty() ? -1 : pages.Active();
}

void TPageControl::SetActivePageIndex(int index) {
    ModelOf<PageControlModel>(*this).Activate(index);
}

int TPageControl::PageCount() const {
    return static_cast<int>(ModelOf<PageControlModel>(*this).Pages().size());
}

// ---------------------------------------------------------------------------------------------

TForm::TForm(std::string name) : TWinControl(std::move(name), std::make_unique<FormModel>()) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) { ModelOf<FormModel>(*this).SetCaption(caption); }

void TForm::SetClientSize(int width, int height) {
    ModelOf<FormModel>(*this).SetClientSize({width, height});
}

void TForm::SetPosition(TPosition position) {
    ModelOf<FormModel>(*this).SetCentred(position == TPosition::poDesktopCenter);
}

void TForm::SetIcon(const std::vector<TPngImage>& sizes) {
    ModelOf<FormModel>(*this).SetIcons(sizes);
}

void TForm::Show() { ModelOf<FormModel>(*this).ShowWindow(); }

void TForm::Close() { ModelOf<FormModel>(*this).Close(); }

bool seam::HasObject(const TControl& control) { return control.impl().Made(); }

std::string seam::SpokenNameOf(const TControl& control) {
    return ohmira::SpokenNameOf(control.impl());
}

std::string seam::SpokenDescriptionOf(const TControl& control) {
    return ohmira::SpokenDescriptionOf(control.impl());
}

std::vector<std::string> seam::Announced(const TForm& form) {
    return ModelOf<FormModel>(form).Announced();
}

bool seam::AnnouncementPending(const TForm& form) {
    return ModelOf<FormModel>(form).AnnouncementPending();
}

}  // namespace ohmira
