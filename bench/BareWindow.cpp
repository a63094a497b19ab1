// The yardstick for start-up time and memory: a Qt Widgets window with one label, nothing else.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Ohmira"));
    label.setWindowTitle(QStringLiteral("Bare"));
    label.resize(546, 335);
    label.show();
    return QApplication::exec();
}
