/*
 * Builds each update's context from the process-wide endpoints, the configuration folder and the
 * listener window, and hands it to a worker thread.
 */
#include "online/weather_cycle.h"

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
    // A copy, so a later UseEndpoints changes only the updates started after it.
    context.endpoints = ProgramEndpoints();
    context.configFolder = app::App().configFolder;
    context.listener = mainWindow;
    return context;
}

}  // namespace

Endpoints BuiltInEndpoints() {
    return {L"https://wgeo.weather.com.cn/ip/", L"https://d1.weather.com.cn/weather_index/", kOpenMeteoForecast};
}

void UseEndpoints(const Endpoints& endpoints) { ProgramEndpoints() = endpoints; }

bool StartWeatherWorker(HWND mainWindow, bool queued) {
    const UpdateContext context = ProgramContext(mainWindow);
    // StartWorker gives the thread its own copy, so `context` may go out of scope while the update
    // runs.
    return static_cast<bool>(queued ? StartWorker(context) : StartWorkerUnlessBusy(context));
}

}  // namespace weather
