// The controls' elements in the DOM: each view shows its model, placed absolutely in its
// container's element in CSS pixels of the layout table, and reads back what the user does.
// A script's writes to an element report nothing in the browser: there is nothing to swallow.

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/Icons.h"
#include "platform/Jpeg.h"
#include "platform/web/View.h"

namespace ohmira {

namespace {

std::unordered_map<int, WebView*>& Elements() {
    static std::unordered_map<int, WebView*> elements;
    return elements;
}

int HostOf(const ControlModel& control) {
    const WebView* host = control.container != nullptr ? ViewOf(*control.container) : nullptr;
    return host != nullptr ? host->Inner() : 0;
}

void LayOutAligned(const FormModel& form) {
    for (const auto& [control, box] : form.AlignedPlaces(form.clientSize, 96)) {
        dom::SetBox(ElementOf(*control), box.left, box.top, box.width, box.height);
        ViewOf(*control)->Placed(box);
    }
}

// --- labels, fields, buttons ----------------------------------------------------------------

class LabelView final : public WebView {
public:
    // A label that stands for an address is a link from the start.
    explicit LabelView(LabelModel& model)
        : WebView(model, dom::CreateLabel(HostOf(model), !model.link.empty())), label_(model) {}

private:
    void ShowOwn(Property property) override {
        switch (property) {
            case Property::Caption:
                dom::SetText(element_, label_.caption);
                break;
            case Property::Link:
                dom::SetLink(element_, label_.link);
                break;
            case Property::WordWrap:
            case Property::Alignment:
                dom::SetWrap(element_, label_.wordWrap,
                             label_.alignment == TAlignment::taRightJustify);
                break;
            case Property::FocusControl:
                dom::SetLabelFor(element_, ElementOf(*label_.focusControl));
                break;
            default:
                break;
        }
    }

    Box Fitted() const override {
        const TFont& font = label_.font;
        return label_.PlaceAt(96, {dom::TextWidth(label_.caption, font.pixelHeight, font.bold),
                                   LineHeight(font.pixelHeight)});
    }

    void Handle(const dom::Event& event) override {
        if (event.kind == dom::kClick) label_.UserClicked();
        if (event.kind == dom::kEnter) label_.PointerEntered();
        if (event.kind == dom::kLeave) label_.PointerLeft();
    }

    LabelModel& label_;
};

class EditView final : public WebView {
public:
    explicit EditView(EditModel& model)
        : WebView(model, dom::CreateEdit(HostOf(model))), edit_(model) {}

private:
    void ShowOwn(Property property) override {
        if (property == Property::Text) {
            if (dom::Value(element_) != edit_.text) dom::SetValue(element_, edit_.text);
        } else if (property == Property::ReadOnly) {
            dom::SetReadOnly(element_, edit_.readOnly);
        } else if (property == Property::NumericHint) {
            dom::SetNumericHint(element_, edit_.numeric);
        }
    }

    void Handle(const dom::Event& event) override {
        if (event.kind == dom::kInput) edit_.UserChanged(dom::Value(element_));
    }

    EditModel& edit_;
};

class ButtonView final : public WebView {
public:
    explicit ButtonView(ButtonModel& model)
        : WebView(model, dom::CreateButton(HostOf(model))), button_(model) {}

private:
    void ShowOwn(Property property) override {
        if (property == Property::Caption) dom::SetText(element_, button_.caption);
        if (property != Property::Glyph) return;
        // Data that is no whole PNG shows no glyph.
        std::optional<Extent> size = PngSize(button_.glyph);
        if (!PngWhole(button_.glyph)) size.reset();
        dom::SetButtonGlyph(element_, size ? button_.glyph.data : nullptr,
                            size ? button_.glyph.size : 0, size ? size->width : 0,
                            size ? size->height : 0);
    }

    void Handle(const dom::Event& event) override {
        if (event.kind == dom::kClick) button_.UserPressed();
    }

    ButtonModel& button_;
};

// The browser decodes the picture once it can be seen (the form shown, its page shown): nothing
// of it stands in the way of the disclaimer.
class ImageView final : public WebView {
public:
    explicit ImageView(ImageModel& model)
        : WebView(model, dom::CreateImage(HostOf(model))), image_(model) {}

private:
    void ShowOwn(Property property) override {
        if (property != Property::Picture) return;
        given_ = false;
        ShowPicture();
    }

