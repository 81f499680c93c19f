// The readers of the weather services' replies on what they may be sent: the
// second service's reply and the weather service's live data, each as
// recorded, padded to the 1 MiB a reply may have, as 1 MiB of nesting, which
// is refused, and as 1 MiB of small objects.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/weather/weather_fixture.h"
#include "tools/clocktext/utf8.h"
#include "weather/live_reply.h"
#include "weather/open_meteo_forecast.h"
#include "weather/open_meteo_reply.h"

namespace {

std::size_t Utf8Bytes(const std::wstring& text) { return clocktext::ToUtf8(text).size(); }

// The second service's reply: the recorded one (about 700 bytes), one padded
// to the 1 MiB it may have, 1 MiB of nesting, which is refused, and one with
// a member of 1 MiB of empty objects.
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
// A member of 1 MiB of empty objects, which a library callback parse took
// 40 s over.
void OpenMeteoEmptyObjects1M(benchmark::State& state) {
    std::wstring reply = test::FixtureText("weather/open-meteo-beijing.json");
    const std::size_t copies = (weather::kMaxOpenMeteoReplyBytes - Utf8Bytes(reply)) / 3 - 8;
    std::wstring objects = L"{}";
    for (std::size_t i = 1; i < copies; ++i) objects += L",{}";
    reply.insert(reply.find(L'{') + 1, L"\"x\":[" + objects + L"],");
    ReadOpenMeteo(state, reply, true);
}
BENCHMARK(OpenMeteoRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenMeteoPadded1M)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenMeteoNested1M)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenMeteoEmptyObjects1M)->Unit(benchmark::kMillisecond);

// The weather service's live data: the whole Shenzhen capture (about 5 KB,
// with a warning), the same with fc.f made 1 MiB long by small objects (the
// worst case of a library callback parse: 14 s for the empty ones), with a
// block padded to just under 1 MiB, and a fc of 1 MiB of nesting, which is
// refused.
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
// The Shenzhen capture with fc.f's five days followed by `part`s to 1 MiB:
// tens of thousands of small objects, each of a kind the reader keeps.
std::wstring ManyParts(const std::wstring& part) {
    std::wstring reply = ShenzhenCapture();
    const std::size_t end = reply.rfind(L"]}");
    const std::size_t copies = (weather::kMaxLiveReplyBytes - Utf8Bytes(reply)) / (Utf8Bytes(part) + 1);
    std::wstring parts;
    for (std::size_t i = 0; i < copies; ++i) parts += L"," + part;
    reply.insert(end, parts);
    return reply;
}
void LiveSmallObjects1M(benchmark::State& state) { ReadLive(state, ManyParts(L"{\"fi\":\"1/1\"}"), true); }
void LiveEmptyObjects1M(benchmark::State& state) { ReadLive(state, ManyParts(L"{}"), true); }
void LiveNumbers1M(benchmark::State& state) { ReadLive(state, ManyParts(L"[1,2,3,4,5,6,7]"), true); }
void LiveNested1M(benchmark::State& state) {
    const std::size_t half = weather::kMaxLiveReplyBytes / 2 - 16;
    ReadLive(state, L"var fc ={\"f\":" + std::wstring(half, L'[') + std::wstring(half, L']') + L"};", false);
}
BENCHMARK(LiveRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(LiveSmallObjects1M)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveEmptyObjects1M)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveNumbers1M)->Unit(benchmark::kMillisecond);
BENCHMARK(LivePadded1M)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveNested1M)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
