#include "platform/Narrow.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ohmira;

namespace ohmira {
std::ostream& operator<<(std::ostream& out, const NarrowCell& cell) {
    static const char* const columns[] = {"whole", "main", "side"};
    out << "row " << cell.row << " " << columns[cell.column];
    if (cell.sightFirst >= 0) out << " sight " << cell.sightFirst << ".." << cell.sightLast;
    return out;
}
}  // namespace ohmira

namespace {

using K = NarrowItem;
using C = NarrowCell;

struct Case {
    const char* page;
    std::vector<NarrowItem> items;
    std::vector<NarrowCell> cells;
};

}  // namespace

// The four pages of the calculator, as their layout tables place them, and the edges.
TEST(Narrow, LabelsAboveTheirControlsUnitsBesideInputsFirstColumnByColumn) {
    const Case cases[] = {
        {"a converter: two labelled fields with units on one line, under a picture and a text; "
         "each field keeps the other in sight",
         {{K::Picture, {17, 20, 150, 93}},
          {K::Text, {200, 20, 317, 78}},
          {K::Label, {92, 171, 38, 13}, 3},
          {K::Field, {136, 168, 73, 21}},
          {K::Label, {215, 171, 24, 13}},
          {K::Label, {295, 171, 35, 13}, 6},
          {K::Field, {336, 168, 73, 21}},
          {K::Label, {415, 171, 30, 13}}},
         {{4, C::Whole}, {5, C::Whole}, {0, C::Whole}, {1, C::Main, 0, 3}, {1, C::Side},
          {2, C::Whole}, {3, C::Main, 0, 3}, {3, C::Side}}},
        {"a breaker page: two lists in one column, a field with two results in another; the "
         "lists first, the field with its results after them",
         {{K::Picture, {3, 3, 102, 213}},
          {K::Text, {123, 7, 387, 117}},
          {K::Label, {143, 133, 51, 13}, 3},
          {K::Field, {200, 130, 114, 21}},
          {K::Label, {352, 133, 74, 13}, 5},
          {K::Field, {432, 130, 73, 21}},
          {K::Label, {510, 133, 18, 13}},
          {K::Label, {123, 160, 71, 13}, 8},
          {K::Field, {200, 157, 114, 21}},
          {K::Label, {320, 160, 106, 13}, 10},
          {K::Field, {432, 157, 73, 21}},
          {K::Label, {510, 160, 15, 13}},
          {K::Label, {340, 188, 86, 13}, 13},
          {K::Field, {432, 184, 73, 21}}},
         {{10, C::Whole}, {11, C::Whole},
          {0, C::Whole}, {1, C::Whole, 0, 3},
          {4, C::Whole}, {5, C::Main, 4, 9}, {5, C::Side},
          {2, C::Whole}, {3, C::Whole, 0, 3},
          {6, C::Whole}, {7, C::Main, 4, 9}, {7, C::Side},
          {8, C::Whole}, {9, C::Whole, 4, 9}}},
        {"a home page (no fields): a heading beside a tall picture, a button, two labels",
         {{K::Picture, {3, 3, 135, 198}},
          {K::Label, {144, 3, 191, 25}},
          {K::Text, {144, 34, 388, 112}},
          {K::Control, {143, 149, 391, 49}},
          {K::Label, {104, 203, 194, 13}},
          {K::Label, {300, 203, 166, 13}}},
         {{0, C::Whole}, {1, C::Whole}, {2, C::Whole}, {3, C::Whole}, {4, C::Whole},
          {5, C::Whole}}},
        {"lines given out of order, and a field with no unit",
         {{K::Label, {340, 188, 86, 13}, 1},
          {K::Field, {432, 184, 73, 21}},
          {K::Field, {432, 157, 73, 21}},
          {K::Label, {320, 160, 106, 13}, 2},
          {K::Label, {510, 160, 15, 13}}},
         {{2, C::Whole}, {3, C::Whole, 0, 3}, {1, C::Main, 0, 3}, {0, C::Whole}, {1, C::Side}}},
        {"a label that names nothing before a control is no unit of it",
         {{K::Label, {0, 0, 40, 13}}, {K::Control, {50, 0, 40, 21}}},
         {{0, C::Whole}, {1, C::Whole}}},
        {"a field alone on its line and in its column keeps only itself in sight",
         {{K::Field, {10, 10, 40, 21}}, {K::Field, {60, 40, 40, 21}}},
         {{0, C::Whole, 0, 0}, {1, C::Whole, 1, 1}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LayOutNarrow(c.items), c.cells) << c.page;
}
