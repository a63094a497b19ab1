// The test driver over the Qt backend: QTest's key and mouse events on the offscreen platform,
// and on X11 (xcb) the real keys of the X server, through xdotool.

#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/NumberText.h"
#include "driver/Driver.h"
#include "driver/DriverBackend.h"
#include "platform/qt/Seam.h"

namespace ohmira::test {

namespace {

using seam::LineOf;
using seam::WidgetOf;

// Reaches the widget behind a form control through the seam, reads its state straight from that
// widget, and turns a test's user actions into input. Keys take one of two ways: on xcb they go
// out through xdotool to the window the X server has focused, elsewhere QTest sends them to the
// focus widget, so Focus or a click comes before Type and Press. Mouse input goes through QTest on
// both. The regional setting is the environment's LC_ALL, whose first value is kept from the first
// write until it is put back. The box functions ask the seam again at each call and keep nothing
// between calls.
template <typename Widget>
Widget* As(const TControl& control) {
    auto* widget = qobject_cast<Widget*>(WidgetOf(control));
    // A widget of another class gives a null cast. The failure names the control but does not stop
    // the test, and the null still goes back to the caller.
    if (widget == nullptr) ADD_FAILURE_AT(__FILE__, __LINE__) << control.Name();
    return widget;
}

// The platform name is known only once the application object exists, so this is for code that
// runs after main has made it.
bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The X server's own key events, to the window that has its focus.
void XKeys(const QStringList& keys, bool type = false) {
    // "type" takes literal text, while "key" takes key names such as ctrl+v. The options stand
    // before the keys, and a delay of 0 drops the pause between strokes.
    QStringList arguments{type ? QStringLiteral("type") : QStringLiteral("key"),
                          QStringLiteral("--delay"), QStringLiteral("0")};
    arguments << keys;
    // execute() waits for xdotool to end and also gives a nonzero result when it cannot be
    // started. The strokes still come back over the X connection, so a test sees their effect only
    // after the event loop has run.
    if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
        ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString();
}

QWidget* KeyTarget() {
    // Without a focus widget the key goes to the active window. The result is null when the
    // program has neither.
    QWidget* target = QApplication::focusWidget();
    return target != nullptr ? target : QApplication::activeWindow();
}

std::string savedLocale;
// Tells an LC_ALL that was not set from one that was, because putting it back means removing the
// variable in the first case and writing it in the second.
bool hadLocale = false;
bool localeSaved = false;

}  // namespace

// The last argument 0 keeps a value the caller has already set. Qt reads the variable while the
// application object is built, so this has to come before it.
void PrepareEnvironment() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }

std::string Backend() { return "qt"; }

std::string Platform() { return QGuiApplication::platformName().toStdString(); }

void ProcessEvents() { QApplication::processEvents(); }

bool WaitFor(const std::function<bool()>& state, int milliseconds) {
    // Qt tests the state first and runs events between the tests, so a state that already holds
    // costs no wait.
    return QTest::qWaitFor(state, milliseconds);
}

void Every(int milliseconds, std::function<bool()> tick) {
    // The timer has no parent and owns itself: it lives until a tick returns false, and its
    // connection holds the copy of the tick that long.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, tick] {
        if (tick()) return;
        timer->stop();
        // The timer cannot be deleted inside its own signal, so the deletion waits for the event
        // loop. Stopping it first keeps another tick from coming in between.
        timer->deleteLater();
    });
    timer->start(milliseconds);
}

bool IsActive(const TForm& form) { return QApplication::activeWindow() == WidgetOf(form); }

bool WaitForActive(const TForm& form) { return QTest::qWaitForWindowActive(WidgetOf(form)); }

bool AnyFormVisible() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A dialog or a top-level widget without an object name does not count, so an open message
        // box alone does not make a form visible.
        if (qobject_cast<QDialog*>(widget) == nullptr && widget->isWindow() &&
            widget->isVisible() && !widget->objectName().isEmpty())
            return true;
    }
    return false;
}

// Widget geometry is in Qt's device-independent pixels, so a length of the layout needs no factor
// here. DeviceScale gives the ratio to the screen's pixels.
int Scaled(int length) { return length; }

Rect Scaled(const Rect& place) { return place; }

