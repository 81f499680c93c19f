// One weather update and the worker that retries it, with everything they
// talk to passed in: the program passes its built-in services, its windows
// and its weather document (weather_cycle.h); the tests pass a local server.
#pragma once

#include <windows.h>

#include <ctime>
#include <functional>
#include <string>

#include "common/win_handles.h"
#include "weather/forecast_page.h"

namespace config {
class XmlConfig;
}

namespace weather {

struct Endpoints {
    std::wstring location;        // the IP-location reply
    std::wstring forecastPrefix;  // the city code and ".html" follow
    std::wstring openMeteo;       // the second forecast service; empty: none is asked
};

struct UpdateContext {
    Endpoints endpoints;
    std::wstring configFolder;             // holds "CityList.ini"
    config::XmlConfig* records = nullptr;  // the weather document; null: the program's (forecast_store.h)
    HWND mainWindow = nullptr;             // told to push today's weather to the clock
    std::function<std::tm()> now;          // dates the records; null: the local time
    int* rewrites = nullptr;               // when set, counts the stored values that changed
};

// Asks the location service, finds the city code, fetches and parses the
// forecast page; when the page gives no forecast, asks the second forecast
// service for the city's coordinates. True when a forecast was parsed; it
// then is the forecast, the main window and the panel have been told, and
// the records are stored. Runs on the calling thread; blocks while the
// requests run.
bool RunUpdate(const UpdateContext& context);

// Takes a parsed page: the forecast, the two notifications, the records.
// False, and nothing changed, when the page does not serve.
bool ParseForecast(const std::wstring& page, const UpdateContext& context);
// The same for a forecast already read (a page's or the second service's).
bool PublishForecast(const PageForecast& parsed, const UpdateContext& context);

// A thread that runs updates until one succeeds, at most 5 times, each one
// after any running update has ended. Its handle, null when no thread could
// be started.
win::Handle StartWorker(const UpdateContext& context);
constexpr int kWorkerTries = 5;

// The same unless a worker is running already: then nothing is started (null).
// For the triggers that come round again anyway (the 30-minute timer, a
// taskbar restart).
win::Handle StartWorkerUnlessBusy(const UpdateContext& context);

// Waits, at most `timeoutMs`, until no worker runs; true when none does.
// Sent messages are handled meanwhile.
bool WaitForWorkers(DWORD timeoutMs);

// The popup panel's window, once it exists; kMsgReloadIcons goes to it after a parse.
void SetPanelWindow(HWND panel);
HWND PanelWindow();

}  // namespace weather
