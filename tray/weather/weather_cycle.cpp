/*
 * Fills in an UpdateContext with the program's own endpoints, configuration folder and main
 * window, and starts weather workers with it. Records and clock stay unset, which selects the
 * program's weather document and the local time. Endpoints are copied per start, so UseEndpoints
 * affects only workers started after it.
 */
#include "weather/weather_cycle.h"

#include "app/app_globals.h"
#include "weather/open_meteo_forecast.h"

namespace weather {
namespace {

Endpoints& ProgramEndpoints() {
    // Never destroyed: read by updates that an exit does not wait for.
    static Endpoints* const endpoints = new Endpoints(BuiltInEndpoints());
    return *endpoints;
}

UpdateContext ProgramContext(HWND mainWindow) {
    UpdateContext context;
    context.endpoints = ProgramEndpoints();
    context.configFolder = app::App().configFolder;
    context.mainWindow = mainWindow;
    return context;
}

}  // namespace

Endpoints BuiltInEndpoints() {
    return {L"https://wgeo.weather.com.cn/ip/", L"http://m.weather.com.cn/data/", kOpenMeteoForecast};
}

void UseEndpoints(const Endpoints& endpoints) { ProgramEndpoints() = endpoints; }

void StartWeatherWorker(HWND mainWindow) { StartWorker(ProgramContext(mainWindow)); }

void StartWeatherWorkerUnlessBusy(HWND mainWindow) { StartWorkerUnlessBusy(ProgramContext(mainWindow)); }

}  // namespace weather
