// The forecast pattern's matcher on a matching page of about 3 KB and on
// pages of repeated keys that do not match (64 KB and 1 MiB): a reply of
// several forecasts, or whatever else answers on a plain-HTTP link, must not
// stall the update. The plain backtracker runs beside it on the short pages
// for comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/weather/reference_matcher.h"
#include "tests/weather/weather_fixture.h"
#include "tools/clocktext/utf8.h"
#include "weather/forecast_page.h"
#include "weather/group_pattern.h"
#include "weather/live_reply.h"
#include "weather/open_meteo_forecast.h"
#include "weather/open_meteo_reply.h"

namespace {

std::size_t Utf8Bytes(const std::wstring& text) { return clocktext::ToUtf8(text).size(); }

// The recorded page with more trailing pairs, to about `bytes` bytes.
std::wstring MatchingPage(std::size_t bytes) {
    std::wstring page = test::ForecastFixture();
    const std::size_t close = page.rfind(L"}}");
    std::wstring extra;
    for (int i = 0; Utf8Bytes(page) + Utf8Bytes(extra) < bytes; ++i)
        extra += L",\"extra" + std::to_wstring(i) + L"\":\"较适宜\"";
    page.insert(close, extra);
    return page;
}

// Copies of the recorded page without "index_co", to at least `bytes` bytes.
std::wstring RepeatedKeys(std::size_t bytes) {
    const std::wstring one = test::WithoutPair(test::ForecastFixture(), L"index_co");
    const std::size_t oneBytes = Utf8Bytes(one);
    std::wstring page;
    for (std::size_t n = 0; n < bytes; n += oneBytes) page += one;
    return page;
}

void Match(benchmark::State& state, const std::wstring& page, bool matches) {
    const weather::GroupPattern pattern(weather::ForecastPattern());
    for (auto _ : state) {
        const auto groups = pattern.Match(page);
        if (groups.has_value() != matches) state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(groups);
    }
    state.counters["bytes"] = static_cast<double>(Utf8Bytes(page));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * Utf8Bytes(page)));
}

void MatchingPage3K(benchmark::State& state) { Match(state, MatchingPage(3 * 1024), true); }
void NotMatching64K(benchmark::State& state) { Match(state, RepeatedKeys(64 * 1024), false); }
void NotMatching1M(benchmark::State& state) { Match(state, RepeatedKeys(1024 * 1024), false); }
BENCHMARK(MatchingPage3K);
BENCHMARK(NotMatching64K)->Unit(benchmark::kMicrosecond);
BENCHMARK(NotMatching1M)->Unit(benchmark::kMillisecond);

// The whole page read: the match and the fields taken from it.
void ReadForecastPage3K(benchmark::State& state) {
    const std::wstring page = MatchingPage(3 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(weather::ReadForecastPage(page));
}
BENCHMARK(ReadForecastPage3K);

// A plain backtracker on the same kind of input: copies of the page without
// its last key. Its work multiplies with every copy.
void BacktrackerNotMatching(benchmark::State& state) {
    const std::wstring one = test::WithoutPair(test::ForecastFixture(), L"index_co");
    std::wstring page;
    for (long i = 0; i < state.range(0); ++i) page += one;
    for (auto _ : state) {
        const reference::Outcome outcome = reference::Match(weather::ForecastPattern(), page, 1LL << 62);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BacktrackerNotMatching)->ArgName("copies")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BacktrackerMatching3K(benchmark::State& state) {
    const std::wstring page = MatchingPage(3 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(reference::Match(weather::ForecastPattern(), page, 1LL << 62));
}
BENCHMARK(BacktrackerMatching3K)->Unit(benchmark::kMicrosecond);

// The second service's reply: the recorded one (about 700 bytes), one padded
// to the 1 MiB it may have, and 1 MiB of nesting, which is refused.
void ReadOpenMeteo(benchmark::State& state, const std::wstring& reply, bool serves) {
    for (auto _ : state) {
        const auto forecast = weather::ReadOpenMeteoForecast(reply);
        if (forecast.has_value() != serves) state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(forecast);
    }
    state.counters["bytes"] = static_cast<double>(Utf8Bytes(reply));
}

void OpenMeteoRecorded(benchmark::State& state) {
    ReadOpenMeteo(state, test::FixtureText("weather/open-meteo-beijing.json"), true);
}
void OpenMeteoPadded1M(benchmark::State& state) {
    ReadOpenMeteo(state, test::PaddedOpenMeteoReply(weather::kMaxOpenMeteoReplyBytes), true);
}
void OpenMeteoNested1M(benchmark::State& state) {
    const std::size_t half = weather::kMaxOpenMeteoReplyBytes / 2;
    ReadOpenMeteo(state, std::wstring(half, L'[') + std::wstring(half, L']'), false);
}
BENCHMARK(OpenMeteoRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenMeteoPadded1M)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenMeteoNested1M)->Unit(benchmark::kMillisecond);

// The weather service's live data: the whole Shenzhen capture (about 5 KB,
// with a warning), the same with a block padded to just under 1 MiB, and a
// fc of 1 MiB of nesting, which is refused.
void ReadLive(benchmark::State& state, const std::wstring& reply, bool serves) {
    const std::tm today = test::LocalTime(2021, 7, 6, 16, 5);
    for (auto _ : state) {
        const auto forecast = weather::ReadLiveReply(reply, today);
        if (forecast.has_value() != serves) state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(forecast);
    }
    state.counters["bytes"] = static_cast<double>(Utf8Bytes(reply));
}

std::wstring ShenzhenCapture() { return test::FixtureText("weather/samples/live-index-shenzhen-2021-07-06-alarm.txt"); }

void LiveRecorded(benchmark::State& state) { ReadLive(state, ShenzhenCapture(), true); }
void LivePadded1M(benchmark::State& state) {
    const std::wstring reply = ShenzhenCapture();
    const std::size_t room = weather::kMaxLiveReplyBytes - Utf8Bytes(reply) - 32;
    ReadLive(state, L"var pad ={\"x\":\"" + std::wstring(room, L'x') + L"\"};" + reply, true);
}
void LiveNested1M(benchmark::State& state) {
    const std::size_t half = weather::kMaxLiveReplyBytes / 2 - 16;
    ReadLive(state, L"var fc ={\"f\":" + std::wstring(half, L'[') + std::wstring(half, L']') + L"};", false);
}
BENCHMARK(LiveRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(LivePadded1M)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveNested1M)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
