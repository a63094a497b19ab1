// A platform theme's font comes on the event loop's first turn, after the disclaimer and the
// first windows were laid out in the program's own: what is up then follows it.

#include <QApplication>
#include <QFont>

#include "UiFixture.h"

using namespace ohmira;

namespace {

// The application's font as a theme sets it (qt6ct's DejaVu Sans at 10 pt), and the program's
// own back when the test is done.
class ThemeFont : public UiTest {
protected:
    void TearDown() override {
        QApplication::setFont(own_);
        UiTest::TearDown();
    }

    static void SetThemeFont() {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        QApplication::setFont(font);
    }

private:
    QFont own_ = QApplication::font();
};

}  // namespace

TEST_F(ThemeFont, AnOpenBoxIsLaidOutAgainInIt) {
    SetDialogHook({});
    bool checked = false;
    WhenBoxShows([&](const test::BoxLook&) {
        SetThemeFont();
        EXPECT_TRUE(test::WaitFor([] {
            const auto box = test::ShownBox();
            return box && box->textWhole && box->okVisible && box->onScreen;
        }));
        checked = true;
    });
    ShowMessage(kDisclaimer);
    EXPECT_TRUE(checked);
}

TEST_F(ThemeFont, TheShownWindowFitsItsTextsAgain) {
    ShowPage(3);
    const test::Rect before = test::Place(Form().Label13);
    SetThemeFont();
    test::ProcessEvents();
    const test::Rect after = test::Place(Form().Label13);
    const test::Size text = test::TextSize(Form().Label13);
    EXPECT_LE(text.width, after.width) << "Label13 draws " << text << " in " << after;
    // The layout was scaled for it: the label's field moved right with its page.
    EXPECT_GT(test::Place(Form().ComboBox4).left, before.left + before.width);
    EXPECT_GT(test::ClientSize(Form()).width, 546);
}
