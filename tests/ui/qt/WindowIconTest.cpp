#include <QIcon>
#include <QWidget>

#include <algorithm>

#include "UiFixture.h"
#include "platform/qt/Seam.h"

using namespace ohmira;

namespace {
class QtWindowIcon : public UiTest {};
}  // namespace

// The icon engine picks the image that covers a size, scales down the larger, and never up.
TEST_F(QtWindowIcon, EverySizeComesFromTheNearestImage) {
    const QIcon icon = ohmira::seam::WidgetOf(Form())->windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {20, 20}, {24, 24}, {32, 32},
                                                   {40, 40}, {48, 48}, {64, 64}, {128, 128}}));
    const struct {
        int asked, drawn;
    } sizes[] = {{16, 16}, {18, 18}, {22, 22}, {24, 24}, {32, 32}, {36, 36},
                 {48, 48}, {96, 96}, {128, 128}, {256, 128}};
    for (const auto& size : sizes)
        EXPECT_EQ(icon.pixmap(size.asked).size(), QSize(size.drawn, size.drawn)) << size.asked;
    // At twice the pixels a 32 px icon is drawn from the 64 px image, not blown up.
    const QPixmap dense = icon.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(dense.size(), QSize(64, 64));
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
}
