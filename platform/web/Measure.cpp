// The texts of a form as the page draws them, for the shared fitting rule (TextFit.h), measured in
// the DOM in the user's settings (font size, minimum size, text zoom, spacing), where the page
// does not draw in the layout's own metrics. A form that does not fit flows into the page's one
// column rather than being scaled: the page's own layout holds any text there.

#include "platform/Icons.h"
#include "platform/Toolkit.h"
#include "platform/Unicode.h"
#include "platform/web/View.h"

namespace ohmira {

namespace {

Extent Inside(dom::InsideKind kind, const std::string& texts, const TFont& font, Extent glyph = {}) {
    Extent size;
    dom::MeasureInside(kind, texts, font.pixelHeight, LineHeight(font.pixelHeight), glyph.width,
                       glyph.height, size.width, size.height);
    return size;
}

}  // namespace

bool DrawsInLayoutMetrics() { return dom::OwnMetrics(); }

bool ScalesToFit() { return false; }

int MeasureDpi(const FormModel&) { return 96; }

Extent MeasureRoom(const FormModel&, int) { return {}; }

Extent MeasureLine(const LabelModel& label, int) {
    const TFont& font = label.Font();
    Extent size;
    dom::MeasureLine(label.Caption(), font.pixelHeight, LineHeight(font.pixelHeight), font.bold,
                     size.width, size.height);
    return size;
}

int MeasureParagraph(const LabelModel& label, int width, int) {
    const TFont& font = label.Font();
    return dom::MeasureParagraph(label.Caption(), font.pixelHeight, LineHeight(font.pixelHeight),
                                 width);
}

// The layout's own font is not at hand where the user's settings apply to every text of the
// page: nothing is given for it, and a control must hold its text in its own place.
Extent MeasureInside(const ControlModel& control, int, bool inLayoutFonts) {
    if (inLayoutFonts) return {};
    switch (control.kind) {
        case ControlKind::Edit:
            return {0, Inside(dom::kField, "", control.Font()).height};
        case ControlKind::List: {
            const auto& list = static_cast<const ListModel&>(control);
            std::string joined = Utf16To8(list.Text());
            for (const std::u16string& item : list.Items()) joined += '\n' + Utf16To8(item);
            return Inside(dom::kList, joined, control.Font());
        }
        case ControlKind::Button: {
            const auto& button = static_cast<const ButtonModel&>(control);
            return Inside(dom::kButtonKind, button.Caption(), control.Font(),
                          PngSize(button.Glyph()).value_or(Extent{}));
        }
        case ControlKind::PageControl: {
            const auto& pages = static_cast<const PageControlModel&>(control);
            std::string joined;
            for (const PageModel* page : pages.Pages())
                joined += (joined.empty() ? "" : "\n") + page->caption;
            return {Inside(dom::kTabs, joined, control.Font()).width, 0};
        }
        default:
            return {};
    }
}

Extent MeasureChrome(const PageControlModel& pages, int) {
    // The strip of tabs and the panel's frame of a pixel around it.
    std::string first = pages.Pages().empty() ? std::string("X") : pages.Pages().front()->caption;
    return {2, Inside(dom::kTabs, first, pages.Font()).height + 2};
}

}  // namespace ohmira