Rect Place(const TControl& control) {
    // geometry() is relative to the parent widget, which makes this the place within the page or
    // form and not on the screen.
    const QRect r = WidgetOf(control)->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

Size ClientSize(const TForm& form) {
    const QSize s = WidgetOf(form)->size();
    return {s.width(), s.height()};
}

void ResizeClient(TForm& form, int width, int height) {
    WidgetOf(form)->resize(width, height);
    // Lets the events that follow the resize run, so that a place read right after this call is
    // the new one.
    QApplication::processEvents();
}

std::string WindowTitle(const TForm& form) { return WidgetOf(form)->windowTitle().toStdString(); }

bool HasMinimizeAndMaximize(const TForm& form) {
    const Qt::WindowFlags flags = WidgetOf(form)->windowFlags();
    return (flags & Qt::WindowMinimizeButtonHint) && (flags & Qt::WindowMaximizeButtonHint);
}

std::vector<Size> WindowIconSizes(const TForm& form) {
    std::vector<Size> sizes;
    // A window with no icon of its own answers with the application's icon, so the sizes can come
    // from there.
    for (const QSize& size : WidgetOf(form)->windowIcon().availableSizes())
        sizes.push_back({size.width(), size.height()});
    return sizes;
}

std::string TabText(const TPageControl& pages, int index) {
    return As<QTabWidget>(pages)->tabText(index).toStdString();
}

FontLook Font(const TControl& control) {
    // Qt gives a pixel size of -1 for a font that was set in points, so the height means something
    // only for fonts set in pixels.
    const QFont font = WidgetOf(control)->font();
    return {font.pixelSize(), font.bold(), font.underline()};
}

std::uint32_t TextColour(const TLabel& label) {
    // rgb() carries the alpha in its top byte, and the mask drops it: 0xFF0066CC becomes 0x0066CC.
    return WidgetOf(label)->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFU;
}

std::uint32_t FaceColour(const TForm& form) {
    return WidgetOf(form)->palette().color(QPalette::Window).rgb() & 0xFFFFFFU;
}

Size TextSize(const TLabel& label) {
    const QSize size = As<QLabel>(label)->sizeHint();
    return {size.width(), size.height()};
}

int WrappedHeight(const TLabel& label) {
    auto* widget = As<QLabel>(label);
    return widget->heightForWidth(widget->width());
}

std::string ShownText(const TControl& control) {
    QWidget* widget = WidgetOf(control);
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    // For a typed list currentText() is the line's text, for a pick-only one the chosen entry, so
    // both kinds are answered here and the line inside a list needs no case of its own.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text().toStdString();
    return {};
}

std::string AccessibleName(const TControl& control) {
    return WidgetOf(control)->accessibleName().toStdString();
}

std::string AccessibleDescription(const TControl& control) {
    return WidgetOf(control)->accessibleDescription().toStdString();
}

std::string Announcement(const TForm& form) {
    // What the notification says, as the bridge reads it through its interface.
    auto* announcer = WidgetOf(form)->findChild<QWidget*>("ohmira-announcer");
    // Either step can come back null, without the announcer widget or without an interface for it,
    // and both read as nothing announced yet.
    QAccessibleInterface* spoken =
        announcer != nullptr ? QAccessible::queryAccessibleInterface(announcer) : nullptr;
    return spoken != nullptr ? spoken->text(QAccessible::Name).toStdString() : std::string();
}

bool LinksAreTabStops() { return false; }

bool IsEditable(const TComboBox& list) { return As<QComboBox>(list)->isEditable(); }

bool IsReadOnly(const TEdit& edit) { return As<QLineEdit>(edit)->isReadOnly(); }

bool TakesTabFocus(const TControl& control) {
    // The policies are bit sets, so the Tab bit is tested alone: StrongFocus contains it and
    // passes, ClickFocus does not.
    return (WidgetOf(control)->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool HasHandCursor(const TControl& control) {
    return WidgetOf(control)->cursor().shape() == Qt::PointingHandCursor;
}

Size GlyphSize(const TBitBtn& button) {
    auto* widget = As<QPushButton>(button);
    const QPixmap glyph = widget->icon().pixmap(widget->iconSize());
    return glyph.isNull() ? Size{} : Size{glyph.width(), glyph.height()};
}

bool Draws(const TControl& control) { return !WidgetOf(control)->grab().isNull(); }

Pixels DrawnPixels(const TControl& control) {
    const QImage image =
        WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB888);
    Pixels pixels{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        // Qt pads each row to a multiple of four bytes, so the image cannot be copied in one
        // piece: a row 5 pixels wide has 15 bytes of colour in a line of 16.
        pixels.rgb.insert(pixels.rgb.end(), row, row + image.width() * 3);
    }
    return pixels;
}

double DeviceScale(const TControl& control) { return WidgetOf(control)->devicePixelRatioF(); }

namespace {
Pixels Rgba(QImage image) {
    // This format keeps the colours apart from the alpha, so a premultiplied pixmap and a decoded
    // PNG become comparable byte for byte. Four bytes a pixel leave no padding at the end of a
    // row.
    image = image.convertToFormat(QImage::Format_RGBA8888);
    Pixels pixels{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        pixels.rgb.insert(pixels.rgb.end(), row, row + image.width() * 4);
    }
    return pixels;
}
}  // namespace

Pixels GlyphPixels(const TBitBtn& button) {
    auto* widget = As<QPushButton>(button);
    // Passing the ratio asks for the picture in the screen's pixels: a 16 x 16 icon at a ratio of
    // 2 may come back as 32 x 32.
    return Rgba(widget->icon()
                    .pixmap(widget->iconSize(), widget->devicePixelRatioF())
                    .toImage());
}

Pixels PngPixels(const TPngImage& png) {
    QImage image;
    // Data that cannot be decoded leaves the image null, and the result is then 0 x 0 with no
    // bytes.
    image.loadFromData(png.data, static_cast<int>(png.size), "PNG");
    return Rgba(image);
}

void Focus(TControl& control) {
    QWidget* widget = WidgetOf(control);
    widget->setFocus(Qt::MouseFocusReason);
    // setFocus() reports nothing, and in a window that is not active Qt holds the focus back until
    // it is, so the control itself is asked.
    if (!control.Focused()) ADD_FAILURE() << control.Name() << " did not take the focus";
}

void Type(std::string_view text) {
    const QString characters = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (OnX11()) {
        XKeys({characters}, true);
        return;
    }
    for (const QChar c : characters) {
        // The target is looked up for each character, because the one before may have moved the
        // focus.
        QWidget* target = KeyTarget();
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(target, static_cast<char>(c.unicode()));
        } else {
            // QTest::keyClick takes ASCII only.
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), {});
        }
    }
}

