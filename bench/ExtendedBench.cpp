// Times the core's reading and writing of numbers and the calculators end to end, without Google
// Benchmark, so that the same program runs on x86-64 (x87 or software extended real) and in
// WebAssembly under Node.js. Prints one line a case: its name and the median nanoseconds a call
// over 15 rounds of at least 20 ms each. bench/extended.sh runs the builds side by side.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchInputs.h"
#include "core/BreakerSizing.h"
#include "core/CrossSection.h"
#include "core/Extended.h"
#include "core/NumberText.h"

namespace {

using bench::kTexts;
using bench::Values;

using ohmira::Extended;

// Each timed call feeds something of its result into this. Being volatile, its reads and writes
// must really happen, which keeps the optimizer from dropping the calls as unused.
volatile std::size_t sink;

// Takes a step that makes callsPerRun calls, repeats it often enough for the clock to measure
// well, and returns the median time of a single call. A wrong callsPerRun scales the result
// without any other sign.
template <typename Call>
double NanosecondsPerCall(Call call, int callsPerRun) {
    using Clock = std::chrono::steady_clock;
    long runs = 1;
    for (;;) {  // enough runs for a round of 20 ms
        const auto start = Clock::now();
        for (long i = 0; i < runs; ++i) call();
        if (Clock::now() - start >= std::chrono::milliseconds(20)) break;
        // Doubling stops at the first count that lasts 20 ms. A step of 1 µs falls short at 16384
        // runs (16.4 ms) and settles at 32768. These trial runs are not recorded, but they also
        // warm up the caches for the rounds below.
        runs *= 2;
    }
    std::vector<double> rounds;
    for (int round = 0; round < 15; ++round) {
        const auto start = Clock::now();
        for (long i = 0; i < runs; ++i) call();
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        // A round of 28 ms over 1000 runs of 14 texts is 14000 calls, hence 2000 ns a call.
        rounds.push_back(elapsed.count() / static_cast<double>(runs * callsPerRun));
    }
    std::sort(rounds.begin(), rounds.end());
    // The eighth of 15 sorted rounds, so a few rounds disturbed by other load do not shift the
    // result as they would a mean.
    return rounds[rounds.size() / 2];
}

// The column widths match the heading printed in main; the longest case name fills its 26
// characters exactly.
void Report(const char* name, double nanoseconds) {
    std::printf("%-26s %10.1f\n", name, nanoseconds);
}

}  // namespace

int main() {
    // Values also sets the decimal mark to a point, which the ParseReal case below relies on for
    // the same texts. Without this call first, the mark would have to be set here.
    const std::vector<Extended> values = Values();
    const auto textCount = static_cast<int>(kTexts.size());
    const auto valueCount = static_cast<int>(values.size());

    std::printf("%-26s %10s\n", "case", "ns a call");
    Report("ParseReal", NanosecondsPerCall(
                            [&] {
                                for (const auto& t : kTexts) {
                                    // A number taken from the parsed value's fields is enough to
                                    // make the result count as used.
                                    sink =
                                        sink + static_cast<std::size_t>(
                                                   ohmira::FieldsOf(ohmira::ParseReal(t)).Biased());
                                }
                            },
                            textCount));
    Report("FormatReal", NanosecondsPerCall(
                             [&] {
                                 for (const Extended v : values)
                                     sink = sink + ohmira::FormatReal(v).size();
                             },
                             valueCount));
    // The remaining cases use a comma, as in "2,5". This has to stay after the two cases above,
    // whose texts are written with a point.
    ohmira::SetLocaleDecimalMark(',');
    Report("DiameterToSection 2,5",
           NanosecondsPerCall([] { sink = sink + ohmira::DiameterToSection("2,5").size(); }, 1));
    Report("SectionToDiameter 10",
           NanosecondsPerCall([] { sink = sink + ohmira::SectionToDiameter("10").size(); }, 1));
    Report("SizeBreaker 1-phase 2300", NanosecondsPerCall(
                                           [] {
                                               const auto s = ohmira::SizeBreaker(0, 0, "2300");
                                               sink = sink + s.breakerText->size();
                                           },
                                           1));
    Report("SizeBreaker 3-phase 2300", NanosecondsPerCall(
                                           [] {
                                               // Phase index 1 divides the power by the square root
                                               // of 3 times 400, about 692.8: 2300 gives 3.3,
                                               // rounded to 3 A, and the band 2 to 3 yields "3x
                                               // B6".
                                               const auto s = ohmira::SizeBreaker(1, 0, "2300");
                                               // breakerText is filled only when the sizing runs
                                               // through, so it may be dereferenced here because
                                               // 2300 is a readable power.
                                               sink = sink + s.breakerText->size();
                                           },
                                           1));
    Report("SizeBreaker unreadable 23x", NanosecondsPerCall(
                                             [] {
                                                 const auto s = ohmira::SizeBreaker(1, 0, "23x");
                                                 // Here the sizing stops before breakerText is set,
                                                 // so the case reads the completed flag, which is
                                                 // there either way.
                                                 sink = sink + s.completed;
                                             },
                                             1));
    return 0;
}
