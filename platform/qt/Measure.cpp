// The texts of a form as Qt will draw them, for the shared fitting rule (TextFit.h): in the fonts
// the widgets take (the application's, which a platform theme such as qt6ct may set, and the
// controls' own sizes of it) and with the style's own parts (frames, buttons, tabs). Nothing
// here needs a widget: the rule measures pages that have none yet.

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <climits>

#include "platform/Icons.h"
#include "platform/Toolkit.h"
#include "platform/Unicode.h"
#include "platform/qt/View.h"

namespace ohmira {

namespace {

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont AppFont() { return QApplication::font(); }

bool AppFontIsTheLayouts() {
    const QFont font = AppFont();
    return font.family() == QLatin1String(kLayoutFontName) &&
           QFontInfo(font).pixelSize() == kLayoutFontPixels;
}

}  // namespace

QFont QtFont(const TFont& font) {
    QFont qfont;
    if (AppFontIsTheLayouts()) {
        qfont = QFont(QString::fromStdString(font.name));
        qfont.setPixelSize(font.pixelHeight);
    } else {
        // A theme's font replaces the layout's: its family, and its size for the layout's 11 px,
        // the others in proportion.
        const QFont app = AppFont();
        qfont = QFont(app.family());
        const int basePixels = QFontInfo(app).pixelSize();
        qfont.setPixelSize(std::max(1, (font.pixelHeight * basePixels + kLayoutFontPixels / 2) /
                                           kLayoutFontPixels));
    }
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    return qfont;
}

QFont FontOf(const ControlModel& control) {
    return control.Told(Property::Font) ? QtFont(control.Font()) : AppFont();
}

namespace {

// The layout's own font for the control, whatever a theme gives.
QFont LayoutFontOf(const ControlModel& control) {
    const TFont font = control.Told(Property::Font) ? control.Font() : TFont{};
    QFont qfont(QString::fromStdString(font.name));
    qfont.setPixelSize(font.pixelHeight);
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    return qfont;
}

}  // namespace

bool DrawsInLayoutMetrics() { return false; }

bool ScalesToFit() { return true; }

int MeasureDpi(const FormModel&) { return 96; }

Extent MeasureLine(const LabelModel& label, int) {
    const QFontMetrics metrics(FontOf(label));
    const QRect text = metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop,
                                            ToQt(label.Caption()));
    return {text.width(), std::max(text.height(), metrics.height())};
}

int MeasureParagraph(const LabelModel& label, int width, int) {
    const QFontMetrics metrics(FontOf(label));
    return metrics
        .boundingRect(QRect(0, 0, width, INT_MAX / 4), Qt::AlignLeft | Qt::TextWordWrap,
                      ToQt(label.Caption()))
        .height();
}

Extent MeasureInside(const ControlModel& control, int, bool inLayoutFonts) {
    QStyle* style = QApplication::style();
    const QFontMetrics metrics(inLayoutFonts ? LayoutFontOf(control) : FontOf(control));
    switch (control.kind) {
        case ControlKind::Edit: {
            // As QLineEdit sizes its line: the text's height, a pixel above and below, the frame.
            QStyleOptionFrame option;
            option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
            const QSize size = style->sizeFromContents(
                QStyle::CT_LineEdit, &option, QSize(0, metrics.height() + 2), nullptr);
            return {0, size.height()};
        }
        case ControlKind::List: {
            const auto& list = static_cast<const ListModel&>(control);
            int widest = 0;
            for (const std::u16string& item : list.Items())
                widest = std::max(widest, metrics.horizontalAdvance(
                                              QString::fromUtf16(item.data(), item.size())));
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf16(
                                          list.Text().data(), list.Text().size())));
            QStyleOptionComboBox option;
            option.editable = list.Typed();
            option.frame = true;
            const QSize size = style->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                       QSize(widest, metrics.height()), nullptr);
            return {size.width(), size.height()};
        }
        case ControlKind::Button: {
            const auto& button = static_cast<const ButtonModel&>(control);
            QStyleOptionButton option;
            const QSize text = metrics.size(Qt::TextShowMnemonic, ToQt(button.Caption()));
            const std::optional<Extent> glyph = PngSize(button.Glyph());
            const int glyphWidth = glyph ? glyph->width + 4 : 0;
            const QSize contents(text.width() + glyphWidth,
                                 std::max(text.height(), glyph ? glyph->height : 0));
            const QSize size =
                style->sizeFromContents(QStyle::CT_PushButton, &option, contents, nullptr);
            return {size.width(), size.height()};
        }
        case ControlKind::PageControl: {
            // The tabs side by side, as QTabBar sizes each.
            const auto& pages = static_cast<const PageControlModel&>(control);
            int width = 0;
            for (const PageModel* page : pages.Pages()) {
                QStyleOptionTab option;
                option.text = ToQt(page->caption);
                const QSize text(metrics.horizontalAdvance(option.text) +
                                     style->pixelMetric(QStyle::PM_TabBarTabHSpace),
                                 metrics.height() + style->pixelMetric(QStyle::PM_TabBarTabVSpace));
                width += style->sizeFromContents(QStyle::CT_TabBarTab, &option, text, nullptr)
                             .width();
            }
            return {width, 0};
        }
        default:
            return {};
    }
}

Extent MeasureRoom(const FormModel&, int) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    // The frame is the window manager's, unknown before the window is up: a title bar's worth.
    const QRect area = screen->availableGeometry();
    return {area.width() - 16, area.height() - 48};
}

Extent MeasureChrome(const PageControlModel& pages, int) {
    QStyle* style = QApplication::style();
    const QFontMetrics metrics(FontOf(pages));
    int tab = 0;
    for (const PageModel* page : pages.Pages()) {
        QStyleOptionTab option;
        option.text = ToQt(page->caption);
        const QSize text(metrics.horizontalAdvance(option.text),
                         metrics.height() + style->pixelMetric(QStyle::PM_TabBarTabVSpace));
        tab = std::max(tab,
                       style->sizeFromContents(QStyle::CT_TabBarTab, &option, text, nullptr)
                           .height());
    }
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {2 * frame, tab + 2 * frame};
}

}  // namespace ohmira
