#include "platform/Narrow.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ohmira;

namespace ohmira {
std::ostream& operator<<(std::ostream& out, const NarrowCell& cell) {
    static const char* const columns[] = {"whole", "main", "side"};
    return out << "row " << cell.row << " " << columns[cell.column];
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

// The four pages of the calculator, as their layout tables place them.
TEST(Narrow, EachLineOfATableBecomesRowsLabelsAboveTheirControlsUnitsBeside) {
    const Case cases[] = {
        {"a converter: two labelled fields with units on one line, under a picture and a text",
         {{K::Picture, {17, 20, 150, 93}},
          {K::Text, {200, 20, 317, 78}},
          {K::Label, {92, 171, 38, 13}, 3},
          {K::Control, {136, 168, 73, 21}},
          {K::Label, {215, 171, 24, 13}},
          {K::Label, {295, 171, 35, 13}, 6},
          {K::Control, {336, 168, 73, 21}},
          {K::Label, {415, 171, 30, 13}}},
         {{0, C::Whole}, {1, C::Whole}, {2, C::Whole}, {3, C::Main}, {3, C::Side},
          {4, C::Whole}, {5, C::Main}, {5, C::Side}}},
        {"a home page: a heading beside a tall picture, a wide button, two labels on a line",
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
          {K::Control, {432, 184, 73, 21}},
          {K::Control, {432, 157, 73, 21}},
          {K::Label, {320, 160, 106, 13}, 2},
          {K::Label, {510, 160, 15, 13}}},
         {{2, C::Whole}, {3, C::Whole}, {1, C::Main}, {0, C::Whole}, {1, C::Side}}},
        {"a label that names nothing before a control is no unit of it",
         {{K::Label, {0, 0, 40, 13}}, {K::Control, {50, 0, 40, 21}}},
         {{0, C::Whole}, {1, C::Whole}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LayOutNarrow(c.items), c.cells) << c.page;
}
