// Timed harness for one whole weather update against the local stand-in for
// the services (run inside tests/weather/weather_server.py): the location
// reply, the city code, the page (or, without one, the second forecast
// service), the parse, and the five records stored in a real weather
// document. Prints the time of an update and how many times it
// rewrote the weather file (once for every stored value that changed).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "config/xml_config.h"
#include "support/test_files.h"
#include "support/weather_server.h"
#include "tests/weather/weather_fixture.h"
#include "weather/forecast.h"
#include "weather/weather_update.h"

using namespace testing_win;

namespace {

std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct Row {
    const char* what;
    double medianMs;
    double rewrites;  // per update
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
    CopyFileW(WinPath(RAVLO_CITY_LIST).c_str(), (folder + L"\\CityList.ini").c_str(), FALSE);
    config::XmlConfig document;
    document.Open(folder + L"\\Weatherlist.xml", L"WeatherList");

    const std::wstring page = test::ForecastFixture();
    // Another forecast: every temperature, weather text and wind differs.
    const std::wstring other = Replaced(Replaced(Replaced(page, L"℃", L"度"), L"云", L"雲"), L"风", L"風");
    server.Put(L"/bench/ipaddress", Encode(L"ipLocation(\"联通\",\"中国\",\"北京市\",\"北京市\");", 936));
    auto serve = [&](const std::wstring& p) { server.Put(L"/bench/data/101010100.html", Encode(p, CP_UTF8)); };

    int rewrites = 0;
    weather::UpdateContext context;
    context.endpoints = {server.Url(L"/bench/ipaddress"), server.Url(L"/bench/data/")};
    context.configFolder = folder;
    context.records = &document;
    context.rewrites = &rewrites;
    int day = 3;
    context.now = [&day] { return test::LocalTime(2011, 5, day, 12, 0); };

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    auto measure = [&](const char* what, int n, auto before) {
        std::vector<double> ms;
        rewrites = 0;
        for (int i = 0; i < n; ++i) {
            before(i);
            LARGE_INTEGER from, to;
            QueryPerformanceCounter(&from);
            const bool ok = weather::RunUpdate(context);
            QueryPerformanceCounter(&to);
            if (!ok) std::fprintf(stderr, "weather_bench: an update failed (%s)\n", what);
            ms.push_back(static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
                         static_cast<double>(frequency.QuadPart));
        }
        std::sort(ms.begin(), ms.end());
        return Row{what, ms[ms.size() / 2], static_cast<double>(rewrites) / n, n};
    };

    std::vector<Row> rows;
    rows.push_back(measure("first update, no weather file yet", 1, [&](int) { serve(page); }));
    rows.push_back(measure("the same forecast again", runs, [&](int) {}));
    rows.push_back(measure("the same forecast, a day later each time", runs, [&](int) { ++day; }));
    rows.push_back(measure("a new forecast each time, same day", runs, [&](int i) { serve(i % 2 ? page : other); }));
    // The page gone: a 404, then the second service, over HTTPS where the
    // stand-in can be trusted (the program asks it over HTTPS only).
    server.Remove(L"/bench/data/101010100.html");
    context.endpoints.openMeteo = server.SecureUrl(L"/openmeteo/ok/v1/forecast");
    rows.push_back(measure(
        server.secure() ? "the page gone: the second service (HTTPS)" : "the page gone: the second service (HTTP)",
        runs, [&](int) { ++day; }));

    std::printf("%-44s %10s %12s %8s\n", "one whole update", "median ms", "rewrites", "updates");
    for (const Row& r : rows) std::printf("%-44s %10.2f %12.1f %8d\n", r.what, r.medianMs, r.rewrites, r.updates);
    return 0;
}
