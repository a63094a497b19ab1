#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>

#include <vector>

#include "assets/Assets.h"

#include "UiFixture.h"

using namespace ohmira;

namespace {

class HomePage : public UiTest {
protected:
    QColor LinkColour() const {
        return Find<QLabel>("Label25")->palette().color(QPalette::WindowText);
    }

    void Hover(QWidget* widget, bool inside) {
        if (inside) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(widget, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(widget, &leave);
        }
    }
};

}  // namespace

TEST_F(HomePage, LinkTurnsRedUnderThePointerAndBlueAgainAfter) {
    QWidget* link = Find("Label25");
    EXPECT_EQ(LinkColour(), QColor(Qt::blue));
    for (int round = 0; round < 2; ++round) {
        Hover(link, true);
        EXPECT_EQ(LinkColour(), QColor(Qt::red));
        Hover(link, false);
        EXPECT_EQ(LinkColour(), QColor(Qt::blue));
    }
    EXPECT_TRUE(Find<QLabel>("Label25")->font().bold());
    EXPECT_TRUE(Find<QLabel>("Label25")->font().underline());
}

TEST_F(HomePage, LinkAndButtonHandTheirAddressesToTheDesktop) {
    QTest::mouseClick(Find("Label25"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(Find("BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(TakeShellRequests(),
              (std::vector<std::string>{
                  "https://www.example.com",
                  "mailto:revize@example.com?subject=Poptávka revize elektro&body=Dobrý den, "
                  "poptávám revizi elektro, ozvěte se mi prosím."}));
    EXPECT_TRUE(TakeDialogs().size() == 1);  // the disclaimer only
}

TEST_F(HomePage, ButtonIsTheOnlyTabStop) {
    auto* button = Find<QPushButton>("BitBtn1");
    EXPECT_EQ(button->text(), "POPTAT REVIZI ELEKTRO");
    EXPECT_EQ(button->iconSize(), QSize(45, 43));
    EXPECT_EQ(button->icon().pixmap(button->iconSize()).size(), QSize(45, 43));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Find("Label25")->cursor().shape(), Qt::PointingHandCursor);
    for (QWidget* child : Find("TabSheet1")->findChildren<QWidget*>()) {
        if (child == button) continue;
        EXPECT_FALSE(child->focusPolicy() & Qt::TabFocus) << child->objectName().toStdString();
    }
}

TEST_F(HomePage, PlacesAndTexts) {
    ExpectPlaces({
        {"Image5", {3, 3, 135, 198}},
        {"Label23", {144, 3, 191, 25}},
        {"Label24", {144, 34, 388, 112}},
        {"BitBtn1", {143, 149, 391, 49}},
        {"Label25", {300, 203, 166, 13}},
    });
    EXPECT_EQ(Find<QLabel>("Label23")->text(), "Zarvent");
    EXPECT_EQ(Find<QLabel>("Label23")->font().pixelSize(), 21);
    EXPECT_EQ(Find<QLabel>("Label24")->font().pixelSize(), 13);
    EXPECT_EQ(Find<QLabel>("Label25")->text(), "www.example.com");
}

TEST_F(HomePage, ADamagedGlyphDrawsNothingAndEndsNothing) {
    auto* button = Find<QPushButton>("BitBtn1");
    const std::vector<std::uint8_t> garbage(200, 0x5A);
    // A sound header over a body cut short: the size is known, the picture is not.
    const std::vector<std::uint8_t> truncated(assets::kGlyph.data, assets::kGlyph.data + 60);
    for (const auto& data : {garbage, truncated}) {
        Form5->BitBtn1.SetGlyph({data.data(), data.size()});
        EXPECT_FALSE(button->grab().isNull());
    }
    EXPECT_TRUE(button->icon().pixmap(45, 43).isNull());
}
