#pragma once

// Largest total power, breaker rating and copper cross-section that belong together, for
// single-phase 240 V and three-phase 400 V lines, up to 30 degC, laid in a wall or the ground.
// The cells are fixed texts with "," as the decimal mark under every locale; a row index picked
// in one column stands for the same row in the others.

#include <array>
#include <cstddef>
#include <string_view>

namespace ohmira {

inline constexpr std::size_t kConductorRows = 7;

struct ConductorRow {
    std::string_view singlePhasePower;  // kW
    std::string_view threePhasePower;   // kW
    std::string_view breaker;           // A
    std::string_view crossSection;      // mm2
};

inline constexpr std::array<ConductorRow, kConductorRows> ConductorTable = {{
    {"1,9", "5,1", "10", "1,5"},
    {"3,3", "9,3", "16", "2,5"},
    {"4,3", "12,1", "20", "4"},
    {"5,5", "15,5", "25", "6"},
    {"7,1", "20,4", "32", "10"},
    {"8,3", "23,9", "40", "16"},
    {"13,1", "37,7", "63", "25"},
}};

using ConductorColumn = std::array<std::string_view, kConductorRows>;

// The power column for phase index 0 (single-phase) or 1 (three-phase), in row order.
ConductorColumn PowerLabels(int phaseIndex);

// The breaker and cross-section columns, the same for both phase counts.
const ConductorColumn& BreakerColumn();
const ConductorColumn& CrossSectionColumn();

}  // namespace ohmira
