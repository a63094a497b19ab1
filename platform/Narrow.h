#pragma once

// A container's controls on a screen too narrow for the form's layout (a phone held upright):
// one column, read from the layout table alone. The controls whose places overlap in height
// share a line of the table; pictures and wrapped texts stand alone. Each line becomes rows of a
// two-column grid: a label that names a control stands on a row of its own above it, a control
// takes the whole width, or the main column when a label (its unit) follows it on its line, and
// the unit the side column beside it. The rows follow the table from the top, and from the left
// within a line; the tab order stays the form's.
//
//   "Průměr:" naming Edit1, Edit1, "[mm]", "Průřez:" naming Edit2, Edit2, "[mm2]" on one line
//     -> row 0 "Průměr:" whole; row 1 Edit1 main, "[mm]" side;
//        row 2 "Průřez:" whole; row 3 Edit2 main, "[mm2]" side
//   a picture at 3, 3 and a heading at 144, 3 -> row 0 the picture, row 1 the heading

#include <vector>

#include "platform/Layout.h"

namespace ohmira {

struct NarrowItem {
    enum Kind { Picture, Text, Label, Control };
    Kind kind = Control;
    Box box;         // its place in the layout table
    int names = -1;  // of a label, the index of the item it names
};

struct NarrowCell {
    enum Column { Whole, Main, Side };
    int row = 0;
    Column column = Whole;

    bool operator==(const NarrowCell& other) const {
        return row == other.row && column == other.column;
    }
};

// One cell for each item, in the items' order.
std::vector<NarrowCell> LayOutNarrow(const std::vector<NarrowItem>& items);

}  // namespace ohmira
