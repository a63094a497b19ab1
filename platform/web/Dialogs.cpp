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
#include "platform/web/PageBox.h"
#include "platform/web/Seam.h"
#include "platform/web/View.h"

namespace ohmira {

namespace {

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

// While a box comes before a form's first showing (the disclaimer), the pictures that the form
// will show first come in the background.
void PrefetchFirstPictures() {
    for (const FormModel* form : Forms()) {
        if (form->Made()) continue;
        for (const ImageModel* image : FirstPictures(*form)) {
            const std::optional<Extent> drawn = image->Drawn();
            if (image->Picture().file != nullptr && drawn)
                dom::Prefetch(image->Picture(), drawn->width);
        }
    }
}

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
    const TApplication* application = Application();
    const std::string title = application != nullptr ? application->Title() : std::string();
    // Answered in the page before the program ran: the program goes on at once, once its second
    // part is in (the wait waits for it).
    if (!error && dom::TakeAnsweredPageBox(title, text)) {
        PrefetchFirstPictures();
        WaitAndPump(0);
        return;
    }
    // The page's own box (the disclaimer before the program ran) is laid out in the widths it was
    // built with, so that the program's is the page's.
    int widest = error ? -1 : dom::PageBoxWidestLine(title, text);
    if (widest < 0) widest = dom::TextWidth(text, font.pixelHeight, false);
    const int viewportHeight = dom::ViewportHeight();
    const BoxGeometry g = LayOutBox(WebBoxMeasures(
        text, error, widest, viewportHeight,
        [&text, &font](int width) { return dom::WrappedHeight(text, font.pixelHeight, width); }));
    const Box place = CentreIn({0, 0, dom::ViewportWidth(), viewportHeight},
                               {g.client.width, g.client.height + kWebBoxTitleHeight});
    const int box = dom::OpenBox(
        error, title, text, BoxTextLanguage(kind), std::max(0, place.left), std::max(0, place.top),
        g.client.width, g.client.height, g.icon.left, g.icon.top, g.icon.width, g.text.left,
        g.text.top, g.text.width, g.text.height, g.scrolls, g.ok.left, g.ok.top, g.ok.width,
        g.ok.height, !DrawsInLayoutMetrics(), BoxLayoutKey(g));
    PrefetchFirstPictures();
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