void Press(Key key) {
    struct Stroke {
        Qt::Key qt;
        Qt::KeyboardModifiers modifiers;
        const char* x;
    };
    const Stroke stroke = [key]() -> Stroke {
        switch (key) {
            case Key::Backspace:
                return {Qt::Key_Backspace, {}, "BackSpace"};
            case Key::Delete:
                return {Qt::Key_Delete, {}, "Delete"};
            case Key::Return:
                return {Qt::Key_Return, {}, "Return"};
            case Key::Escape:
                return {Qt::Key_Escape, {}, "Escape"};
            case Key::Tab:
                return {Qt::Key_Tab, {}, "Tab"};
            case Key::BackTab:
                // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
                // xdotool wants the plain key and its modifier. Ctrl+Shift+Tab below follows the
                // same rule.
                return {Qt::Key_Backtab, Qt::ShiftModifier, "shift+Tab"};
            case Key::Up:
                return {Qt::Key_Up, {}, "Up"};
            case Key::Down:
                return {Qt::Key_Down, {}, "Down"};
            case Key::CtrlTab:
                return {Qt::Key_Tab, Qt::ControlModifier, "ctrl+Tab"};
            case Key::CtrlShiftTab:
                return {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "ctrl+shift+Tab"};
            case Key::Paste:
                return {Qt::Key_V, Qt::ControlModifier, "ctrl+v"};
            case Key::Copy:
                return {Qt::Key_C, Qt::ControlModifier, "ctrl+c"};
        }
        // The switch covers each value of Key, so this is reached only with a number outside the
        // enum.
        return {Qt::Key_unknown, {}, ""};
    }();
    if (OnX11()) {
        XKeys({QString::fromLatin1(stroke.x)});
        return;
    }
    QTest::keyClick(KeyTarget(), stroke.qt, stroke.modifiers);
}

void SelectAll(TControl& control) { LineOf(control)->selectAll(); }

void SetCursorPosition(TControl& control, int position) {
    LineOf(control)->setCursorPosition(position);
}

int CursorPosition(const TControl& control) { return LineOf(control)->cursorPosition(); }

// A QString counts UTF-16 units, so a character outside the basic plane counts as two.
int TextLength(const TControl& control) { return static_cast<int>(LineOf(control)->text().size()); }

void SetClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

bool ReportsPickOfTheChosenEntry() { return true; }