    void Placed(const Box&) override { ShowPicture(); }

    void ShowPicture() {
        const TJPEGImage& picture = image_.picture;
        std::optional<Extent> natural = JpegSize(picture.data, picture.size);
        if (picture.width > 0 && picture.height > 0) natural = {picture.width, picture.height};
        if (!natural || !image_.Told(Property::Place)) return;
        Extent control{image_.designed.width, image_.designed.height};
        if (image_.AlignedInForm()) control.width = image_.form->clientSize.width;
        const Extent drawn = FitPicture(image_.mode, *natural, control);
        dom::SetPicture(element_, given_ ? nullptr : picture.file, given_ ? nullptr : picture.data,
                        given_ ? 0 : picture.size, drawn.width, drawn.height);
        given_ = true;
    }

    ImageModel& image_;
    bool given_ = false;  // the element has the picture's file or data
};

// --- pages ----------------------------------------------------------------------------------

// The tab and the panel of every page stand from the start; a page's controls come with its
// own view, which takes the panel.
class PageControlView final : public WebView {
public:
    explicit PageControlView(PageControlModel& model)
        : WebView(model, dom::CreatePageControl(HostOf(model))), pages_(model) {}

    int PanelOf(const PageModel& page) const {
        for (const Tab& tab : tabs_)
            if (tab.page == &page) return tab.panel;
        return 0;
    }

    void ShowActive(bool focus) const {
        if (!pages_.pages.empty()) dom::ShowTab(element_, pages_.active, focus);
    }

private:
    struct Tab {
        const PageModel* page;
        int panel;
    };

    void ShowOwn(Property property) override {
        if (property == Property::Pages) {
            for (std::size_t i = 0; i < tabs_.size();) {
                const bool stays = std::find(pages_.pages.begin(), pages_.pages.end(),
                                             tabs_[i].page) != pages_.pages.end();
                if (stays) {
                    ++i;
                    continue;
                }
                dom::RemoveTab(element_, static_cast<int>(i));
                tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            for (std::size_t i = tabs_.size(); i < pages_.pages.size(); ++i)
                tabs_.push_back({pages_.pages[i], dom::AddTab(element_, pages_.pages[i]->caption)});
        }
        if (property == Property::Pages || property == Property::ActivePage) ShowActive(false);
    }

    void Handle(const dom::Event& event) override {
        const int count = static_cast<int>(pages_.pages.size());
        if (count == 0) return;
        if (event.kind == dom::kTab) pages_.UserShowed(event.a);
        if (event.kind != dom::kKey) return;
        // The tab strip as browsers expect of tabs: the arrows move, selection follows.
        const int active = pages_.active;
        int next = active;
        if (event.a == dom::kLeft) next = (active + count - 1) % count;
        if (event.a == dom::kRight) next = (active + 1) % count;
        if (event.a == dom::kHome) next = 0;
        if (event.a == dom::kEnd) next = count - 1;
        pages_.UserShowed(next);
        ShowActive(true);
    }

    PageControlModel& pages_;
    std::vector<Tab> tabs_;
};

class PageView final : public WebView {
public:
    explicit PageView(PageModel& model)
        : WebView(model,
                  static_cast<const PageControlView*>(ViewOf(model.pageControl))->PanelOf(model),
                  false) {}
};

// --- forms ----------------------------------------------------------------------------------

class FormView final : public WebView {
public:
    explicit FormView(FormModel& model) : WebView(model, dom::CreateForm()), form_(model) {}
    ~FormView() override {
        if (idle_ != 0) StopTicks(idle_);
    }

    // Each step waits for a frame of the browser's, so input and painting come first.
    void AfterFirstFrame(std::function<bool()> step) {
        if (idle_ != 0) StopTicks(idle_);
        idle_ = StartTicks(
            0,
            [this, step = std::move(step)] {
                if (step()) return true;
                idle_ = 0;
                return false;
            },
            true);
    }

private:
    void ShowOwn(Property property) override {
        if (property == Property::Caption && form_.visible) {
            dom::SetTitle(element_, form_.caption);
        } else if (property == Property::ClientSize) {
            LayOutAligned(form_);
            if (form_.visible)
                dom::ShowForm(element_, form_.clientSize.width, form_.clientSize.height);
        } else if (property == Property::Visible) {
            ShowWindow();
        }
    }

