#include "platform/Shell.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace ohmira {

namespace {
ShellHook shellHook;
}

void ShellOpen(const TForm&, std::string_view address) {
    const std::string text(address);
    if (shellHook) {
        shellHook(text);
        return;
    }
    // The address is one argument of xdg-open, never a command line for a shell. The desktop
    // has no owner window for the program it starts, and the outcome is not examined.
    QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{QString::fromStdString(text)});
}

void SetShellHook(ShellHook hook) { shellHook = std::move(hook); }

}  // namespace ohmira
