// Benchmarks of the clock-text core: parsing and rendering each preset format
// (the clock renders both lines every second and on every size query) and the
// lunar conversion.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "core/clock_format.h"
#include "core/clock_presets.h"
#include "core/lunar_calendar.h"

namespace {

constexpr const auto& kPresets = core::kClockPresets;

void ParseClockFormat(benchmark::State& state) {
    const wchar_t* format = kPresets[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(core::ParseClockFormat(format));
}
BENCHMARK(ParseClockFormat)->DenseRange(0, 14)->ArgName("preset");

// One line of a preset, with the system clock as the clock itself uses it.
void RenderClockLine(benchmark::State& state) {
    const core::ClockFormat f = core::ParseClockFormat(kPresets[static_cast<std::size_t>(state.range(0))]);
    const bool second = state.range(1) == 2;
    const std::wstring& line = second ? f.line2 : f.line1;
    const core::TokenList& tokens = second ? f.tokens2 : f.tokens1;
    for (auto _ : state) benchmark::DoNotOptimize(core::RenderClockLine(line, tokens));
}
void PresetLines(benchmark::internal::Benchmark* b) {
    b->ArgNames({"preset", "line"});
    for (int i = 0; i < static_cast<int>(kPresets.size()); ++i) {
        b->Args({i, 1});
        if (!core::ParseClockFormat(kPresets[static_cast<std::size_t>(i)]).oneLine) b->Args({i, 2});
    }
}
BENCHMARK(RenderClockLine)->Apply(PresetLines);

// Days spread over the whole range 1901-2050 (every seventh day of each
// month, visited in a scattered order), so the year walk runs from its
// shortest to its longest.
void SolarToLunar(benchmark::State& state) {
    struct Ymd {
        int y, m, d;
    };
    std::vector<Ymd> days;
    for (int y = 1901; y <= 2050; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= core::GregorianMonthDays(y, m); d += 7) days.push_back({y, m, d});
    std::size_t i = 0;
    for (auto _ : state) {
        const Ymd& day = days[i];
        benchmark::DoNotOptimize(core::SolarToLunar(day.y, day.m, day.d));
        i += 97;
        if (i >= days.size()) i -= days.size();
    }
}
BENCHMARK(SolarToLunar);

}  // namespace

BENCHMARK_MAIN();
