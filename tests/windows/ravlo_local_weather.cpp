// Ravlo.exe for the tests: the program as shipped, except that its weather
// updates ask the local stand-in for the services. The test names the place
// on the stand-in in RAVLO_WEATHER_BASE, the live data's endpoint there in
// RAVLO_LIVE (by default the base's "/weather_index/") and the second
// forecast service's in RAVLO_OPEN_METEO; the program itself reads no
// environment.
#include <windows.h>

#include <string>

#include "shell/program.h"
#include "weather/weather_cycle.h"

namespace {

std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 1024);
    return n < 1024 ? std::wstring(value, n) : std::wstring();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring base = Environment(L"RAVLO_WEATHER_BASE");
    std::wstring live = Environment(L"RAVLO_LIVE");
    if (live.empty()) live = base + L"/weather_index/";
    weather::UseEndpoints({base + L"/ipaddress", live, Environment(L"RAVLO_OPEN_METEO")});
    return shell::RunProgram();
}
