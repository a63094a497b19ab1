#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>

#include <cstdio>
#include <memory>

#include "platform/Application.h"
#include "platform/Toolkit.h"
#include "platform/BoxLayout.h"
#include "platform/qt/Seam.h"
#include "platform/qt/View.h"

namespace ohmira {

namespace {

// Counted in UTF-16 units: a run of 130 without a space gets a break chance after the 60th and the
// 120th, the two extra places Breakable reserves (130 / 60 = 2).
constexpr int kUnbrokenRun = 60;

// Qt wraps only between words; a long unbroken run gets invisible break chances so that the box
// stays on the screen.
QString Breakable(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kUnbrokenRun);
    int run = 0;
    for (QChar c : text) {
        out += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run >= kUnbrokenRun) {
            out += QChar(0x200B);
            run = 0;
        }
    }
    return out;
}

QRect ToQRect(const Box& box) { return {box.left, box.top, box.width, box.height}; }

// On Wayland Qt draws the title bar itself (its bradient decoration, which GNOME and Weston
// clients get): the caption is centred, bold, between room for the three buttons at the right
// (3 x 18 px, 5 px apart, 8 px from the edge) and as much at the left. Elsewhere the system
// draws it, at its own width.
int OwnTitleBarWidth(const QString& title, QFont font) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return 0;
    constexpr int kButtons = 3 * 18 + 3 * 5 + 8;
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * kButtons + 8;
}

class BoxDialog : public QDialog {
public:
    // A box opened over a window is that window's: the compositor places it there (a Wayland
    // client cannot place its own windows), and it comes and goes with it.
    BoxDialog(DialogKind kind, const QString& text, QWidget* owner)
        : QDialog(owner), text_(text) {
        const TApplication* application = Application();
        setWindowTitle(application != nullptr ? QString::fromStdString(application->Title())
                                              : QString());
        setObjectName(kind == DialogKind::Error ? "ErrorBox" : "MessageBox");
        setModal(true);
        // Named by its caption and described by its message; modal, which Qt 6.4 does not say.
        MarkAccessible(this, "box");
        setAccessibleName(windowTitle());
        setAccessibleDescription(text);
        if (kind == DialogKind::Error) icon_ = new QLabel(this);
        label_ = new QLabel(this);
        label_->setTextFormat(Qt::PlainText);
        ok_ = new QPushButton(QStringLiteral("OK"), this);
        ok_->setDefault(true);
        ok_->setAutoDefault(true);
        connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
        // The text is copied whole with Ctrl+C; a selectable label would lay it out as a document,
        // which costs the first box a visible part of the start-up.
        auto* copy = new QShortcut(QKeySequence::Copy, this);
        connect(copy, &QShortcut::activated, this,
                [text] { QGuiApplication::clipboard()->setText(text); });
        LayOut();
        ok_->setFocus();
    }

    seam::BoxParts Parts() { return {this, text_, icon_, ok_, {ok_}}; }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        CentreOnScreen(this);  // again, now with the frame
    }
    // A platform theme gives its font once the box is up (the disclaimer comes before the loop's
    // first turn): the box is laid out again in it.
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            LayOut();
            if (isVisible()) CentreOnScreen(this);
        }
    }

private:
    void LayOut() {
        BoxMeasures measures;
        if (icon_ != nullptr) {
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon_->setPixmap(style()
                                 ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                                 .pixmap(size, size));
            measures.icon = {size, size};
        }
        label_->setWordWrap(false);
        label_->setText(text_);
        const QSize oneLine = label_->sizeHint();
        measures.textOnOneLine = {oneLine.width(), oneLine.height()};
        measures.wrappedHeight = [this](int width) {
            label_->setWordWrap(true);
            label_->setText(Breakable(text_));
            return label_->heightForWidth(width);
        };
        const QSize button = ok_->sizeHint();
        measures.button = {button.width(), button.height()};
        measures.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QScreen* screen = QGuiApplication::primaryScreen();
        measures.screenHeight = screen != nullptr ? screen->availableGeometry().height() : 600;
        measures.titleBar = OwnTitleBarWidth(windowTitle(), font());

        const BoxGeometry geometry = LayOutBox(measures);
        if (icon_ != nullptr) icon_->setGeometry(ToQRect(geometry.icon));
        if (geometry.scrolls) {
            // Only a text taller than the screen allows needs the scroll bar.
            if (scroll_ == nullptr) {
                scroll_ = new QScrollArea(this);
                scroll_->setFrameShape(QFrame::NoFrame);
                scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                scroll_->setBackgroundRole(QPalette::Window);
                scroll_->setWidget(label_);
            }
            label_->setFixedSize(geometry.text.width - measures.scrollBarWidth,
                                 geometry.textHeight);
            scroll_->setGeometry(ToQRect(geometry.text));
        } else {
            if (scroll_ != nullptr) {
                scroll_->takeWidget();
                label_->setParent(this);
                label_->show();
                delete scroll_;
                scroll_ = nullptr;
            }
            label_->setMinimumSize(0, 0);
            label_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            label_->setGeometry(ToQRect(geometry.text));
        }
        ok_->setGeometry(ToQRect(geometry.ok));
        setFixedSize(geometry.client.width, geometry.client.height);
        CentreOnScreen(this);
    }

    QString text_;
    QLabel* icon_ = nullptr;
    QLabel* label_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPushButton* ok_ = nullptr;
};

class QtBoxOwner : public BoxOwner {
public:
    QtBoxOwner(QWidget* window, QWidget* focus) : window_(window), focus_(focus) {}

    bool Shown() const override { return window_ != nullptr && window_->isVisible(); }
    QWidget* Window() const { return window_; }
    void Activate() override { window_->activateWindow(); }
    bool SavedFocusUsable() const override {
        return focus_ != nullptr && focus_->window() == window_ && focus_->isVisible() &&
               focus_->isEnabled();
    }
    void FocusSaved() override { focus_->setFocus(Qt::ActiveWindowFocusReason); }
    void FocusFirstTabStop() override {
        // Qt gives an activated window back the focus it last had; only a window that had none
        // takes its first tab stop.
        if (window_->focusWidget() != nullptr) return;
        for (QWidget* next = window_->nextInFocusChain(); next != nullptr && next != window_;
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isVisible() &&
                next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

}  // namespace

seam::BoxParts seam::ShownBox() {
    auto* box = dynamic_cast<BoxDialog*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box->Parts() : BoxParts{};
}

std::unique_ptr<BoxOwner> BoxOwnerNow() {
    if (QApplication::instance() == nullptr || QApplication::activeWindow() == nullptr)
        return nullptr;
    return std::make_unique<QtBoxOwner>(QApplication::activeWindow(), QApplication::focusWidget());
}

void RunBoxOnScreen(DialogKind kind, const std::string& text, BoxOwner* owner) {
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    auto* shown = dynamic_cast<QtBoxOwner*>(owner);
    // Its owner deletes it if the owner goes first.
    QPointer<BoxDialog> dialog = new BoxDialog(
        kind, QString::fromStdString(text),
        shown != nullptr && shown->Shown() ? shown->Window() : nullptr);
    dialog->exec();
    delete dialog.data();
}

}  // namespace ohmira
