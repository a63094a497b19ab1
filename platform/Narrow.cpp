#include "platform/Narrow.h"

#include <algorithm>
#include <numeric>

namespace ohmira {

namespace {

bool StandsAlone(const NarrowItem& item) {
    return item.kind == NarrowItem::Picture || item.kind == NarrowItem::Text;
}

}  // namespace

std::vector<NarrowCell> LayOutNarrow(const std::vector<NarrowItem>& items) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Box& x = items[a].box;
        const Box& y = items[b].box;
        return x.top != y.top ? x.top < y.top : x.left < y.left;
    });

    // Lines of the table: what stands alone is a line of its own; the others join a line while
    // they begin above its bottom.
    std::vector<std::vector<std::size_t>> lines;
    int lineBottom = 0;
    bool lineOpen = false;
    for (const std::size_t i : order) {
        const NarrowItem& item = items[i];
        if (StandsAlone(item)) {
            lines.push_back({i});
            lineOpen = false;
            continue;
        }
        if (lineOpen && item.box.top < lineBottom) {
            lines.back().push_back(i);
            lineBottom = std::max(lineBottom, item.box.Bottom());
            continue;
        }
        lines.push_back({i});
        lineBottom = item.box.Bottom();
        lineOpen = true;
    }

    std::vector<NarrowCell> cells(items.size());
    int row = -1;
    for (std::vector<std::size_t>& line : lines) {
        std::stable_sort(line.begin(), line.end(), [&](std::size_t a, std::size_t b) {
            return items[a].box.left < items[b].box.left;
        });
        std::size_t lastControl = items.size();  // a control whose side column is still free
        for (const std::size_t i : line) {
            const NarrowItem& item = items[i];
            const bool unit = item.kind == NarrowItem::Label && item.names < 0;
            if (unit && lastControl < items.size()) {
                cells[lastControl].column = NarrowCell::Main;
                cells[i] = {row, NarrowCell::Side};
                lastControl = items.size();
                continue;
            }
            cells[i] = {++row, NarrowCell::Whole};
            lastControl = item.kind == NarrowItem::Control ? i : items.size();
        }
    }
    return cells;
}

}  // namespace ohmira
