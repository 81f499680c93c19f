// Timed harness for one whole weather update against the local stand-in for
// the services (run inside tests/weather/weather_server.py): the location
// reply, the city code, the live data (or, without it, the second forecast
// service), the reading, and the records stored in a real weather document,
// as the main window stores them. Prints the time of an update and how many
// times it saved the weather file (at most once, when a value changed).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "config/forecast_store.h"
#include "config/xml_config.h"
#include "online/weather_update.h"
#include "protocol/product_names.h"
#include "support/test_files.h"
#include "support/weather_server.h"
#include "tests/weather/weather_fixture.h"
#include "weather/forecast.h"

using namespace testing_win;

namespace {

struct Row {
    const char* what;
    double medianMs;
    double saves;  // per update
    int updates;
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int runs = quick ? 3 : 21;
    const WeatherServer server;
    if (!server.running()) {
        std::fprintf(stderr, "weather_bench: run it through tests/weather/weather_server.py\n");
        return 1;
    }
    const std::wstring folder = FreshFolder(L"bench-weather");
    CopyFileW(WinPath(RAVLO_CITY_LIST).c_str(), (folder + L"\\" + kCityListFile).c_str(), FALSE);
    config::XmlConfig document;
    document.Open(folder + L"\\" + kWeatherFile, kWeatherRoot);

    server.Put(L"/bench/ipaddress", Encode(L"ipLocation(\"联通\",\"中国\",\"北京市\",\"北京市\");", 936));
    auto live = [&](const wchar_t* kind) { return server.Url(std::wstring(L"/live/") + kind + L"/weather_index/"); };

    int saves = 0;
    weather::UpdateContext context;
    context.endpoints = {server.Url(L"/bench/ipaddress"), live(L"shenzhen"), L""};
    context.configFolder = folder;
    int day = 3;

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    auto measure = [&](const char* what, int n, auto before) {
        std::vector<double> ms;
        saves = 0;
        for (int i = 0; i < n; ++i) {
            before(i);
            LARGE_INTEGER from, to;
            QueryPerformanceCounter(&from);
            const std::optional<weather::FetchedForecast> forecast = weather::RunUpdate(context).forecast;
            if (forecast)
                saves += weather::StoreForecast(document, *forecast, test::LocalTime(2011, 5, day, 12, 0)) > 0;
            QueryPerformanceCounter(&to);
            if (!forecast) std::fprintf(stderr, "weather_bench: an update failed (%s)\n", what);
            ms.push_back(static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
                         static_cast<double>(frequency.QuadPart));
        }
        std::sort(ms.begin(), ms.end());
        return Row{what, ms[ms.size() / 2], static_cast<double>(saves) / n, n};
    };

    std::vector<Row> rows;
    rows.push_back(measure("first update, no weather file yet", 1, [&](int) {}));
    rows.push_back(measure("the same forecast again", runs, [&](int) {}));
    rows.push_back(measure("the same forecast, a day later each time", runs, [&](int) { ++day; }));
    rows.push_back(measure("a new forecast each time, same day", runs,
                           [&](int i) { context.endpoints.livePrefix = live(i % 2 ? L"shenzhen" : L"liaocheng"); }));
    // The live data gone: a 404, then the second service, over HTTPS where
    // the stand-in can be trusted (the program asks it over HTTPS only).
    context.endpoints.livePrefix = server.Url(L"/bench/none/");
    context.endpoints.openMeteo = server.SecureUrl(L"/openmeteo/ok/v1/forecast");
    rows.push_back(measure(server.secure() ? "the live data gone: the second service (HTTPS)"
                                           : "the live data gone: the second service (HTTP)",
                           runs, [&](int) { ++day; }));

    std::printf("%-47s %10s %8s %8s\n", "one whole update", "median ms", "saves", "updates");
    for (const Row& r : rows) std::printf("%-47s %10.2f %8.1f %8d\n", r.what, r.medianMs, r.saves, r.updates);
    return 0;
}
