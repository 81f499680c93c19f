// Ravlo.exe for the tests: the program as shipped, except that its weather
// updates ask the local stand-in for the two services. The test names the
// place on the stand-in in RAVLO_WEATHER_BASE; the program itself reads no
// environment.
#include <windows.h>

#include <string>

#include "shell/program.h"
#include "weather/weather_cycle.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t base[1024] = {};
    GetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", base, 1024);
    weather::UseEndpoints({std::wstring(base) + L"/ipaddress", std::wstring(base) + L"/data/"});
    return shell::RunProgram();
}
