/*
 * Splits the row table into column arrays at compile time, keeping row order, so one index picks
 * matching cells in every column.
 */
#include "ConductorTable.h"

namespace ohmira {

namespace {

template <typename Cell>
constexpr ConductorColumn Column(Cell cell) {
    ConductorColumn column{};
    for (std::size_t row = 0; row < kConductorRows; ++row) column[row] = cell(ConductorTable[row]);
    return column;
}

constexpr ConductorColumn kSinglePhase =
    Column([](const ConductorRow& r) { return r.singlePhasePower; });
constexpr ConductorColumn kThreePhase =
    Column([](const ConductorRow& r) { return r.threePhasePower; });
constexpr ConductorColumn kBreakers = Column([](const ConductorRow& r) { return r.breaker; });
constexpr ConductorColumn kSections = Column([](const ConductorRow& r) { return r.crossSection; });

}  // namespace

// Any index other than 1, even one out of range, gets the single-phase column. The caller receives
// its own copy, whereas the two accessors below return references to the shared constants.
ConductorColumn PowerLabels(int phaseIndex) { return phaseIndex == 1 ? kThreePhase : kSinglePhase; }

const ConductorColumn& BreakerColumn() { return kBreakers; }

const ConductorColumn& CrossSectionColumn() { return kSections; }

}  // namespace ohmira
