// The controls' elements in the DOM: each view shows its model, placed absolutely in its
// container's element in CSS pixels of the layout table, and reads back what the user does.
// A script's writes to an element report nothing in the browser: there is nothing to swallow.

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/Colours.h"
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
    for (const auto& [control, box] : form.AlignedPlaces(form.ClientSize(), 96)) {
        dom::SetBox(ElementOf(*control), box.left, box.top, box.width, box.height);
        ViewOf(*control)->Placed(box);
    }
}

// --- labels, fields, buttons ----------------------------------------------------------------

class LabelView final : public WebView {
public:
    // A label that stands for an address is a link from the start.
    explicit LabelView(LabelModel& model)
        : WebView(model, dom::CreateLabel(HostOf(model), !model.Link().empty())), label_(model) {}

private:
    void ShowOwn(Property property) override {
        switch (property) {
            case Property::Caption:
                dom::SetText(element_, label_.Caption());
                break;
            case Property::Link:
                dom::SetLink(element_, label_.Link());
                break;
            case Property::WordWrap:
            case Property::Alignment:
                dom::SetWrap(element_, label_.WordWrap(),
                             label_.Alignment() == TAlignment::taRightJustify);
                break;
            case Property::FocusControl:
                dom::SetLabelFor(element_, ElementOf(*label_.FocusControl()));
                break;
            default:
                break;
        }
    }

    Box Fitted() const override {
        const TFont& font = label_.Font();
        return label_.PlaceAt(96, {dom::TextWidth(label_.Caption(), font.pixelHeight, font.bold),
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
            if (shown_ != edit_.Text()) dom::SetValue(element_, shown_ = edit_.Text());
        } else if (property == Property::ReadOnly) {
            dom::SetReadOnly(element_, edit_.ReadOnly());
        } else if (property == Property::NumericHint) {
            dom::SetNumericHint(element_, edit_.Numeric());
        }
    }

    void Handle(const dom::Event& event) override {
        if (event.kind != dom::kInput) return;
        shown_ = event.value;
        edit_.UserChanged(event.value);
    }

    EditModel& edit_;
    std::string shown_;  // the text in the element: the last written or typed
};

class ButtonView final : public WebView {
public:
    explicit ButtonView(ButtonModel& model)
        : WebView(model, dom::CreateButton(HostOf(model))), button_(model) {}

private:
    void ShowOwn(Property property) override {
        if (property == Property::Caption) dom::SetText(element_, button_.Caption());
        if (property != Property::Glyph) return;
        // Data that is no whole PNG shows no glyph.
        std::optional<Extent> size = PngSize(button_.Glyph());
        if (!PngWhole(button_.Glyph())) size.reset();
        dom::SetButtonGlyph(element_, size ? button_.Glyph().data : nullptr,
                            size ? button_.Glyph().size : 0, size ? size->width : 0,
                            size ? size->height : 0);
        if (!size) return;
        // The denser renderings, each for the screens as dense as its width says.
        for (std::size_t i = 1; i < button_.Glyphs().size(); ++i) {
            const TPngImage& denser = button_.Glyphs()[i];
            const std::optional<Extent> denserSize = PngSize(denser);
            if (denserSize && PngWhole(denser) && denserSize->width > size->width)
                dom::AddButtonGlyph(element_, denser.data, denser.size,
                                    static_cast<double>(denserSize->width) / size->width);
        }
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
        const TJPEGImage& picture = image_.Picture();
        const std::optional<Extent> drawn = image_.Drawn();
        if (!drawn || !image_.Told(Property::Place)) return;
        dom::SetPicture(element_, given_ ? nullptr : &picture, drawn->width, drawn->height);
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

    int PanelOf(const PageModel& page) const { return tabs_.Of(page); }

    void ShowActive(bool focus, bool scroll = true) const {
        if (!pages_.Pages().empty()) dom::ShowTab(element_, pages_.Active(), focus, scroll);
    }

private:
    void ShowOwn(Property property) override {
        if (property == Property::Pages) {
            tabs_.Follow(
                pages_, [this](int index, int) { dom::RemoveTab(element_, index); },
                [this](const PageModel& page) { return dom::AddTab(element_, page.caption); });
        }
        if (property == Property::Pages || property == Property::ActivePage) ShowActive(false);
    }

    void Handle(const dom::Event& event) override {
        if (pages_.Pages().empty()) return;
        if (event.kind == dom::kTab) pages_.UserShowed(event.a);
        if (event.kind != dom::kKey) return;
        // The tab strip as browsers expect of tabs: the arrows move, selection follows.
        switch (event.a) {
            case dom::kLeft:
                pages_.UserStepped(PageStep::Previous);
                break;
            case dom::kRight:
                pages_.UserStepped(PageStep::Next);
                break;
            case dom::kHome:
                pages_.UserStepped(PageStep::First);
                break;
            case dom::kEnd:
                pages_.UserStepped(PageStep::Last);
                break;
            default:
                return;
        }
        ShowActive(true);
    }

    PageControlModel& pages_;
    TabStrip<int> tabs_;  // each tab's panel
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
        if (pause_ != 0) StopTicks(pause_);
    }

