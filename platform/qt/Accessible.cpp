// What Qt 6.4 does not tell a screen reader by itself: that the form is a window, a box modal, that a label which
// stands for a web address is a link with an action, and the results the program announces
// (Qt 6.4 has no announcement: the announcer is a notification that shows with its text, which
// the AT-SPI bridge reports as shown and Orca reads out).

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "platform/qt/View.h"

namespace ohmira {

namespace {

constexpr const char* kKind = "ohmiraAccessible";

class ModalBox : public QAccessibleWidget {
public:
    explicit ModalBox(QWidget* box) : QAccessibleWidget(box, QAccessible::Dialog) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = true;
        return state;
    }
};

class Link : public QAccessibleWidget {
public:
    explicit Link(QWidget* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Pressed as a click on it: the label's own release follows the address.
    void doAction(const QString& action) override {
        if (action != pressAction()) return;
        const QPointF centre = QRectF(widget()->rect()).center();
        QMouseEvent release(QEvent::MouseButtonRelease, centre, widget()->mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &release);
    }
};

class Notification : public QAccessibleWidget {
public:
    explicit Notification(QWidget* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return widget()->property("text").toString();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* Interface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    const QByteArray kind = widget->property(kKind).toByteArray();
    // A plain widget as a window is a filler to Qt 6.4; a screen reader says a frame's title.
    if (kind == "window") return new QAccessibleWidget(widget, QAccessible::Window);
    if (kind == "box") return new ModalBox(widget);
    if (kind == "link") return new Link(widget);
    if (kind == "announcer") return new Notification(widget);
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(Interface); }

void MarkAccessible(QWidget* widget, const char* kind) {
    if (widget->property(kKind).toByteArray() == kind) return;
    widget->setProperty(kKind, QByteArray(kind));
    // An interface made before it was marked is made again, as what it now is.
    if (QAccessible::isActive()) {
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

Announcer::Announcer(QWidget* form) : QWidget(form) {
    setObjectName("ohmira-announcer");
    MarkAccessible(this, "announcer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::Say(const QString& text) {
    setProperty("text", text);
    // Shown anew with its text: the bridge reports a notification that shows.
    hide();
    show();
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

}  // namespace ohmira
