#pragma once

// What a control holds on the Qt side; seen only by the Qt backend.

#include <QPointer>
#include <QWidget>

#include "platform/Controls.h"

namespace ohmira {

struct TControl::Impl {
    QPointer<QWidget> widget;
    std::string name;
    TAlign align = TAlign::alNone;
    TFont font;
    bool centred = false;  // a form placed at the centre of the desktop
};

// The widget that holds a container's child controls.
QWidget* ChildHost(const TWinControl& container);

// Moves a top-level widget, frame included once it has one, to the centre of its screen.
void CentreOnScreen(QWidget* window);

}  // namespace ohmira
