// When weather updates run: every one on a worker thread, so the UI thread
// never waits for the network. The main window's creation, its delayed first
// update and kMsgStartWeather start a worker that retries; the 30-minute
// timer and a taskbar restart start one only when none is running. Updates never overlap
// (weather_update.h).
#pragma once

#include <windows.h>

#include "weather/weather_update.h"

namespace weather {

// A worker that runs updates until one succeeds, at most 5 times.
void StartWeatherWorker(HWND mainWindow);
// The same, unless a worker is running already.
void StartWeatherWorkerUnlessBusy(HWND mainWindow);

// The services the program asks, on their fixed hosts: the weather service's
// IP location and forecast page, and the second forecast service.
Endpoints BuiltInEndpoints();
// Points the program's updates elsewhere. Only a test build of the program
// calls this; the program itself always asks the built-in services.
void UseEndpoints(const Endpoints& endpoints);

}  // namespace weather
