// SizeBreaker on any power text: it never raises, and what it leaves set is consistent.
// Input: the first byte holds the phase index (bit 0), the load index (bit 1) and the decimal
// mark (bit 2 set: '.', clear: ','), so the seeds start with a readable '0'..'7'; the rest is the
// power text.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "core/BreakerSizing.h"
#include "core/NumberText.h"

namespace {

using fuzz::Fail;
using fuzz::Quoted;

// The ratings of the breaker series the page recommends from.
bool IsRating(const std::string& text) {
    static const char* const kRatings[] = {"2", "6", "10", "16", "20", "25", "32", "40", "63"};
    for (const char* rating : kRatings) {
        if (text == rating) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int phase = data[0] & 1;
    const int load = (data[0] >> 1) & 1;
    ohmira::SetLocaleDecimalMark((data[0] & 4) != 0 ? '.' : ',');
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string what = "phase " + std::to_string(phase) + ", load " + std::to_string(load) +
                             ", power " + Quoted(text);

    ohmira::BreakerSizing result;
    try {
        result = ohmira::SizeBreaker(phase, load, text);
    } catch (const std::exception& e) {
        Fail("SizeBreaker raised " + Quoted(e.what()) + " for " + what);
    } catch (...) {
        Fail("SizeBreaker raised a non-standard exception for " + what);
    }

    if (result.breakerText && !result.currentText) Fail("breaker without current for " + what);
    if (result.completed != result.breakerText.has_value()) {
        Fail("completed disagrees with the breaker text for " + what);
    }
    if (result.breakerText && *result.breakerText != "0" && *result.breakerText != "Mimo rozsah") {
        // A recommended breaker names the phase count and the load it was sized for.
        std::string prefix = phase == 1 ? "3x " : "";
        prefix += load == 0 ? "B" : "C";
        const std::string& breaker = *result.breakerText;
        if (breaker.compare(0, prefix.size(), prefix) != 0 ||
            !IsRating(breaker.substr(prefix.size()))) {
            Fail("breaker " + Quoted(breaker) + " for " + what);
        }
    }
    return 0;
}