    void ShowWindow() {
        if (!form_.visible) {
            dom::ShowForm(element_, 0, 0);
            return;
        }
        dom::SetTitle(element_, form_.caption);
        LayOutAligned(form_);
        dom::ShowForm(element_, form_.clientSize.width, form_.clientSize.height);
        if (std::exchange(shownBefore_, true)) return;
        // The focus starts on the page tab, as a window's first tab stop takes it.
        for (const ControlModel* control : form_.controls) {
            if (control->kind != ControlKind::PageControl || !control->Made()) continue;
            FocusActiveTab(static_cast<const PageControlModel&>(*control));
            return;
        }
    }

    FormModel& form_;
    int idle_ = 0;
    bool shownBefore_ = false;
};

}  // namespace

const ViewMakers kViewMakers{Make<LabelView>,       Make<EditView>,  MakeListView,
                             Make<ButtonView>,      Make<ImageView>, Make<PageView>,
                             Make<PageControlView>, Make<FormView>};

// ---------------------------------------------------------------------------------------------

WebView::WebView(ControlModel& model, int element, bool owned)
    : model_(model), element_(element), owned_(owned) {
    Elements()[element] = this;
}

WebView::~WebView() {
    Elements().erase(element_);
    if (owned_) dom::Remove(element_);
}

void WebView::Show(Property property) {
    switch (property) {
        case Property::Font: {
            const TFont& font = model_.font;
            dom::SetFont(element_, font.pixelHeight, font.bold, font.underline,
                         font.color & 0xFFFFFF, font.color == clWindowText);
            break;
        }
        case Property::Cursor:
            dom::SetHandCursor(element_, model_.cursor == TCursor::crHandPoint);
            break;
        case Property::TabStop:
            dom::SetTabStop(element_, model_.tabStop);
            break;
        case Property::Focus:
            dom::Focus(element_);
            break;
        case Property::Place: {
            if (model_.AlignedInForm()) {
                LayOutAligned(*model_.form);
                break;
            }
            const Box box = Fitted();
            dom::SetBox(element_, box.left, box.top, box.width, box.height);
            // Where it stands on a narrow screen; the style takes the cell only there.
            if (model_.container != nullptr && model_.container->kind == ControlKind::Page) {
                const NarrowCell cell = NarrowCellOf(model_);
                dom::SetNarrowCell(element_, cell.row, static_cast<int>(cell.column),
                                   cell.sightFirst, cell.sightLast);
            }
            Placed(box);
            break;
        }
        case Property::TabOrder:
            // Tab follows the order of the elements: the given controls go last, in order, each
            // just after the labels that name it.
            for (const ControlModel* control : model_.tabOrder) {
                if (!control->Made()) continue;
                for (const LabelModel* label : control->namedBy)
                    if (label->Made()) dom::MoveToEnd(ElementOf(*label));
                dom::MoveToEnd(ElementOf(*control));
            }
            break;
        default:
            ShowOwn(property);
            break;
    }
}

bool WebView::Shows(Property property) const {
    return property == Property::Focus ? dom::Focused(element_) : dom::Visible(element_);
}

WebView* ViewOf(const ControlModel& control) { return static_cast<WebView*>(control.view.get()); }

int ElementOf(const ControlModel& control) {
    const WebView* view = ViewOf(control);
    return view != nullptr ? view->Element() : 0;
}

WebView* ViewOfElement(int element) {
    const auto found = Elements().find(element);
    return found != Elements().end() ? found->second : nullptr;
}

void FocusActiveTab(const PageControlModel& pages) {
    if (const auto* view = static_cast<const PageControlView*>(ViewOf(pages)))
        view->ShowActive(true);
}

void AfterFirstFrame(FormModel& form, std::function<bool()> step) {
    if (auto* view = static_cast<FormView*>(ViewOf(form))) view->AfterFirstFrame(std::move(step));
}

}  // namespace ohmira
