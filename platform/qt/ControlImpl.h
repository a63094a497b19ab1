#pragma once

// What a control holds on the Qt side; seen only by the Qt backend.

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"

namespace ohmira {

// The widgets of a form and its controls, with the settings made before they exist.
struct DeferredBuild;

struct TControl::Impl {
    std::string name;
    TAlign align = TAlign::alNone;
    TFont font;
    bool centred = false;  // a form placed at the centre of the desktop

    const TControl* container = nullptr;          // none for a form
    std::function<QWidget*(QWidget* host)> make;  // builds the widget inside the container's
    std::shared_ptr<DeferredBuild> build;         // shared by a form and all its controls

    // The control's widget. A form's widgets are built together when one of them is first
    // needed (the form is shown, a control is read), and the settings made until then are
    // applied to them in the order they were made: a window that is not shown yet costs
    // nothing while the disclaimer opens.
    QWidget* Widget();

    QPointer<QWidget> widget;  // read it through Widget()
};

// Moves a top-level widget, frame included once it has one, to the centre of its screen.
void CentreOnScreen(QWidget* window);

// An icon of PNG images, decoded when it is first drawn rather than when it is set: the window
// icon and the button's glyph are not needed for the first frame of the program.
QIcon PngIcon(const std::vector<TPngImage>& images);

}  // namespace ohmira
