#pragma once

// What the tests and benchmarks may see of the Qt backend: the widgets behind the layer's
// controls, and the parts of the box on the screen. Nothing of the program includes it.

#include <QString>

#include <vector>

#include "platform/Controls.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ohmira::seam {

// The control's widget, made (with what must come first) when it has none yet.
QWidget* WidgetOf(const TControl& control);
// The line a field's or a typed list's text is in.
QLineEdit* LineOf(const TControl& control);

struct BoxParts {
    QDialog* window = nullptr;  // none when no box is on the screen
    QString text;               // as it was given
    QLabel* icon = nullptr;     // the error icon
    QPushButton* ok = nullptr;
    std::vector<QPushButton*> buttons;
};
BoxParts ShownBox();

}  // namespace ohmira::seam