void PickWithMouse(TComboBox& list, int row) {
    auto* combo = As<QComboBox>(list);
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The drop-down is a window of its own, and the click has to wait until that window is on the
    // screen.
    if (!QTest::qWaitForWindowExposed(view->window())) ADD_FAILURE() << "no drop-down";
    // An entry wider than the drop-down runs past its edge: click on the part that shows.
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolling comes before visualRect(), whose answer depends on the scroll position.
    view->scrollTo(index);
    // With an entry 300 wide in a viewport 120 wide, the click lands at x 59 and not at 149, which
    // would be outside.
    const QRect item = view->visualRect(index).intersected(view->viewport()->rect());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    // Waiting for the list to close keeps the test's next input from reaching the drop-down.
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }))
        ADD_FAILURE() << "the drop-down stayed open";
}

void Click(TControl& control) {
    QWidget* widget = WidgetOf(control);
    // Close to the left edge at half height, so (5, 12) in a control 24 high. QTest would
    // otherwise aim at the centre, which in a wide control can lie beyond its content.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
}

void Hover(TControl& control, bool inside) {
    QWidget* widget = WidgetOf(control);
    if (inside) {
        // The event is made by hand with its local, window and global positions, so the real
        // pointer need not move. sendEvent() delivers it before returning, which lets it live on
        // the stack.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

bool WriteRegionalDecimalMark(char mark) {
    // Only the first write keeps the old value: after a comma and then a point, putting back still
    // returns to what was there before both.
    if (!localeSaved) {
        const char* value = std::getenv("LC_ALL");
        hadLocale = value != nullptr;
        // The value is copied because the setenv() below may invalidate the pointer that getenv()
        // gave.
        savedLocale = value != nullptr ? value : "";
        localeSaved = true;
    }
    // True says only that the variable was written. Whether the machine has that locale shows when
    // SetRegionalDecimalMark compares the mark afterwards.
    return setenv("LC_ALL", mark == ',' ? "cs_CZ.UTF-8" : "C", 1) == 0;
}

bool PutBackRegionalSettings() {
    // A second call finds nothing kept and returns false, so RestoreRegionalSettings announces
    // nothing.
    if (!localeSaved) return false;
    if (hadLocale) {
        setenv("LC_ALL", savedLocale.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    localeSaved = false;
    return true;
}

void AnnounceRegionalChange() {
    // Nothing on Debian announces a change; Qt's locale event is the program's hook for one.
    QEvent change(QEvent::LocaleChange);
    // sendEvent() returns after the application object has handled the event, so
    // SetRegionalDecimalMark can compare the mark straight after.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

std::optional<BoxLook> ShownBox() {
    const auto box = seam::ShownBox();
    if (!box.window) return {};
    BoxLook look;
    look.title = box.window->windowTitle().toStdString();
    look.text = box.text.toStdString();
    look.hasIcon = box.icon != nullptr && !box.icon->pixmap().isNull();
    for (const QPushButton* button : box.buttons)
        look.buttons.push_back(button->text().toStdString());
    look.okIsDefault = box.ok->isDefault();
    look.okVisible = box.ok->isVisible();
    const QScreen* screen = box.window->screen();
    // The frame geometry includes the title bar, and the available geometry leaves out panels and
    // task bars, so a box partly under a panel does not count as on the screen.
    look.onScreen =
        screen != nullptr && screen->availableGeometry().contains(box.window->frameGeometry());
    look.active = QApplication::activeWindow() == box.window;
    for (const QLabel* label : box.window->findChildren<QLabel*>()) {
        if (label == box.icon) continue;
        // A scroll area holds its content in a viewport widget, so a scrolled label has the area
        // as its grandparent.
        const bool scrolls = qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget());
        const QSize wanted = label->sizeHint();
        // A wrapped label is measured by the height it needs at its present width: one that needs
        // 60 in a height of 48 is cut off. An unwrapped one has to fit both ways.
        look.textWhole = scrolls || (label->wordWrap()
                                         ? label->heightForWidth(label->width()) <= label->height()
                                         : wanted.width() <= label->width() &&
                                               wanted.height() <= label->height());
    }
    return look;
}

void CloseBox() {
    // The box is closed by a mouse click on its button, so the program's own way of closing it
    // runs. Without a box nothing happens.
    if (const seam::BoxParts box = seam::ShownBox(); box.ok != nullptr)
        QTest::mouseClick(box.ok, Qt::LeftButton);
}

}  // namespace ohmira::test