    void SchedulePause(int milliseconds) override {
        if (pause_ != 0) StopTicks(pause_);
        pause_ = StartTicks(
            milliseconds,
            [this] {
                pause_ = 0;
                form_.PauseEnded();
                return false;
            },
            false);
    }

    void Announce(const std::string& text) override { dom::Announce(text); }

    // A turn waits for a frame of the browser's, so input and painting come first.
    void ScheduleIdleTurn() override {
        if (idle_ != 0) return;
        idle_ = StartTicks(
            0,
            [this] {
                idle_ = 0;
                form_.IdleTurn();
                return false;
            },
            true);
    }

private:
    void ShowOwn(Property property) override {
        if (property == Property::Caption && form_.Visible()) {
            dom::SetTitle(element_, form_.Caption());
        } else if (property == Property::ClientSize) {
            dom::SetFlow(form_.Flows());
            LayOutAligned(form_);
            if (form_.Visible())
                dom::ShowForm(element_, form_.ClientSize().width, form_.ClientSize().height);
        } else if (property == Property::Visible) {
            ShowWindow();
        }
    }

    void ShowWindow() {
        if (!form_.Visible()) {
            dom::ShowForm(element_, 0, 0);
            return;
        }
        dom::SetTitle(element_, form_.Caption());
        LayOutAligned(form_);
        dom::ShowForm(element_, form_.ClientSize().width, form_.ClientSize().height);
        if (!form_.FirstShowing()) return;
        // The focus starts on the page tab, as a window's first tab stop takes it; the window
        // shows from its top, so there is nothing to scroll to (and finding that out would lay
        // it out while it is still being made).
        for (const ControlModel* control : form_.Controls()) {
            if (control->kind != ControlKind::PageControl || !control->Made()) continue;
            FocusActiveTab(static_cast<const PageControlModel&>(*control), false);
            return;
        }
    }

    FormModel& form_;
    int idle_ = 0;
    int pause_ = 0;  // the ticks that end the pause before an announcement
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
            const TFont& font = model_.Font();
            dom::SetFont(element_, font.pixelHeight, LineHeight(font.pixelHeight), font.bold,
                         font.underline);
            const bool link = model_.kind == ControlKind::Label &&
                              !static_cast<const LabelModel&>(model_).Link().empty();
            const TextRole role = RoleOf(font.color, link);
            dom::SetTextRole(element_, static_cast<int>(role),
                             LabelColour(font.color, link, Scheme{}) & 0xFFFFFF);
            break;
        }
        case Property::Cursor:
            dom::SetHandCursor(element_, model_.CursorShape() == TCursor::crHandPoint);
            break;
        case Property::TabStop:
            dom::SetTabStop(element_, model_.TabStop());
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
        case Property::Spoken:
            dom::SetDescription(element_, SpokenDescriptionOf(model_));
            break;
        case Property::TabOrder:
            // Tab follows the order of the elements: the given controls go last, in order.
            for (const ControlModel* control : model_.TabSequence())
                dom::MoveToEnd(ElementOf(*control));
            break;
        default:
            ShowOwn(property);
            break;
    }
}

bool WebView::HasFocus() const { return dom::Focused(element_); }

bool WebView::OnScreen() const { return dom::Visible(element_); }

WebView* ViewOf(const ControlModel& control) { return static_cast<WebView*>(control.view.get()); }

int ElementOf(const ControlModel& control) {
    const WebView* view = ViewOf(control);
    return view != nullptr ? view->Element() : 0;
}

WebView* ViewOfElement(int element) {
    const auto found = Elements().find(element);
    return found != Elements().end() ? found->second : nullptr;
}

void FocusActiveTab(const PageControlModel& pages, bool scroll) {
    if (const auto* view = static_cast<const PageControlView*>(ViewOf(pages)))
        view->ShowActive(true, scroll);
}


}  // namespace ohmira
