#include <QIcon>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

#include "UiFixture.h"

using namespace ohmira;

namespace {

// A fixture that also keeps the box shown while the window was being created.
class StartUp : public UiTest {};

}  // namespace

TEST_F(StartUp, DisclaimerComesOnceBeforeTheWindowIsVisible) {
    const auto dialogs = TakeDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Message);
    EXPECT_FALSE(dialogs[0].windowVisible);
    EXPECT_EQ(dialogs[0].text,
              "ZBAVENÍ SE ODPOVĚDNOSTI\n\nTento program slouží ke studijním účelům\n"
              "pro přepočet průřezu vodiče na průměr,\nvýpočet jističe v závislosti na příkonu\n"
              "a výpočet dimenzování průřezu vodiče v\nzávislosti na příkonu.\n\n"
              "Autor neručí za škody způsobené\nchybnou interpretací těchto informací!!!\n"
              "Na zařízeních elektro smí pracovat\npouze k tomu vyškolený pracovník!!!");
    EXPECT_TRUE(MainWindowVisible());
}

TEST_F(StartUp, WindowOpensOnTheHomePageWithItsFourPages) {
    QWidget* window = Window();
    EXPECT_EQ(window->windowTitle(), "Ohmira");
    EXPECT_EQ(window->size(), QSize(546, 335));
    const QIcon icon = window->windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    for (const int size : {16, 24, 32, 48, 64}) {
        EXPECT_EQ(icon.pixmap(size).size(), QSize(std::min(size, 48), std::min(size, 48))) << size;
    }
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);

    auto* pages = Find<QTabWidget>("PageControl1");
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->tabText(0), "Domů");
    EXPECT_EQ(pages->tabText(1), "Průřez / průměr ");
    EXPECT_EQ(pages->tabText(2), "Dimenzování jističe");
    EXPECT_EQ(pages->tabText(3), "Dimenzování vodiče");
    EXPECT_EQ(pages->geometry(), QRect(0, 88, 546, 247));
    EXPECT_EQ(Find("Image1")->geometry(), QRect(0, 0, 546, 82));
}

TEST_F(StartUp, EnlargingWidensBannerAndPagesAndKeepsThePagesAtTheBottom) {
    Window()->resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(Find("Image1")->geometry(), QRect(0, 0, 900, 82));
    EXPECT_EQ(Find("PageControl1")->geometry(), QRect(0, 253, 900, 247));
}

TEST_F(StartUp, OneLineLabelsShowTheirWholeText) {
    for (int page = 0; page < 4; ++page) {
        ShowPage(page);
        const QString sheet = QString("TabSheet%1").arg(page + 1);
        for (QLabel* label : Find(sheet.toLatin1().constData())->findChildren<QLabel*>()) {
            if (label->wordWrap() || label->text().isEmpty()) continue;
            EXPECT_GE(label->width(), label->sizeHint().width())
                << label->objectName().toStdString();
        }
    }
}

TEST_F(StartUp, WrappedTextsFitTheirBoxes) {
    for (const char* name : {"Label3", "Label11", "Label21", "Label24"}) {
        auto* label = Find<QLabel>(name);
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
    }
}
