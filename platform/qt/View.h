#pragma once

// The Qt side of a control: its widget, made from its model when the model first needs it;
// seen only by the Qt backend and its seam.

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "platform/Colours.h"
#include "platform/Model.h"
#include "platform/ViewProtocol.h"

namespace ohmira {

class QtView : public ControlView {
public:
    // The view owns the widget unless it is a page's, which its page control holds.
    QtView(ControlModel& model, QWidget* widget, bool owned = true);
    ~QtView() override;

    QWidget* Widget() const { return widget_; }

    void Show(Property property) override;
    bool HasFocus() const override;
    bool OnScreen() const override;

protected:
    // What the kind adds to the properties every control has.
    virtual void ShowOwn(Property) {}
    virtual void Place();

    ControlModel& model_;
    QPointer<QWidget> widget_;

private:
    bool owned_;
};

// The widget of a control that has its view, else nullptr.
QWidget* WidgetOf(const ControlModel& control);

// The font a control's widget draws in: the application's (a platform theme's, where one sets
// it), or the control's own size of it (Measure.cpp).
QFont QtFont(const TFont& font);
QFont FontOf(const ControlModel& control);
// The application's font or style changed: every form's fonts and places follow it.
void FollowApplicationFont();
// The user's colours as the program draws with them (Colours.h), and their change followed.
Scheme SchemeOf(const QPalette& palette);
void FollowApplicationPalette();

// What a screen reader is told beyond Qt's own (Accessible.cpp): a widget marked "window",
// "box", "link" or "announcer" is given the interface of a window, a modal box, a link with its
// action, a notification; InstallAccessibleInterfaces comes with the application.
void InstallAccessibleInterfaces();
void MarkAccessible(QWidget* widget, const char* kind);

// A form's notification, which says a text to a screen reader by showing with it.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* form);
    void Say(const QString& text);
};

// Moves a top-level widget, frame included once it has one, to the centre of its screen.
void CentreOnScreen(QWidget* window);

// An icon of PNG images, decoded when it is first drawn rather than when it is set: the window
// icon and the button's glyph are not needed for the first frame of the program.
QIcon PngIcon(const std::vector<TPngImage>& images);

}  // namespace ohmira
