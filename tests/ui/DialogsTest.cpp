#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

#include "UiFixture.h"

using namespace ohmira;

namespace {

// Runs the check on the box once it is up and active, as a user's keys need it, then presses
// its OK button. A box that does not come, or never becomes active, within the bound fails.
void WhenBoxShows(std::function<void(QDialog*)> check) {
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [timer, check, elapsed] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (!elapsed->hasExpired(10000)) return;
            ADD_FAILURE() << "no box within 10 s";
        } else {
            const bool active = QTest::qWaitForWindowActive(box);
            EXPECT_TRUE(active) << "the box never became the active window";
            if (active) check(box);
            if (auto* ok = box->findChild<QPushButton*>("OK")) {
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                box->reject();
            }
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start(10);
}

QString ShownText(QDialog* box) {
    QString text = box->findChild<QLabel*>("Text")->text();
    return text.remove(QChar(0x200B));
}

}  // namespace

TEST(Dialogs, MessageBoxHasTitleTextOneOkButtonNoIconAndCopiesItsText) {
    bool checked = false;
    WhenBoxShows([&](QDialog* box) {
        EXPECT_EQ(box->windowTitle(), "Ohmira");
        EXPECT_EQ(ShownText(box), "Vyberte počet fází!");
        EXPECT_EQ(box->findChild<QLabel*>("Icon"), nullptr);
        const auto buttons = box->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "OK");
        EXPECT_TRUE(buttons[0]->isDefault());
        ASSERT_EQ(QApplication::activeWindow(), box);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "Vyberte počet fází!");
        checked = true;
    });
    ShowMessage("Vyberte počet fází!");
    EXPECT_TRUE(checked);
}

TEST(Dialogs, ErrorBoxShowsTheErrorIconAndAddsTheFullStop) {
    bool checked = false;
    WhenBoxShows([&](QDialog* box) {
        EXPECT_EQ(box->windowTitle(), "Ohmira");
        EXPECT_EQ(ShownText(box), "Invalid floating point operation.");
        auto* icon = box->findChild<QLabel*>("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->pixmap().isNull());
        EXPECT_EQ(box->findChildren<QPushButton*>().size(), 1);
        checked = true;
    });
    ShowErrorBox("Invalid floating point operation");
    EXPECT_TRUE(checked);
}

TEST(Dialogs, FullStopRule) {
    std::vector<std::string> shown;
    SetDialogHook([&](DialogKind, const std::string& text) { shown.push_back(text); });
    for (const char* message : {"a", "Ends.", "Ends!", "", "x-", "7", "č"}) ShowErrorBox(message);
    SetDialogHook({});
    // '!' and '-' sort before '.', letters, digits and every non-ASCII byte after it.
    EXPECT_EQ(shown, (std::vector<std::string>{"a.", "Ends.", "Ends!", "", "x-", "7.", "č."}));
}

TEST(Dialogs, AHugeEchoStillFitsOnTheScreenWithOkReachable) {
    const std::string message =
        "'" + std::string(32767, '9') + "' is not a valid floating point value";
    bool checked = false;
    WhenBoxShows([&](QDialog* box) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box->frameGeometry())) << box->width() << "x" << box->height();
        auto* ok = box->findChild<QPushButton*>("OK");
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_EQ(ShownText(box).toStdString(), message + ".");
        checked = true;
    });
    ShowErrorBox(message);
    EXPECT_TRUE(checked);
}
