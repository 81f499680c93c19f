// One weather update and the worker that runs it, with everything they talk
// to passed in: the program passes its built-in services and its main window
// (weather_cycle.h); the tests pass a local server and a window of their own.
// The update only asks and reads; its result goes, with its data, to one
// listener window, which keeps, stores and shows it on its own thread.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "weather/fetched_forecast.h"
#include "win/handles.h"

namespace weather {

struct Endpoints {
    std::wstring location;    // the IP-location reply
    std::wstring livePrefix;  // the weather service's live data; the city code and ".html" follow
    std::wstring openMeteo;   // the second forecast service; empty: none is asked
};

struct UpdateContext {
    Endpoints endpoints;
    std::wstring configFolder;  // holds "CityList.ini"
    // Gets kMsgWeatherUpdate, posted, with lParam the update's UpdateOutcome,
    // which it then owns (app::TakeResult).
    HWND listener = nullptr;
};

// Why an update brought no forecast, as a user is told it.
enum class UpdateFailure {
    kNone,           // it brought one
    kNoConnection,   // no request reached any server: no network
    kServiceFailed,  // a service was reached, but none gave a forecast (an error, no answer in time, a bad reply)
    kNoPlace,        // no city to ask for: none set, and the location reply named none
};

struct UpdateOutcome {
    std::optional<FetchedForecast> forecast;  // nothing: no source gave one
    UpdateFailure failure = UpdateFailure::kNone;
};

// Asks the location service and finds the city code; then the live data,
// and when it gives no usable forecast, the second forecast service for the
// city's coordinates. The forecast of the first that serves, or nothing and
// why. Runs on the calling thread; blocks while the requests run. Touches no
// window and no document.
UpdateOutcome RunUpdate(const UpdateContext& context);

// A thread that runs one update, after any running update has ended, and
// posts its outcome to the listener (app/posted_result.h). Its handle, null
// when no thread could be started.
win::Handle StartWorker(const UpdateContext& context);

// The same unless a worker is running already: then nothing is started (null).
win::Handle StartWorkerUnlessBusy(const UpdateContext& context);

// Waits, at most `timeoutMs`, until no worker runs; true when none does.
bool WaitForWorkers(DWORD timeoutMs);

}  // namespace weather
