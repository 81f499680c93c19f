// When weather updates run, and on which thread: the main window's timers
// run one on the UI thread, its creation, timer 6 and message 1327 start the
// worker. Updates never overlap (weather_update.h).
#pragma once

#include <windows.h>

#include "weather_update.h"

namespace weather {

// One update on the calling thread; true when a forecast was parsed. While a
// worker is updating, nothing happens: the worker brings the forecast.
bool UpdateWeather(HWND mainWindow);
// A worker thread that runs UpdateWeather until it succeeds, at most 5 times.
void StartWeatherWorker(HWND mainWindow);

// The services the program asks, on their fixed hosts: the weather service's
// IP location and forecast page, and the second forecast service.
Endpoints BuiltInEndpoints();
// Points the program's updates elsewhere. Only a test build of the program
// calls this; the program itself always asks the built-in services.
void UseEndpoints(const Endpoints& endpoints);

}  // namespace weather
