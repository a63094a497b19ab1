#pragma once

// Expected current and recommended miniature circuit breaker for a total power in watts.
// Single-phase: I = power / 240 (whole amperes, truncated); three-phase: I = power / (sqrt(3) *
// 400), rounded to nearest. The rating comes from the band of I, the prefix from the phase count
// ("3x ") and the load ("B" ordinary, "C" motors):
//   (0, 0, "2300") -> "9", "B16"      (1, 1, "37000") -> "53", "3x C63"
//   (0, 0, "13200") -> "55", "Mimo rozsah"      (1, 0, "100,5") -> "0", breaker not set

#include <optional>
#include <string>
#include <string_view>

namespace ohmira {

struct BreakerSizing {
    std::optional<std::string> currentText;  // set as soon as the current is known
    std::optional<std::string> breakerText;  // set only when the sizing ran to its end
    bool completed = false;
};

// phaseIndex: 0 single-phase, 1 three-phase; loadIndex: 0 ordinary installation, 1 motors.
// Never raises: an unreadable power or a fault ends the sizing with what was set so far.
BreakerSizing SizeBreaker(int phaseIndex, int loadIndex, std::string_view powerText);

}  // namespace ohmira
