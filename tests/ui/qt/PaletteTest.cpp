// The user's colours change while the program runs (a desktop's dark mode in the evening): the
// window follows them, every text still readable.

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "UiFixture.h"
#include "platform/Colours.h"
#include "platform/qt/Seam.h"

using namespace ohmira;

namespace {

class PaletteChange : public UiTest {
protected:
    void TearDown() override {
        // The palette belongs to the whole application, so a dark one left behind would colour the
        // tests that run after this one.
        QApplication::setPalette(own_);
        UiTest::TearDown();
    }

private:
    // Read while the fixture is constructed, before the test body sets its dark palette.
    QPalette own_ = QApplication::palette();
};

}  // namespace

TEST_F(PaletteChange, TheWindowFollowsADarkPaletteAndReadsInIt) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x3E, 0x3E, 0x3E));
    dark.setColor(QPalette::Button, QColor(0x3E, 0x3E, 0x3E));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x20, 0x40, 0x90));  // the scheme's own, unreadable
    dark.setColor(QPalette::Highlight, QColor(0x50, 0x80, 0xD0));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(dark);
    // Widgets hear of a new palette through events, so these run before any colour is read.
    test::ProcessEvents();
    const std::uint32_t face = test::FaceColour(Form());
    EXPECT_EQ(face, 0x3E3E3EU);
    // Label25 is the link: 0x204090 on this face has a contrast of only about 1.1 to 1 by the WCAG
    // formula.
    for (const TLabel* label : {&Form().Label23, &Form().Label24, &Form().Label25}) {
        EXPECT_GE(ContrastRatio(test::TextColour(*label), face), kTextContrast)
            << label->Name() << std::hex << " " << test::TextColour(*label);
    }
    // Read back from the form's widget and not from dark, so that the pair checked is the one the
    // window uses. The mask drops the alpha byte that rgb() puts on top, leaving 0xRRGGBB like
    // face.
    const QPalette form = seam::WidgetOf(Form())->palette();
    EXPECT_GE(ContrastRatio(form.color(QPalette::HighlightedText).rgb() & 0xFFFFFF,
                            form.color(QPalette::Highlight).rgb() & 0xFFFFFF),
              kTextContrast);
}
