// Ravlo.exe for the tests: the program as shipped, except that its weather
// updates and its holiday look-ups ask the local stand-in for the services.
// The test names the place on the stand-in in RAVLO_WEATHER_BASE, the live
// data's endpoint there in RAVLO_LIVE (by default the base's
// "/weather_index/"), the second forecast service's in RAVLO_OPEN_METEO, and
// the holiday sources' case in RAVLO_HOLIDAY_BASE (without it: a port where
// nothing listens), and in RAVLO_TODAY (YYYY-MM-DD) the day the holiday
// look-ups take as today; the program itself reads no environment.
#include <windows.h>

#include <cstdio>
#include <string>

#include "online/holiday_update.h"
#include "online/weather_cycle.h"
#include "shell/program.h"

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
    std::wstring holidays = Environment(L"RAVLO_HOLIDAY_BASE");
    if (holidays.empty()) holidays = L"http://127.0.0.1:" + Environment(L"RAVLO_CLOSED_PORT");
    weather::UseHolidaySources({holidays + L"/holiday-cn/", holidays + L"/chinese-days/"});
    core::LocalTime today{0, 0, 0, 12, 0, 0};  // noon of RAVLO_TODAY's day
    const std::wstring day = Environment(L"RAVLO_TODAY");
    if (std::swscanf(day.c_str(), L"%4d-%2d-%2d", &today.year, &today.month, &today.day) == 3) {
        static const core::FixedTimeSource fixed(today);
        weather::UseHolidayClock(fixed);
    }
    return shell::RunProgram();
}
