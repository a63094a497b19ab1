#include "BreakerSizing.h"

#include <cstdint>

#include "Exceptions.h"
#include "Extended.h"
#include "NumberText.h"

namespace ohmira {

namespace {

constexpr std::int32_t kSinglePhaseVoltage = 240;
constexpr Extended kThreePhaseVoltage = Extended(400);

struct Band {
    std::int64_t lowest;
    std::int64_t highest;
    std::int32_t rating;
};

constexpr Band kBands[] = {
    {1, 1, 2},    {2, 3, 6},    {4, 7, 10},   {8, 13, 16},  {14, 17, 20},
    {18, 22, 25}, {23, 29, 32}, {30, 34, 40}, {35, 54, 63},
};

constexpr std::int64_t kLargestBandCurrent = 54;

std::int64_t ExpectedCurrent(int phaseIndex, std::string_view powerText) {
    if (phaseIndex != 1) {
        return ParseInteger(powerText) / kSinglePhaseVoltage;
    }
    const Extended power = ParseReal(powerText);
    const Extended lineFactor = ext::Mul(ext::Sqrt(Extended(3)), kThreePhaseVoltage);
    return ext::RoundToInt64(ext::Div(power, lineFactor));
}

}  // namespace

BreakerSizing SizeBreaker(int phaseIndex, int loadIndex, std::string_view powerText) {
    BreakerSizing result;
    try {
        std::string prefix = phaseIndex == 1 ? "3x " : "";
        prefix += loadIndex == 0 ? "B" : "C";

        const std::int64_t current = ExpectedCurrent(phaseIndex, powerText);
        result.currentText = FormatInteger(current);

        // A small positive power still needs the smallest breaker; read as an integer in both
        // modes, so a fractional three-phase power stops here with the current already shown.
        std::int32_t rating = 0;
        if (current == 0 && ParseInteger(powerText) > 0) rating = 2;
        for (const Band& band : kBands) {
            if (current >= band.lowest && current <= band.highest) rating = band.rating;
        }

        std::string breaker = prefix + FormatInteger(rating);
        if (rating == 0) breaker = "0";
        if (current > kLargestBandCurrent) breaker = "Mimo rozsah";
        result.breakerText = std::move(breaker);
        result.completed = true;
    } catch (const Exception&) {
        // Dropped on purpose: the page shows whatever was computed before the failure.
    }
    return result;
}

}  // namespace ohmira
