#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "platform/Toolkit.h"
#include "platform/qt/View.h"
#include "platform/Dialogs.h"
#include "platform/Regional.h"

namespace ohmira {

namespace {

// Debian's metric-compatible Tahoma (fonts-wine), outside fontconfig's folders; where the
// system has a Tahoma of its own as well, either serves.
const char* const kFallbackFonts[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

bool HasDisplay() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

// The platform plugin Qt said it could not find, and the one it found but could not start (its
// display is not there).
QString missingPlugin, failedPlugin;

void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        // 'Could not find the Qt platform plugin "wayland" in ""'
        if (message.startsWith(QLatin1String("Could not find the Qt platform plugin")))
            missingPlugin = message.section(QLatin1Char('"'), 1, 1);
        // 'Could not load the Qt platform plugin "wayland" in "" even though it was found.'
        if (message.startsWith(QLatin1String("Could not load the Qt platform plugin")))
            failedPlugin = message.section(QLatin1Char('"'), 1, 1);
        return;
    }
    if (!missingPlugin.isEmpty()) {
        const QByteArray plugin = missingPlugin.toUtf8();
        std::fprintf(stderr,
                     "ohmira: cannot open the window: Qt's platform plugin \"%s\" is not "
                     "installed%s.\n",
                     plugin.constData(),
                     missingPlugin == QLatin1String("wayland")
                         ? " (on Debian it is the package qt6-wayland; without it, leave "
                           "QT_QPA_PLATFORM unset or set it to xcb to run through XWayland)"
                         : "");
    } else if (failedPlugin.startsWith(QLatin1String("wayland"))) {
        const char* display = std::getenv("WAYLAND_DISPLAY");
        std::fprintf(stderr,
                     "ohmira: cannot open the window: the Wayland display %s cannot be reached.\n",
                     display != nullptr ? display : "wayland-0");
    } else {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "ohmira: cannot open the window: the display %s cannot be reached.\n",
                     display != nullptr ? display : "(none)");
    }
    std::_Exit(1);
}

// The last net: handlers already run through Dispatch, but nothing may ever unwind into Qt.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            try {
                if (event->type() == QEvent::LocaleChange && receiver == this) {
                    UpdateLocaleDecimalMark();
                }
                const bool fontChange = receiver == this &&
                                        (event->type() == QEvent::ApplicationFontChange ||
                                         event->type() == QEvent::StyleChange);
                const bool paletteChange =
                    receiver == this && event->type() == QEvent::ApplicationPaletteChange;
                const bool handled = QApplication::notify(receiver, event);
                // A platform theme sets its font on the loop's first turn, after the first
                // windows were laid out in the program's own: they follow it, as they follow
                // the user's colours when the scheme changes.
                if (fontChange) FollowApplicationFont();
                if (paletteChange || event->type() == QEvent::StyleChange)
                    if (receiver == this) FollowApplicationPalette();
                return handled;
            } catch (const std::exception& error) {
                ShowErrorBox(error.what());
            }
        } catch (...) {
            // Showing the box failed as well: nothing may unwind into Qt.
        }
        return false;
    }
};

// Qt keeps the arguments it is given for the application's life.
int argc = 1;
char* argv[2] = {nullptr, nullptr};
std::string programName;
std::unique_ptr<QApplication> qt;

}  // namespace

bool StartToolkit(const char* name) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "ohmira: no display to open the window on (DISPLAY is not set); start it "
                     "from a desktop session.\n");
        return false;
    }
    // Only the program name reaches Qt: the program takes no command line, and Qt's own
    // options (a style sheet file, a platform) are not to be given through it.
    programName = name;
    argv[0] = programName.data();
    // A display that is named but cannot be reached ends Qt with a plugin dump and an abort;
    // say it in one line instead.
    QtMessageHandler previous = qInstallMessageHandler(StartUpMessages);
    qt = std::make_unique<GuardedApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // The desktop entry's name: the Wayland app id, by which a desktop finds the program's name
    // and icon for its window.
    QGuiApplication::setDesktopFileName(QStringLiteral(OHMIRA_DESKTOP_ENTRY));
    InstallAccessibleInterfaces();

    // Registered before anything asks for a font: asking first (is there a Tahoma?) fills the
    // font database, and a registration afterwards makes Qt fill it all over again.
    for (const char* path : kFallbackFonts) {
        if (QFile::exists(QString::fromUtf8(path))) {
            QFontDatabase::addApplicationFont(QString::fromUtf8(path));
        }
    }
    QFont font(QString::fromUtf8(kLayoutFontName));
    font.setPixelSize(kLayoutFontPixels);
    QApplication::setFont(font);
    return true;
}

void ShowTitle(const std::string& title) {
    QApplication::setApplicationName(QString::fromStdString(title));
    QApplication::setApplicationDisplayName(QString::fromStdString(title));
}

int RunEventLoop() { return QApplication::exec(); }

void RunPendingEvents() { QApplication::processEvents(); }

void StopToolkit() { qt.reset(); }

}  // namespace ohmira
