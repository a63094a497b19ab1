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
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    for (const int size : {16, 24, 32, 48, 64}) {
        EXPECT_EQ(icon.pixmap(size).size(), QSize(std::min(size, 48), std::min(size, 48))) << size;
    }
}
