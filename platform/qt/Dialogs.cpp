#include "platform/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/qt/ControlImpl.h"

namespace ohmira {

namespace {

constexpr int kMaxTextWidth = 520;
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

class BoxDialog : public QDialog {
public:
    BoxDialog(DialogKind kind, const QString& text) {
        const TApplication* application = Application();
        setWindowTitle(application != nullptr ? QString::fromStdString(application->Title())
                                              : QString());
        setObjectName(kind == DialogKind::Error ? "ErrorBox" : "MessageBox");
        setModal(true);

        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        if (kind == DialogKind::Error) {
            auto* icon = new QLabel;
            icon->setObjectName("Icon");
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()
                                ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                                .pixmap(size, size));
            icon->setAlignment(Qt::AlignTop);
            row->addWidget(icon, 0, Qt::AlignTop);
        }

        auto* label = new QLabel;
        label->setObjectName("Text");
        label->setTextFormat(Qt::PlainText);
        // The label's own measure of the text is kept for the layout below.
        label->setText(text);
        if (label->sizeHint().width() > kMaxTextWidth) {
            label->setWordWrap(true);
            label->setText(Breakable(text));
            label->setFixedWidth(kMaxTextWidth);
        }

        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        const int maxHeight = area.height() * 2 / 3;
        if (label->wordWrap()) {
            label->setFixedHeight(label->heightForWidth(kMaxTextWidth));
        } else {
            label->adjustSize();
        }
        if (label->height() > maxHeight) {
            // Only a text taller than the screen allows needs the scroll bar.
            auto* scroll = new QScrollArea;
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setBackgroundRole(QPalette::Window);
            scroll->setWidget(label);
            scroll->setFixedSize(label->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                                 maxHeight);
            row->addWidget(scroll, 1);
        } else {
            row->addWidget(label, 1);
        }

        auto* ok = new QPushButton(QStringLiteral("OK"));
        ok->setObjectName("OK");
        ok->setDefault(true);
        ok->setAutoDefault(true);
        ok->setMinimumWidth(75);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        // The text is copied whole with Ctrl+C; a selectable label would lay it out as a document,
        // which costs the first box a visible part of the start-up.
        auto* copy = new QShortcut(QKeySequence::Copy, this);
        connect(copy, &QShortcut::activated, this,
                [text] { QGuiApplication::clipboard()->setText(text); });

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 16, 18, 12);
        layout->setSpacing(14);
        layout->addLayout(row);
        layout->addWidget(ok, 0, Qt::AlignHCenter);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        ok->setFocus();

        adjustSize();
        CentreOnScreen(this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        CentreOnScreen(this);  // again, now with the frame
    }
};

}  // namespace

void ShowBoxOnScreen(DialogKind kind, const std::string& text) {
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    // Without a window manager nothing makes the window active again once the box is gone, and
    // the field the user was typing in would lose its next keys: hand both back ourselves.
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    {
        BoxDialog dialog(kind, QString::fromStdString(text));
        dialog.exec();
    }
    if (window == nullptr || !window->isVisible()) return;
    // A compositor may refuse the activation; the window then waits for the user's click.
    window->activateWindow();
    if (focus != nullptr && focus->window() == window && focus->isVisible()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace ohmira
