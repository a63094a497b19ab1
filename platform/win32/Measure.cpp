// The texts of a form as the Win32 controls will draw them, for the shared fitting rule
// (TextFit.h): in the layout's fonts at the user's text size, with the controls' own parts (an
// edit's edges, a list's button, a tab's padding). Measured on the screen's DC: the rule measures
// pages that have no windows yet.

#include <algorithm>

#include "platform/Icons.h"
#include "platform/Toolkit.h"
#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

namespace {

HFONT MeasuredFont(const ControlModel& control, int dpi, bool inLayoutFonts) {
    // The user's text size, whole: a form bounded by its screen is measured as the user asked.
    const TFont& font = control.Font();
    const int height = inLayoutFonts ? MulDiv((font.pixelHeight * 72 + 48) / 96, dpi, 72)
                                     : FontHeight(font, dpi, kDesignedScale);
    return FontOfHeight(font, height);
}

int CellHeight(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return static_cast<int>(metrics.tmHeight);
}

int WidthOf(HFONT font, const std::u16string& text) {
    return static_cast<int>(TextSize(nullptr, font, FromUtf16(text)).cx);
}

}  // namespace

bool DrawsInLayoutMetrics() { return TextScalePercent() == 100; }

bool ScalesToFit() { return true; }

int MeasureDpi(const FormModel& form) {
    if (const auto* view = static_cast<const FormView*>(ViewOf(form))) return view->dpi;
    const int dpi = static_cast<int>(GetDpiForSystem());
    return dpi > 0 ? dpi : 96;
}

Extent MeasureLine(const LabelModel& label, int dpi) {
    const SIZE text =
        TextSize(nullptr, MeasuredFont(label, dpi, false), Wide(label.Caption()));
    return {static_cast<int>(text.cx), static_cast<int>(text.cy)};
}

int MeasureParagraph(const LabelModel& label, int width, int dpi) {
    return WrappedTextHeight(nullptr, MeasuredFont(label, dpi, false), Wide(label.Caption()),
                             width);
}

Extent MeasureInside(const ControlModel& control, int dpi, bool inLayoutFonts) {
    HFONT font = MeasuredFont(control, dpi, inLayoutFonts);
    const int cell = CellHeight(font);
    switch (control.kind) {
        case ControlKind::Edit:
            // The text's cell, the edges of the client edge and a pixel of margin each side.
            return {0, cell + 2 * GetSystemMetricsForDpi(SM_CYEDGE, static_cast<UINT>(dpi)) +
                           Scaled(2, dpi)};
        case ControlKind::List: {
            const auto& list = static_cast<const ListModel&>(control);
            int widest = WidthOf(font, list.Text());
            for (const std::u16string& item : list.Items())
                widest = std::max(widest, WidthOf(font, item));
            return {widest + GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi)) +
                        Scaled(8, dpi),
                    cell + Scaled(6, dpi)};
        }
        case ControlKind::Button: {
            const auto& button = static_cast<const ButtonModel&>(control);
            const SIZE text = TextSize(nullptr, font, Wide(button.Caption()));
            const std::optional<Extent> glyph = PngSize(button.Glyph());
            const int glyphWidth = glyph ? Scaled(glyph->width + 4, dpi) : 0;
            const int glyphHeight = glyph ? Scaled(glyph->height, dpi) : 0;
            return {static_cast<int>(text.cx) + glyphWidth + Scaled(16, dpi),
                    std::max(static_cast<int>(text.cy), glyphHeight) + Scaled(6, dpi)};
        }
        case ControlKind::PageControl: {
            const auto& pages = static_cast<const PageControlModel&>(control);
            int width = 0;
            for (const PageModel* page : pages.Pages())
                width += static_cast<int>(TextSize(nullptr, font, Wide(page->caption)).cx) +
                         Scaled(12, dpi);
            return {width, 0};
        }
        default:
            return {};
    }
}

Extent MeasureChrome(const PageControlModel& pages, int dpi) {
    // The tab strip is its text's cell and the tabs' padding high; the pages' frame is two
    // pixels each side.
    const int cell = CellHeight(MeasuredFont(pages, dpi, false));
    return {Scaled(4, dpi), cell + Scaled(7, dpi) + Scaled(4, dpi)};
}

Extent MeasureRoom(const FormModel& form, int dpi) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    HWND window = WindowOf(form);
    GetMonitorInfoW(window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                      : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, static_cast<UINT>(dpi));
    const RECT work = monitor.rcWork;
    return {(work.right - work.left) - (frame.right - frame.left),
            (work.bottom - work.top) - (frame.bottom - frame.top)};
}

}  // namespace ohmira
