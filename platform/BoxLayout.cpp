#include "platform/BoxLayout.h"

#include <algorithm>

namespace ohmira {

namespace {

constexpr int kTextWidth = 520;
constexpr int kLeftMargin = 18;
constexpr int kRightMargin = 18;
constexpr int kTopMargin = 16;
constexpr int kBottomMargin = 12;
constexpr int kSpacing = 14;
constexpr int kButtonWidth = 75;

int Scale(int length, int dpi) {
    // Rounded to the nearest pixel, as the toolkits scale a layout.
    return static_cast<int>((static_cast<long long>(length) * dpi + 48) / 96);
}

}  // namespace

BoxGeometry LayOutBox(const BoxMeasures& m) {
    const auto px = [&m](int length) { return Scale(length, m.dpi); };
    BoxGeometry g;
    g.wraps = m.textOnOneLine.width > px(kTextWidth);
    const int textWidth = g.wraps ? px(kTextWidth) : m.textOnOneLine.width;
    g.textHeight = g.wraps && m.wrappedHeight ? m.wrappedHeight(textWidth) : m.textOnOneLine.height;
    const int maxHeight = m.screenHeight * 2 / 3;
    g.scrolls = g.textHeight > maxHeight;
    const Extent view{textWidth + m.overhang + (g.scrolls ? m.scrollBarWidth : 0),
                      std::min(g.textHeight, maxHeight)};

    const bool hasIcon = m.icon.width > 0 && m.icon.height > 0;
    const int rowWidth = (hasIcon ? m.icon.width + px(kSpacing) : 0) + view.width;
    const int rowHeight = std::max(hasIcon ? m.icon.height : 0, view.height);
    const Extent ok{std::max(px(kButtonWidth), m.button.width), m.button.height};

    g.client = {std::max(px(kLeftMargin) + std::max({rowWidth, ok.width, m.narrowest}) +
                             px(kRightMargin),
                         m.titleBar),
                px(kTopMargin) + rowHeight + px(kSpacing) + ok.height + px(kBottomMargin)};
    int textLeft = px(kLeftMargin);
    if (hasIcon) {
        g.icon = {px(kLeftMargin), px(kTopMargin), m.icon.width, m.icon.height};
        textLeft += m.icon.width + px(kSpacing);
    }
    // A text lower than the icon stands at the icon's middle.
    g.text = {textLeft, px(kTopMargin) + (rowHeight - view.height) / 2, view.width, view.height};
    g.ok = {(g.client.width - ok.width) / 2, g.client.height - px(kBottomMargin) - ok.height,
            ok.width, ok.height};
    return g;
}

}  // namespace ohmira
