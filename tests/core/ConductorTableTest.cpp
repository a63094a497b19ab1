/*
 * Pins the four conductor columns entry by entry, since a row is made of the entries at one index;
 * PowerLabels takes 0 for single-phase and 1 for three-phase.
 */
#include "core/ConductorTable.h"

#include <gtest/gtest.h>

using namespace ohmira;

TEST(ConductorTable, ColumnsInRowOrder) {
    const ConductorColumn single = {"1,9", "3,3", "4,3", "5,5", "7,1", "8,3", "13,1"};
    const ConductorColumn three = {"5,1", "9,3", "12,1", "15,5", "20,4", "23,9", "37,7"};
    const ConductorColumn breakers = {"10", "16", "20", "25", "32", "40", "63"};
    const ConductorColumn sections = {"1,5", "2,5", "4", "6", "10", "16", "25"};
    EXPECT_EQ(PowerLabels(0), single);
    EXPECT_EQ(PowerLabels(1), three);
    EXPECT_EQ(BreakerColumn(), breakers);
    EXPECT_EQ(CrossSectionColumn(), sections);
}
