#include "weather_cycle.h"

#include "shell/app_globals.h"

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
    context.configFolder = shell::App().configFolder;
    context.mainWindow = mainWindow;
    return context;
}

}  // namespace

Endpoints BuiltInEndpoints() {
    return {L"http://wgeo.weather.com.cn/ipaddress", L"http://m.weather.com.cn/data/"};
}

void UseEndpoints(const Endpoints& endpoints) { ProgramEndpoints() = endpoints; }

void StartWeatherWorker(HWND mainWindow) { StartWorker(ProgramContext(mainWindow)); }

void StartWeatherWorkerUnlessBusy(HWND mainWindow) { StartWorkerUnlessBusy(ProgramContext(mainWindow)); }

}  // namespace weather
