#include "platform/Narrow.h"

#include <algorithm>
#include <numeric>

namespace ohmira {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool StandsAlone(const NarrowItem& item) {
    return item.kind == NarrowItem::Picture || item.kind == NarrowItem::Text;
}

bool IsControl(const NarrowItem& item) {
    return item.kind == NarrowItem::Control || item.kind == NarrowItem::Field;
}

// A control with the labels that name it and its unit, or an item that stands by itself.
struct Block {
    std::size_t main = kNone;
    std::vector<std::size_t> labels;
    std::size_t unit = kNone;
};

// The layout table read: its lines, and its blocks in the table's order.
struct Table {
    std::vector<std::size_t> lineOf;
    std::vector<Block> blocks;
};

Table ReadTable(const std::vector<NarrowItem>& items) {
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
    std::vector<std::size_t> lineOf(items.size());
    int lineBottom = 0;
    bool lineOpen = false;
    for (const std::size_t i : order) {
        const NarrowItem& item = items[i];
        if (StandsAlone(item) || !lineOpen || item.box.top >= lineBottom) {
            lines.emplace_back();
            lineBottom = item.box.Bottom();
            lineOpen = !StandsAlone(item);
        } else {
            lineBottom = std::max(lineBottom, item.box.Bottom());
        }
        lines.back().push_back(i);
        lineOf[i] = lines.size() - 1;
    }

    // The blocks in the table's order; a label joins the control it names.
    std::vector<Block> blocks;
    std::vector<std::size_t> blockOf(items.size(), kNone);
    std::vector<std::size_t> naming;
    for (std::vector<std::size_t>& line : lines) {
        std::stable_sort(line.begin(), line.end(), [&](std::size_t a, std::size_t b) {
            return items[a].box.left < items[b].box.left;
        });
        std::size_t lastControl = kNone;  // a block whose side column is still free
        for (const std::size_t i : line) {
            const NarrowItem& item = items[i];
            const bool names = item.kind == NarrowItem::Label && item.names >= 0 &&
                               static_cast<std::size_t>(item.names) < items.size() &&
                               IsControl(items[static_cast<std::size_t>(item.names)]);
            if (names) {
                naming.push_back(i);
                lastControl = kNone;
                continue;
            }
            if (item.kind == NarrowItem::Label && item.names < 0 && lastControl != kNone) {
                blocks[lastControl].unit = i;
                blockOf[i] = lastControl;
                lastControl = kNone;
                continue;
            }
            blocks.push_back({i, {}, kNone});
            blockOf[i] = blocks.size() - 1;
            lastControl = IsControl(item) ? blocks.size() - 1 : kNone;
        }
    }
    for (const std::size_t label : naming)
        blocks[blockOf[static_cast<std::size_t>(items[label].names)]].labels.push_back(label);

    return {std::move(lineOf), std::move(blocks)};
}

}  // namespace

std::vector<NarrowCell> LayOutNarrow(const std::vector<NarrowItem>& items) {
    Table table = ReadTable(items);
    const std::vector<std::size_t>& lineOf = table.lineOf;
    std::vector<Block>& blocks = table.blocks;

    // Where there are fields, the controls come column by column, the pictures and texts after.
    std::vector<std::size_t> sequence(blocks.size());
    std::iota(sequence.begin(), sequence.end(), std::size_t{0});
    const bool fields = std::any_of(items.begin(), items.end(), [](const NarrowItem& item) {
        return item.kind == NarrowItem::Field;
    });
    if (fields) {
        std::stable_sort(sequence.begin(), sequence.end(), [&](std::size_t a, std::size_t b) {
            const NarrowItem& x = items[blocks[a].main];
            const NarrowItem& y = items[blocks[b].main];
            if (StandsAlone(x) != StandsAlone(y)) return StandsAlone(y);
            if (StandsAlone(x)) return false;
            return x.box.left != y.box.left ? x.box.left < y.box.left : x.box.top < y.box.top;
        });
    }

    std::vector<NarrowCell> cells(items.size());
    std::vector<int> firstRow(blocks.size());
    int row = -1;
    for (const std::size_t b : sequence) {
        Block& block = blocks[b];
        firstRow[b] = row + 1;
        for (const std::size_t label : block.labels) cells[label] = {++row, NarrowCell::Whole};
        cells[block.main] = {++row, block.unit != kNone ? NarrowCell::Main : NarrowCell::Whole};
        if (block.unit != kNone) cells[block.unit] = {row, NarrowCell::Side};
    }

    // What stays in sight with a field: its column's fields, or its line's.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const NarrowItem& field = items[blocks[b].main];
        if (field.kind != NarrowItem::Field) continue;
        const auto together = [&](bool byColumn) {
            std::vector<std::size_t> group;
            for (std::size_t other = 0; other < blocks.size(); ++other) {
                const std::size_t main = blocks[other].main;
                if (items[main].kind != NarrowItem::Field) continue;
                if (byColumn ? items[main].box.left == field.box.left
                             : lineOf[main] == lineOf[blocks[b].main])
                    group.push_back(other);
            }
            return group;
        };
        std::vector<std::size_t> group = together(true);
        if (group.size() <= 1) group = together(false);
        NarrowCell& cell = cells[blocks[b].main];
        cell.sightFirst = cell.row;
        cell.sightLast = cell.row;
        for (const std::size_t other : group) {
            cell.sightFirst = std::min(cell.sightFirst, firstRow[other]);
            cell.sightLast = std::max(cell.sightLast, cells[blocks[other].main].row);
        }
    }
    return cells;
}

std::vector<int> UnitsOf(const std::vector<NarrowItem>& items) {
    std::vector<int> units(items.size(), -1);
    for (const Block& block : ReadTable(items).blocks)
        if (block.unit != kNone) units[block.main] = static_cast<int>(block.unit);
    return units;
}

}  // namespace ohmira
