#include <QApplication>
#include <QClipboard>
#include <QDialog>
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

class BoxDialog : public QDialog {
public:
    BoxDialog(DialogKind kind, const QString& text) : text_(text) {
        const TApplication* application = Application();
        setWindowTitle(application != nullptr ? QString::fromStdString(application->Title())
                                              : QString());
        setObjectName(kind == DialogKind::Error ? "ErrorBox" : "MessageBox");
        setModal(true);

        BoxMeasures measures;
        QLabel* icon = nullptr;
        if (kind == DialogKind::Error) {
            icon = new QLabel(this);
            icon_ = icon;
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()
                                ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                                .pixmap(size, size));
            measures.icon = {size, size};
        }

        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        const QSize oneLine = label->sizeHint();
        measures.textOnOneLine = {oneLine.width(), oneLine.height()};
        measures.wrappedHeight = [label, &text](int width) {
            label->setWordWrap(true);
            label->setText(Breakable(text));
            return label->heightForWidth(width);
        };

        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok_ = ok;
        ok->setDefault(true);
        ok->setAutoDefault(true);
        const QSize button = ok->sizeHint();
        measures.button = {button.width(), button.height()};
        measures.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QScreen* screen = QGuiApplication::primaryScreen();
        measures.screenHeight = screen != nullptr ? screen->availableGeometry().height() : 600;

        const BoxGeometry geometry = LayOutBox(measures);
        if (icon != nullptr) icon->setGeometry(ToQRect(geometry.icon));
        if (geometry.scrolls) {
            // Only a text taller than the screen allows needs the scroll bar.
            auto* scroll = new QScrollArea(this);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setBackgroundRole(QPalette::Window);
            label->setFixedSize(geometry.text.width - measures.scrollBarWidth, geometry.textHeight);
            scroll->setWidget(label);
            scroll->setGeometry(ToQRect(geometry.text));
        } else {
            label->setParent(this);
            label->setGeometry(ToQRect(geometry.text));
        }
        ok->setGeometry(ToQRect(geometry.ok));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        // The text is copied whole with Ctrl+C; a selectable label would lay it out as a document,
        // which costs the first box a visible part of the start-up.
        auto* copy = new QShortcut(QKeySequence::Copy, this);
        connect(copy, &QShortcut::activated, this,
                [text] { QGuiApplication::clipboard()->setText(text); });
        ok->setFocus();

        setFixedSize(geometry.client.width, geometry.client.height);
        CentreOnScreen(this);
    }

    seam::BoxParts Parts() { return {this, text_, icon_, ok_, {ok_}}; }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        CentreOnScreen(this);  // again, now with the frame
    }

private:
    QString text_;
    QLabel* icon_ = nullptr;
    QPushButton* ok_ = nullptr;
};

class QtBoxOwner : public BoxOwner {
public:
    QtBoxOwner(QWidget* window, QWidget* focus) : window_(window), focus_(focus) {}

    bool Shown() const override { return window_ != nullptr && window_->isVisible(); }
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

void RunBoxOnScreen(DialogKind kind, const std::string& text, BoxOwner*) {
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    BoxDialog dialog(kind, QString::fromStdString(text));
    dialog.exec();
}

}  // namespace ohmira
