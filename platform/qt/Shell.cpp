#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/Toolkit.h"

namespace ohmira {

void OpenWithDesktop(const FormModel&, const std::string& address) {
    // The address is one argument of xdg-open, never a command line for a shell. The desktop
    // has no owner window for the program it starts, and the outcome is not examined.
    QProcess::startDetached(QStringLiteral("xdg-open"),
                            QStringList{QString::fromStdString(address)});
}

}  // namespace ohmira
