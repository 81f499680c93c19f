#include "weather_cycle.h"

#include "open_meteo_forecast.h"
#include "shell/data_files.h"

namespace weather {
namespace {

Endpoints& ProgramEndpoints() {
    static Endpoints endpoints = BuiltInEndpoints();
    return endpoints;
}

UpdateContext ProgramContext(HWND mainWindow) {
    UpdateContext context;
    context.endpoints = ProgramEndpoints();
    context.configFolder = shell::ConfigFolder();
    context.mainWindow = mainWindow;
    return context;
}

}  // namespace

Endpoints BuiltInEndpoints() {
    return {L"https://wgeo.weather.com.cn/ip/", L"http://m.weather.com.cn/data/", kOpenMeteoForecast};
}

void UseEndpoints(const Endpoints& endpoints) { ProgramEndpoints() = endpoints; }

bool UpdateWeather(HWND mainWindow) { return UpdateUnlessBusy(ProgramContext(mainWindow)); }

void StartWeatherWorker(HWND mainWindow) { StartWorker(ProgramContext(mainWindow)); }

}  // namespace weather
