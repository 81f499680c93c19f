// When weather updates run, and on which thread.
#pragma once

#include <windows.h>

namespace weather {

// One update on the calling thread; true when a forecast was parsed.
bool UpdateWeather(HWND mainWindow);
// A worker thread that runs UpdateWeather until it succeeds, at most 5 times.
void StartWeatherWorker(HWND mainWindow);

}  // namespace weather
