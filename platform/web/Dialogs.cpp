// The message box and the error box: a modal <dialog> of the layer's, laid out by the shared
// box rule. The handler that shows one goes on only once it is closed: its loop waits here,
// handing the browser its turn, while the page under it takes no input.

#include <algorithm>
#include <memory>

#include "platform/Application.h"
#include "platform/Toolkit.h"
#include "platform/BoxLayout.h"
#include "platform/Icons.h"
#include "platform/Spoken.h"
#include "platform/web/Seam.h"
#include "platform/web/View.h"

namespace ohmira {

namespace {

constexpr int kTitleHeight = 20;  // the box's own title line
constexpr int kIconSize = 32;

struct ShownBoxState {
    int element = 0;
    std::string text;
    bool error = false;
};
ShownBoxState shown;

class WebBoxOwner : public BoxOwner {
public:
    WebBoxOwner(const FormModel& form, int focus) : form_(form), focus_(focus) {}

    bool Shown() const override { return form_.Visible(); }
    void Activate() override {}
    bool SavedFocusUsable() const override {
        return focus_ != 0 && ViewOfElement(focus_) != nullptr && dom::Visible(focus_);
    }
    void FocusSaved() override { dom::Focus(focus_); }
    void FocusFirstTabStop() override {
        for (const ControlModel* control : form_.Controls()) {
            if (control->kind != ControlKind::PageControl) continue;
            FocusActiveTab(static_cast<const PageControlModel&>(*control));
            return;
        }
    }

private:
    const FormModel& form_;
    int focus_;
};

}  // namespace

std::unique_ptr<BoxOwner> BoxOwnerNow() {
    for (const FormModel* form : Forms()) {
        if (form->Visible() && form->Made())
            return std::make_unique<WebBoxOwner>(*form, dom::ActiveElement());
    }
    return nullptr;
}

void RunBoxOnScreen(DialogKind kind, const std::string& text, BoxOwner*) {
    const bool error = kind == DialogKind::Error;
    const TFont font;
    BoxMeasures measures;
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    measures.textOnOneLine = {dom::TextWidth(text, font.pixelHeight, false),
                              lines * LineHeight(font.pixelHeight)};
    measures.wrappedHeight = [&text, &font](int width) {
        return dom::WrappedHeight(text, font.pixelHeight, width);
    };
    if (error) measures.icon = {kIconSize, kIconSize};
    measures.button = kBoxButton;
    measures.scrollBarWidth = 17;
    measures.narrowest = kBoxNarrowest;
    const int viewportHeight = dom::ViewportHeight();
    measures.screenHeight = viewportHeight - kTitleHeight;
    const BoxGeometry g = LayOutBox(measures);
    const Box place = CentreIn({0, 0, dom::ViewportWidth(), viewportHeight},
                               {g.client.width, g.client.height + kTitleHeight});
    const TApplication* application = Application();
    const int box = dom::OpenBox(
        error, application != nullptr ? application->Title() : std::string(), text,
        BoxTextLanguage(kind), std::max(0, place.left), std::max(0, place.top), g.client.width, g.client.height,
        g.icon.left, g.icon.top, g.icon.width, g.text.left, g.text.top, g.text.width, g.text.height,
        g.scrolls, g.ok.left, g.ok.top, g.ok.width, g.ok.height, !DrawsInLayoutMetrics());
    // While a box comes before a form's first showing (the disclaimer), the pictures that the
    // form will show first come in the background.
    for (const FormModel* form : Forms()) {
        if (form->Made()) continue;
        for (const ImageModel* image : FirstPictures(*form)) {
            const std::optional<Extent> drawn = image->Drawn();
            if (image->Picture().file != nullptr && drawn)
                dom::Prefetch(image->Picture(), drawn->width);
        }
    }
    const ShownBoxState outer = shown;
    shown = {box, text, error};
    while (!BoxClosed(box)) WaitAndPump(-1);
    shown = outer;
    dom::CloseBox(box);
}

seam::BoxParts seam::ShownBox() {
    if (shown.element == 0) return {};
    return {shown.element, shown.text, shown.error};
}

}  // namespace ohmira
