#pragma once

// A container's controls on a touch screen or on a screen too narrow for the form's layout (a
// phone in either orientation, a tablet): one column, read from the layout table alone. The
// controls whose places overlap in height share a line of the table; pictures and wrapped texts
// stand alone. Each control becomes rows of a two-column grid: a label that names it stands on a
// row of its own above it, the control takes the whole width, or the main column when a label
// (its unit) follows it on its line, and the unit the side column beside it.
//
// Where the container has fields or lists (what the user types into or picks from), they come
// first, column by column of the table (the same left edge), each from the top down: the inputs
// of a column and the results under them stay together; its pictures and wrapped texts follow,
// in the table's order. Elsewhere the rows follow the table from the top, and from the left
// within a line. The tab order stays the form's.
//
//   "Průměr:" naming Edit1, Edit1, "[mm]", "Průřez:" naming Edit2, Edit2, "[mm2]" on one line
//   under a picture and a text
//     -> row 0 "Průměr:" whole; row 1 Edit1 main, "[mm]" side;
//        row 2 "Průřez:" whole; row 3 Edit2 main, "[mm2]" side; row 4 the picture, row 5 text
//   a list at 200, 130 and a field at 432, 130, a list at 200, 157 and a field at 432, 157
//     -> the lists first (column 200), then the fields (column 432)
//   a picture at 3, 3 and a heading at 144, 3 (no fields) -> row 0 the picture, row 1 the heading
//
// What stays in sight with a field or list while the user types into it or picks from it (the
// page scrolls it there when the field takes the focus and when the screen shrinks, as a
// phone's keyboard opens): the rows of every field and list of its column of the table, or,
// where it stands alone in its column, of those on its line, with their labels and units.
//
//   Průměr (alone in its column)       -> the rows of Průměr and Průřez, its line
//   a field over two others in a column -> the rows of all three

#include <vector>

#include "platform/Layout.h"

namespace ohmira {

struct NarrowItem {
    enum Kind { Picture, Text, Label, Control, Field };
    Kind kind = Control;
    Box box;         // its place in the layout table
    int names = -1;  // of a label, the index of the item it names
};

struct NarrowCell {
    enum Column { Whole, Main, Side };
    int row = 0;
    Column column = Whole;
    // Of a field or list: the rows that stay in sight with it, first to last; -1 elsewhere.
    int sightFirst = -1, sightLast = -1;

    bool operator==(const NarrowCell& other) const {
        return row == other.row && column == other.column && sightFirst == other.sightFirst &&
               sightLast == other.sightLast;
    }
};

// One cell for each item, in the items' order.
std::vector<NarrowCell> LayOutNarrow(const std::vector<NarrowItem>& items);

// Of each control, the label that is its unit (one that names nothing and follows it on its
// line), by index; -1 for none and for every other item. What a screen reader says of a field
// after its name comes from it.
//
//   "Průměr:" naming Edit1, Edit1, "[mm]" on one line -> Edit1's unit "[mm]"
//   a list with no label after it on its line -> none
std::vector<int> UnitsOf(const std::vector<NarrowItem>& items);

}  // namespace ohmira
