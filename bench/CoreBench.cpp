// Number reading and writing against glibc on the same inputs, and the calculators end to end.
// Prints each pair's ours/glibc ratio after the usual table.

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchInputs.h"
#include "core/BreakerSizing.h"
#include "core/CrossSection.h"
#include "core/NumberText.h"

namespace {

using bench::kTexts;
using bench::Values;

using ohmira::Extended;

// The decimal mark is a setting the benchmarks share, and the end-to-end ones below switch it to a
// comma, so each benchmark sets the mark it needs before its loop.
void ParseRealOurs(benchmark::State& state) {
    ohmira::SetLocaleDecimalMark('.');
    for (auto _ : state) {
        for (const auto& t : kTexts) benchmark::DoNotOptimize(ohmira::ParseReal(t));
    }
    // One iteration reads all 14 texts, so the table's time is for the whole list, while the items
    // rate counts single numbers.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kTexts.size()));
}

// strtold takes its decimal mark from the C locale, not from SetLocaleDecimalMark. Under a locale
// with a comma it would stop at the point and read "2.5" as 2, which is why main pins the "C"
// locale.
void ParseRealGlibc(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& t : kTexts) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kTexts.size()));
}

void FormatRealOurs(benchmark::State& state) {
    ohmira::SetLocaleDecimalMark('.');
    // Built before the loop, so that the parsing inside Values is not timed.
    const auto values = Values();
    for (auto _ : state) {
        for (Extended v : values) benchmark::DoNotOptimize(ohmira::FormatReal(v));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

void FormatRealGlibc(benchmark::State& state) {
    std::vector<long double> values;
    // Converted ahead of the loop, so that only the formatting is timed against ours.
    for (Extended v : Values()) values.push_back(static_cast<long double>(v));
    for (auto _ : state) {
        for (long double v : values) {
            // At 15 significant digits the longest text is a sign, the digits with their point and
            // an exponent such as e-4951: 23 characters, well within the buffer.
            char buffer[48];
            std::snprintf(buffer, sizeof buffer, "%.15Lg", v);
            // The same work as ours: the result ends up in a string.
            benchmark::DoNotOptimize(std::string(buffer));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

void DiameterToSectionEndToEnd(benchmark::State& state) {
    ohmira::SetLocaleDecimalMark(',');
    for (auto _ : state) benchmark::DoNotOptimize(ohmira::DiameterToSection("2,5"));
}

void SectionToDiameterEndToEnd(benchmark::State& state) {
    ohmira::SetLocaleDecimalMark(',');
    for (auto _ : state) benchmark::DoNotOptimize(ohmira::SectionToDiameter("10"));
}

// The argument is the phase index. With 0 the power is read as an integer and divided by 240: 2300
// gives 9 A, which falls in the band 8 to 13 and yields "B16". With 1 it goes through ParseReal, a
// square root and a division instead.
void SizeBreakerEndToEnd(benchmark::State& state) {
    ohmira::SetLocaleDecimalMark(',');
    const int phase = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ohmira::SizeBreaker(phase, 0, "2300"));
}

// Times the failing path: SizeBreaker catches the core's exception itself and returns a result
// that is not completed, so nothing is thrown into this loop.
void SizeBreakerUnreadable(benchmark::State& state) {
    ohmira::SetLocaleDecimalMark(',');
    for (auto _ : state) benchmark::DoNotOptimize(ohmira::SizeBreaker(1, 0, "23x"));
}

// The function names become the benchmark names, and PrintRatios finds its pairs by them: a pair
// must share its stem and end in Ours and Glibc.
BENCHMARK(ParseRealOurs);
BENCHMARK(ParseRealGlibc);
BENCHMARK(FormatRealOurs);
BENCHMARK(FormatRealGlibc);
BENCHMARK(DiameterToSectionEndToEnd);
BENCHMARK(SectionToDiameterEndToEnd);
BENCHMARK(SizeBreakerEndToEnd)->Arg(0)->Arg(1);
BENCHMARK(SizeBreakerUnreadable);

// Keeps each run's time per iteration so that the pairs can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates such as the mean of repeated runs are passed over, and so are runs
            // without iterations, which have no time to compare. When a benchmark is repeated, its
            // last run replaces the earlier ones.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
        // The base class still prints the usual table; without this call only the ratios would
        // appear.
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        for (const char* name : {"ParseReal", "FormatReal"}) {
            const auto ours = times_.find(std::string(name) + "Ours");
            const auto glibc = times_.find(std::string(name) + "Glibc");
            // A command-line filter can leave out one or both halves of a pair; that pair then
            // prints nothing.
            if (ours == times_.end() || glibc == times_.end()) continue;
            // Each time covers one pass over the same list, so the list's length cancels out: 300
            // ns against 400 ns prints 0.75, and a value below 1 means ours is faster.
            std::printf("%s ours/glibc: %.2f\n", name, ours->second / glibc->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The times are collected while the benchmarks run, so the ratios can only be printed
    // afterwards.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
