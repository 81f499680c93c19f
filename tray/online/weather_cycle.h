// The program's weather updates: every one on a worker thread, so the UI
// thread never waits for the network, each posting its outcome to the main
// window. Updates never overlap (weather_update.h); when they run is the
// main window's (its timers and the update pacing).
#pragma once

#include <windows.h>

#include "online/weather_update.h"

namespace weather {

// A worker that runs one update, unless one is running already (`queued`:
// even then, after it); true when one was started.
bool StartWeatherWorker(HWND mainWindow, bool queued = false);

// The services the program asks, on their fixed hosts: the weather service's
// IP location and live data, and the second forecast service.
Endpoints BuiltInEndpoints();
// Points the program's updates elsewhere. Only a test build of the program
// calls this; the program itself always asks the built-in services.
void UseEndpoints(const Endpoints& endpoints);

}  // namespace weather
