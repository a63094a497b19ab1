// The window classes of the layer over the Win32 controls: each setter reaches the control's
// window; the kinds' own behaviour is in their state (ControlImpl.h).

#include "platform/Controls.h"

#include <algorithm>

#include "platform/Dispatch.h"
#include "platform/win32/ControlImpl.h"

#include <commctrl.h>

namespace ohmira {

namespace {

using Impl = TControl::Impl;

// SS_NOTIFY is what makes a static control send the STN_CLICKED that LabelImpl::Command waits for,
// and SS_NOPREFIX keeps an ampersand in a caption as plain text.
DWORD LabelStyle(const LabelImpl& label) {
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX;
    if (label.alignment == TAlignment::taRightJustify) {
        // A static with SS_RIGHT breaks its lines by itself, so wordWrap counts only for the
        // left-aligned label.
        style |= SS_RIGHT;
    } else {
        style |= label.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    }
    return style;
}

// The whole style is written anew from the label's fields, so both must be set before the call and
// the window must exist. The place is worked out again afterwards, since the space the text takes
// can change with the wrapping.
void RestyleLabel(LabelImpl& label) {
    SetWindowLongPtrW(label.hwnd, GWL_STYLE, static_cast<LONG_PTR>(LabelStyle(label)));
    Place(label);
    InvalidateRect(label.hwnd, nullptr, TRUE);
}

// The label stands just before the control it names in the Z-order, which is where a screen
// reader looks for a control's name.
void PutLabelBefore(LabelImpl& label, Impl& control) {
    // GW_HWNDPREV gives the window just above the control, and the label goes in right below that
    // one. With nothing above, the control is the topmost sibling and the label goes to the top
    // instead. A label already in place must return early, or it would be asked to stand behind
    // itself.
    HWND before = GetWindow(control.hwnd, GW_HWNDPREV);
    if (before == label.hwnd) return;
    SetWindowPos(label.hwnd, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What each kind adds.

TControl::Impl::~Impl() = default;

// Only addresses are compared, so a control that was never referred to simply changes nothing.
// Kinds that hold further references extend this and call it first.
void TControl::Impl::Forget(const Impl& other) {
    namedBy.erase(std::remove(namedBy.begin(), namedBy.end(), &other), namedBy.end());
    tabOrder.erase(std::remove(tabOrder.begin(), tabOrder.end(), &other), tabOrder.end());
}

void LabelImpl::Command(WORD code) {
    if (code == STN_CLICKED) Dispatch(static_cast<TLabel*>(control)->OnClick);
}

// The enter event comes once per stay: the first mouse move sets `hovering`, and later moves are
// passed over until the mouse leaves. The result is false for each message, so the static control
// still handles it itself.
bool LabelImpl::Intercept(UINT message, WPARAM, LPARAM, LRESULT&) {
    auto* label = static_cast<TLabel*>(control);
    if (message == WM_MOUSEMOVE && !hovering) {
        hovering = true;
        // Windows reports leaving only on request, and one request covers one WM_MOUSELEAVE; that
        // is why each new entry asks again.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        Dispatch(label->OnMouseEnter);
    } else if (message == WM_MOUSELEAVE) {
        hovering = false;
        Dispatch(label->OnMouseLeave);
    }
    return false;
}

void LabelImpl::Forget(const Impl& other) {
    Impl::Forget(other);
    if (focusControl == &other) focusControl = nullptr;
}

// An edit control sends EN_CHANGE for SetWindowTextW too, so the first text written in MakeWindow
// would reach OnChange without the test of `making`.
void EditImpl::Command(WORD code) {
    if (code == EN_CHANGE && !making) Dispatch(static_cast<TEdit*>(control)->OnChange);
}

void ButtonImpl::Command(WORD code) {
    if (code == BN_CLICKED) Dispatch(static_cast<TBitBtn*>(control)->OnClick);
}

// Taking a page out shifts the later ones down by one: of pages A, B, C without B, C moves from
// index 2 to 1.
void PageControlImpl::Forget(const Impl& other) {
    Impl::Forget(other);
    pages.erase(std::remove(pages.begin(), pages.end(), &other), pages.end());
}

// Shows the page at the index and hides the others, making a window only for the one shown; pages
// without a window are passed over. An index that matches no page, such as -1, hides them all.
void PageControlImpl::ShowPage(int index) {
    HWND focus = GetFocus();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        PageImpl* page = pages[i];
        const bool show = static_cast<int>(i) == index;
        if (show) WindowOf(*page);
        if (page->hwnd == nullptr) continue;
        // The focus moves to the tab control before the page is hidden, or the keyboard would stay
        // with a window nobody can see. IsChild looks at every depth, so the line inside a typed
        // list counts as well.
        if (!show && focus != nullptr && IsChild(page->hwnd, focus)) SetFocus(hwnd);
        ShowWindow(page->hwnd, show ? SW_SHOW : SW_HIDE);
    }
}

// The form owns both icons. The window that shows them is already destroyed by then, because
// ~TControl destroys it in its body and the state goes only after that.
FormImpl::~FormImpl() {
    if (bigIcon != nullptr) DestroyIcon(bigIcon);
    if (smallIcon != nullptr) DestroyIcon(smallIcon);
}

// ---------------------------------------------------------------------------------------------
// Windows made when first needed.

namespace {

// A value of -1 means nobody has set it, and the style the kind's window was made with stands.
void ApplyTabStop(Impl& control) {
    if (control.tabStop < 0) return;
    const LONG_PTR style = GetWindowLongPtrW(control.hwnd, GWL_STYLE);
    SetWindowLongPtrW(control.hwnd, GWL_STYLE,
                      control.tabStop != 0 ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

// The dialog manager moves through the tab stops in Z-order; a label stays just before the
// control it names.
void ApplyTabOrder(const std::vector<Impl*>& order) {
    // Each window is sent to the bottom in turn, so the last one sent ends lowest and the Z-order
    // comes out as the list. For the order A, B with a label L naming B, the steps give A, then A
    // L, then A L B. Siblings not in the list end up above these, and so come earlier.
    for (Impl* control : order) {
        if (control->hwnd == nullptr) continue;
        for (LabelImpl* label : control->namedBy) {
            if (label->hwnd == nullptr) continue;
            SetWindowPos(label->hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        SetWindowPos(control->hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Brackets the making with `making`, so that a kind can tell its own first writes from a user's
// change. The tab stop comes after, as it edits the style of a window that must exist.
void MakeOne(Impl& control) {
    control.making = true;
    control.MakeWindow();
    control.making = false;
    ApplyTabStop(control);
}

}  // namespace

// Works in passes over the container's direct controls: first all the windows, then the labels,
// then the tab order, then the places. A label may be made before the control it names, so it can
// be put in front of it only once both have windows. The container's own window must exist
// already.
void MakeChildren(Impl& container) {
    FormImpl& form = *container.form;
    std::vector<Impl*> made;
    // In the order they were made, which is their order on the screen until the tab order.
    const std::vector<Impl*> controls = form.controls;
    for (Impl* control : controls) {
        // Pages are left to WindowOf, which makes them on demand. Controls inside a page have that
        // page as container, so they wait with it.
        if (control->container != &container || control->hwnd != nullptr ||
            dynamic_cast<PageImpl*>(control) != nullptr)
            continue;
        MakeOne(*control);
        made.push_back(control);
    }
    for (Impl* control : made) {
        auto* label = dynamic_cast<LabelImpl*>(control);
        // Z-order holds among siblings only, so a label can stand before its control only when
        // both sit in the same container.
        if (label != nullptr && label->focusControl != nullptr &&
            label->focusControl->container == &container)
            PutLabelBefore(*label, *label->focusControl);
    }
    // The tab order comes after the labels because it moves windows to the bottom again, taking
    // each control's labels along.
    ApplyTabOrder(container.tabOrder);
    // Before the first showing nothing is placed; TForm::Show places all that was made until then.
    if (!form.shown) return;
    for (Impl* control : made) Place(*control);
    if (&container == &form) form.LayOut();
}

// Works upwards until it meets a container with a window, then makes what is needed on the way
// back. For a button on an unmade page, the page asks for its page control, which asks for the
// form; the form makes its children, the page control among them, then the page is made with its
// own children, and the button has its window.
HWND WindowOf(Impl& control) {
    if (control.hwnd != nullptr) return control.hwnd;
    if (auto* form = dynamic_cast<FormImpl*>(&control)) {
        MakeOne(*form);
        MakeChildren(*form);
        return form->hwnd;
    }
    WindowOf(*control.container);
    if (control.hwnd != nullptr) return control.hwnd;  // made with its container
    if (auto* page = dynamic_cast<PageImpl*>(&control)) {
        // The page's window must come before its children, which are made inside it, and
        // PlacePages then gives the page its share of the tab control.
        MakeOne(*page);
        MakeChildren(*page);
        static_cast<PageControlImpl*>(page->container)->PlacePages();
    }
    return control.hwnd;
}

void LabelImpl::MakeWindow() {
    // WS_CHILD is taken out because CreateChild is given styles without it, as for the other
    // kinds; LabelStyle carries it for RestyleLabel, which replaces the whole style.
    CreateChild(*this, L"STATIC", LabelStyle(*this) & ~static_cast<DWORD>(WS_CHILD), 0, true);
    SetWindowTextW(hwnd, Wide(caption).c_str());
}

void EditImpl::MakeWindow() {
    CreateChild(*this, L"EDIT",
                WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT |
                    (readOnly ? static_cast<DWORD>(ES_READONLY) : 0U),
                WS_EX_CLIENTEDGE);
    // This limits what the user can enter; text written with SetWindowTextW is not cut by it.
    SendMessageW(hwnd, EM_SETLIMITTEXT, 32767, 0);
    // What the field was told before it had a window was reported then.
    SetWindowTextW(hwnd, Wide(text).c_str());
}

void ButtonImpl::MakeWindow() {
    CreateChild(*this, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, true);
    SetWindowTextW(hwnd, Wide(caption).c_str());
    if (glyph.data != nullptr) ShowGlyph();
}

void ImageImpl::MakeWindow() { CreateChild(*this, kImageClass, WS_VISIBLE); }

void PageImpl::MakeWindow() {
    // Without WS_VISIBLE a page stays hidden when it is made, also by MakeNextPage, until ShowPage
    // shows it. WS_EX_CONTROLPARENT lets the dialog manager go into the page for its tab stops.
    CreateChild(*this, kPageClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

void PageControlImpl::MakeWindow() {
    CreateChild(*this, WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                WS_EX_CONTROLPARENT);
    // Only the tabs are made here, in the order of `pages`, so that a tab's index is also its
    // page's index.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::wstring text = Wide(pages[i]->caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
    // Selecting a tab by message sends no change notification, so no page is shown by this;
    // TForm::Show does that.
    if (!pages.empty()) TabCtrl_SetCurSel(hwnd, active);
}

void FormImpl::MakeWindow() {
    CreateFormWindow(*this);
    SetWindowTextW(hwnd, Wide(caption).c_str());
    ApplyClientSize();
    ApplyIcons();
}

// ---------------------------------------------------------------------------------------------

TControl::TControl(std::string name, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->name = std::move(name);
    // A form is its own `form`, and this test keeps it out of its own list of controls.
    if (impl_->form != nullptr && impl_->form != impl_.get()) {
        impl_->form->controls.push_back(impl_.get());
        // A control added to a form whose windows stand gets its own at once.
        Impl* container = impl_->container;
        // A page control is left out because its children are pages, which wait for ShowPage. For
        // the others the window is made here, before the derived constructor's body runs, from the
        // defaults; later setters then reach the window.
        if (container->hwnd != nullptr && dynamic_cast<PageControlImpl*>(container) == nullptr)
            MakeChildren(*container);
    }
}

TControl::~TControl() {
    Impl& impl = *impl_;
    if (auto* form = dynamic_cast<FormImpl*>(&impl)) {
        form->tearingDown = true;
        auto& forms = LiveForms();
        forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    } else if (impl.form != nullptr) {
        // The control leaves the list first, so the loop visits only the others. The form is not
        // in its own list and must be told separately, as it may hold the control in its tab
        // order.
        auto& controls = impl.form->controls;
        controls.erase(std::remove(controls.begin(), controls.end(), &impl), controls.end());
        for (Impl* other : controls) other->Forget(impl);
        impl.form->Forget(impl);
        if (impl.form->savedFocus == impl.hwnd) impl.form->savedFocus = nullptr;
    }
    // IsWindow is asked because destroying a parent window destroys its children too, and the
    // handle may be stale by now.
    if (impl.hwnd != nullptr && IsWindow(impl.hwnd)) {
        // Whatever the window still reports while it goes reaches no handler.
        SetWindowLongPtrW(impl.hwnd, GWLP_USERDATA, 0);
        // A typed list's line is routed through the list and goes down with it, so it gets its
        // procedure back while the list's window still stands.
        if (auto* list = dynamic_cast<ListImpl*>(&impl); list != nullptr && list->Typed())
            ReleaseWindow(list->Line());
        ReleaseWindow(impl.hwnd);
        DestroyWindow(impl.hwnd);
    }
}

const std::string& TControl::Name() const { return impl_->name; }

// Takes lengths at 96 DPI and keeps edges: 10, 20, 100, 24 is stored as 10, 20, 110, 44. At 144
// DPI a width of 100 becomes 150 in the window.
void TControl::SetBounds(int left, int top, int width, int height) {
    impl_->designed = {left, top, left + width, top + height};
    impl_->placed = true;
    if (impl_->hwnd == nullptr) return;
    if (auto* list = dynamic_cast<ListImpl*>(impl_.get())) list->FitHeight();
    // An aligned control shares the client area with others, so the whole form is laid out again
    // instead of this one control.
    if (impl_->align != TAlign::alNone && impl_->form != nullptr) {
        impl_->form->LayOut();
    } else {
        Place(*impl_);
    }
}

void TControl::SetAlign(TAlign align) {
    impl_->align = align;
    if (impl_->form != nullptr && impl_->form->hwnd != nullptr) impl_->form->LayOut();
}

TAlign TControl::Align() const { return impl_->align; }

void TControl::SetFont(const TFont& font) {
    impl_->font = font;
    if (impl_->hwnd == nullptr) return;
    // The font must be in the window before FitHeight, which evens out what the font does to the
    // closed field, and the place comes last because a kind may fit itself to its text.
    ApplyFont(*impl_);
    if (auto* list = dynamic_cast<ListImpl*>(impl_.get())) list->FitHeight();
    Place(*impl_);
    InvalidateRect(impl_->hwnd, nullptr, TRUE);
}

const TFont& TControl::Font() const { return impl_->font; }

void TControl::SetCursor(TCursor cursor) { impl_->cursor = cursor; }

void TControl::SetTabStop(bool tabStop) {
    impl_->tabStop = tabStop ? 1 : 0;
    if (impl_->hwnd != nullptr) ApplyTabStop(*impl_);
}

bool TControl::Focused() const {
    HWND focus = GetFocus();
    if (focus == nullptr || impl_->hwnd == nullptr) return false;
    if (focus == impl_->hwnd) return true;
    // A typed list's line is a window of its own inside the list.
    return dynamic_cast<ListImpl*>(impl_.get()) != nullptr && GetParent(focus) == impl_->hwnd;
}

// Makes the window if there is none yet, and with it the windows of the containers around it.
void TControl::SetFocus() { ::SetFocus(WindowOf(*impl_)); }

// IsWindowVisible also looks at the parents, so a control on a hidden page is not visible even
// though its own style says so.
bool TControl::Visible() const {
    return impl_->hwnd != nullptr && IsWindowVisible(impl_->hwnd) != FALSE;
}

// Replaces the earlier order as a whole. It is kept as pointers, which Forget takes out when a
// control goes, and MakeChildren applies it if the window comes later.
void TWinControl::SetTabOrder(const std::vector<TControl*>& order) {
    Impl& container = impl();
    container.tabOrder.clear();
    for (TControl* control : order) container.tabOrder.push_back(&control->impl());
    if (container.hwnd != nullptr) ApplyTabOrder(container.tabOrder);
}

// ---------------------------------------------------------------------------------------------

namespace {
LabelImpl& Label(const TLabel& label) { return static_cast<LabelImpl&>(label.impl()); }
}  // namespace

TLabel::TLabel(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child<LabelImpl>(parent, this)) {}

void TLabel::SetCaption(std::string_view caption) {
    LabelImpl& label = Label(*this);
    label.caption = std::string(caption);
    if (label.hwnd == nullptr) return;
    SetWindowTextW(label.hwnd, Wide(caption).c_str());
    Place(label);
}

std::string TLabel::Caption() const { return Label(*this).caption; }

void TLabel::SetWordWrap(bool wordWrap) {
    Label(*this).wordWrap = wordWrap;
    if (impl().hwnd != nullptr) RestyleLabel(Label(*this));
}

void TLabel::SetAlignment(TAlignment alignment) {
    Label(*this).alignment = alignment;
    if (impl().hwnd != nullptr) RestyleLabel(Label(*this));
}

// The link is held on both sides, `focusControl` here and `namedBy` there, and the two must change
// together. The old link is removed first, so naming the same control twice leaves one entry.
void TLabel::SetFocusControl(TControl& control) {
    LabelImpl& label = Label(*this);
    if (label.focusControl != nullptr) {
        auto& named = label.focusControl->namedBy;
        named.erase(std::remove(named.begin(), named.end(), &label), named.end());
    }
    label.focusControl = &control.impl();
    control.impl().namedBy.push_back(&label);
    // When either window is still to come, MakeChildren puts the label in its place.
    if (label.hwnd == nullptr || control.impl().hwnd == nullptr) return;
    PutLabelBefore(label, control.impl());
    Place(label);
}

// ---------------------------------------------------------------------------------------------

namespace {
EditImpl& Edit(const TEdit& edit) { return static_cast<EditImpl&>(edit.impl()); }
}  // namespace

TEdit::TEdit(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child<EditImpl>(parent, this)) {}

// Once there is a window it alone holds the text, and the `text` field is no longer kept up to
// date.
std::string TEdit::Text() const {
    const EditImpl& edit = Edit(*this);
    return edit.hwnd != nullptr ? WindowText(edit.hwnd) : edit.text;
}

void TEdit::SetText(std::string_view text) {
    EditImpl& edit = Edit(*this);
    if (edit.hwnd == nullptr) {
        // A field reports every change of its text, the program's own included, window or not.
        if (edit.text == text) return;
        edit.text = std::string(text);
        // The new text is stored before the event, so a handler that asks for Text() gets it.
        Dispatch(OnChange);
        return;
    }
    const std::wstring wide = Wide(text);
    // Writing the text it already has is no change, and the system would report one.
    if (WideText(edit.hwnd) == wide) return;
    // No Dispatch is needed here: the system answers with EN_CHANGE, which reaches OnChange
    // through EditImpl::Command.
    SetWindowTextW(edit.hwnd, wide.c_str());
}

void TEdit::SetReadOnly(bool readOnly) {
    EditImpl& edit = Edit(*this);
    edit.readOnly = readOnly;
    if (edit.hwnd != nullptr) SendMessageW(edit.hwnd, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

// A desktop keyboard has every key.
void TEdit::SetNumericHint(bool) {}

// ---------------------------------------------------------------------------------------------

TBitBtn::TBitBtn(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child<ButtonImpl>(parent, this)) {}

void TBitBtn::SetCaption(std::string_view caption) {
    auto& button = static_cast<ButtonImpl&>(impl());
    button.caption = std::string(caption);
    if (button.hwnd != nullptr) SetWindowTextW(button.hwnd, Wide(caption).c_str());
}

void TBitBtn::SetGlyph(const TPngImage& glyph) {
    auto& button = static_cast<ButtonImpl&>(impl());
    button.glyph = glyph;
    if (button.hwnd == nullptr) return;
    button.ShowGlyph();
    InvalidateRect(button.hwnd, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------

TImage::TImage(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child<ImageImpl>(parent, this)) {}

void TImage::SetPicture(const TJPEGImage& picture, TPictureMode mode) {
    static_cast<ImageImpl&>(impl()).Show(picture, mode);
}

// ---------------------------------------------------------------------------------------------

namespace {
PageControlImpl& Pages(const TPageControl& pages) {
    return static_cast<PageControlImpl&>(pages.impl());
}
}  // namespace

TTabSheet::TTabSheet(TPageControl& pageControl, std::string name, std::string_view caption)
    : TWinControl(std::move(name), Child<PageImpl>(pageControl, this)) {
    auto& page = static_cast<PageImpl&>(impl());
    page.caption = std::string(caption);
    PageControlImpl& tabs = Pages(pageControl);
    // The index is taken before the page is added, so it is the new last one: with two pages
    // present it is 2.
    const int index = static_cast<int>(tabs.pages.size());
    tabs.pages.push_back(&page);
    // Without a window the tab is not lost, as PageControlImpl::MakeWindow inserts one for each
    // page in the list.
    if (tabs.hwnd == nullptr) return;
    std::wstring text = Wide(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(tabs.hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    // Shows the selected page again, so the new page gets a window now only if it is the selected
    // one.
    tabs.ShowPage(TabCtrl_GetCurSel(tabs.hwnd));
}

TPageControl::TPageControl(TWinControl& parent, std::string name)
    : TWinControl(std::move(name), Child<PageControlImpl>(parent, this)) {}

// With no pages the answer is -1, although `active` starts at 0.
int TPageControl::ActivePageIndex() const {
    const PageControlImpl& pages = Pages(*this);
    if (pages.hwnd != nullptr) return TabCtrl_GetCurSel(pages.hwnd);
    return pages.pages.empty() ? -1 : pages.active;
}

// An index outside the pages is ignored. The page must be switched explicitly, because setting the
// selection from the program brings no notification that would do it.
void TPageControl::SetActivePageIndex(int index) {
    PageControlImpl& pages = Pages(*this);
    if (index < 0 || index >= static_cast<int>(pages.pages.size())) return;
    pages.active = index;
    if (pages.hwnd == nullptr) return;
    TabCtrl_SetCurSel(pages.hwnd, index);
    pages.ShowPage(index);
}

int TPageControl::PageCount() const { return static_cast<int>(Pages(*this).pages.size()); }

// ---------------------------------------------------------------------------------------------

namespace {

// The form enters LiveForms here, before it has a window, and ~TControl takes it out again.
std::unique_ptr<FormImpl> MakeForm(TControl* self) {
    auto impl = std::make_unique<FormImpl>();
    impl->control = self;
    impl->form = impl.get();
    // The fonts and places need the DPI before there is a window to ask.
    impl->dpi = static_cast<int>(GetDpiForSystem());
    if (impl->dpi <= 0) impl->dpi = 96;
    LiveForms().push_back(impl.get());
    return impl;
}

FormImpl& Form(const TForm& form) { return static_cast<FormImpl&>(form.impl()); }

}  // namespace

TForm::TForm(std::string name) : TWinControl(std::move(name), MakeForm(this)) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) {
    Form(*this).caption = std::string(caption);
    if (impl().hwnd != nullptr) SetWindowTextW(impl().hwnd, Wide(caption).c_str());
}

void TForm::SetClientSize(int width, int height) {
    Form(*this).clientSize = {width, height};
    if (impl().hwnd != nullptr) Form(*this).ApplyClientSize();
}

void TForm::SetPosition(TPosition position) {
    // Read only at the first showing; a later change does not move the form.
    Form(*this).centred = position == TPosition::poDesktopCenter;
}

void TForm::SetIcon(const std::vector<TPngImage>& sizes) {
    Form(*this).icons = sizes;
    if (impl().hwnd != nullptr) Form(*this).ApplyIcons();
}

void TForm::Show() {
    FormImpl& form = Form(*this);
    HWND window = WindowOf(form);
    const bool first = !form.shown;
    if (first) {
        // Set before the placing, since Place works only for a form that has been shown. The
        // form's layout comes before the pages, so that they are made inside a page control that
        // already has its size.
        form.shown = true;
        for (Impl* control : form.controls) {
            if (control->hwnd != nullptr) Place(*control);
        }
        form.LayOut();
        for (Impl* control : form.controls) {
            if (auto* pages = dynamic_cast<PageControlImpl*>(control))
                pages->ShowPage(pages->active);
        }
    }
    // Centring comes after the layout, and only the first time, so a form that is shown again
    // stays where the user put it.
    if (form.centred && first) {
        RECT frame;
        GetWindowRect(window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const Box place =
            CentreIn(BoxOf(monitor.rcWork), {frame.right - frame.left, frame.bottom - frame.top});
        SetWindowPos(window, nullptr, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    // Paints the first frame at once, before the timer starts making the remaining pages.
    UpdateWindow(window);
    if (first) SetTimer(window, kMakePagesTimer, 0, nullptr);
}

// Makes one page per call, so that input is handled between two pages; false tells the caller
// there is nothing left to do.
bool FormImpl::MakeNextPage() {
    for (Impl* control : controls) {
        auto* page = dynamic_cast<PageImpl*>(control);
        if (page == nullptr || page->hwnd != nullptr) continue;
        WindowOf(*page);
        return true;
    }
    return false;
}

void TForm::Close() {
    // SendMessageW returns only when the window has handled WM_CLOSE. A form without a window has
    // nothing to close.
    if (impl().hwnd != nullptr) SendMessageW(impl().hwnd, WM_CLOSE, 0, 0);
}

// ---------------------------------------------------------------------------------------------

std::wstring Wide(std::string_view text) {
    // MultiByteToWideChar takes a length of 0 as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call only counts. As the byte length is given, no terminator is counted: the two
    // bytes of "é" give 1, and an emoji of four bytes gives 2, a surrogate pair.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

std::string Narrow(const wchar_t* text, int length) {
    // Also keeps -1 from the call below, which would take it to mean text up to a terminator.
    if (length <= 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::wstring WideText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One more place for the terminator that GetWindowTextW writes. The reported length may be
    // larger than the text, so the string is cut to what was copied: "abc" gives a length of 3, a
    // buffer of 4 and a result of 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

std::string WindowText(HWND window) {
    const std::wstring text = WideText(window);
    return Narrow(text.data(), static_cast<int>(text.size()));
}

COLORREF ToColorRef(TColor color) {
    if (color == clWindowText) return GetSysColor(COLOR_WINDOWTEXT);
    if (color == clBtnFace) return GetSysColor(COLOR_BTNFACE);
    // TColor has red in the high byte and COLORREF has it in the low one: 0x336699 becomes
    // 0x996633. The system colours are compared first, as they are names and not mixtures of red,
    // green and blue.
    return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

}  // namespace ohmira
