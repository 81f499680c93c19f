#include "weather/weather_update.h"

#include <process.h>

#include <atomic>
#include <memory>

#include "app/tray_messages.h"
#include "weather/city_choice.h"
#include "weather/forecast_store.h"
#include "weather/internet.h"
#include "weather/location_reply.h"
#include "weather/open_meteo_fetch.h"

namespace weather {
namespace {

// Updates never overlap: whoever runs one holds this.
win::SrwLock g_updateLock;
std::atomic<HWND> g_panel{nullptr};
// Workers started and not yet ended, and an event that is set while there
// are none. Plain values that no exit tears down under a running worker.
std::atomic<long> g_workers{0};
HANDLE g_noWorkers = CreateEventW(nullptr, TRUE, TRUE, nullptr);

void WorkerStarts() {
    if (g_workers.fetch_add(1) == 0 && g_noWorkers) ResetEvent(g_noWorkers);
}

void WorkerEnds() {
    if (g_workers.fetch_sub(1) == 1 && g_noWorkers) SetEvent(g_noWorkers);
}

// The detected fields go in under the lock, so the panel never sees half a
// reply and a location the user sets meanwhile is kept.
void StoreDetectedLocation(const std::wstring& reply, const std::wstring& configFolder) {
    LocationInfo detected;
    ParseLocationReply(reply, detected);
    detected.replyUnusable = ReplyCityCode(detected, configFolder).empty();
    SetDetectedLocation(detected);
}

bool GuardedUpdate(const UpdateContext& context) noexcept {
    try {
        return RunUpdate(context);
    } catch (...) {  // out of memory: this update is lost, the program goes on
        return false;
    }
}

unsigned __stdcall WeatherWorker(void* argument) {
    {
        const std::unique_ptr<UpdateContext> context(static_cast<UpdateContext*>(argument));
        for (int i = 0; i < kWorkerTries; ++i) {
            bool done = false;
            {
                const win::ExclusiveHold held = g_updateLock.LockExclusive();
                done = GuardedUpdate(*context);
            }
            if (done) break;
        }
    }
    WorkerEnds();  // last: the context is gone
    return 0;
}

}  // namespace

void SetPanelWindow(HWND panel) { g_panel.store(panel); }
HWND PanelWindow() { return g_panel.load(); }

bool RunUpdate(const UpdateContext& context) {
    StoreDetectedLocation(GetWebAnsi(context.endpoints.location), context.configFolder);
    const std::wstring code = ChooseCityCode(Location(), context.configFolder);
    if (code.empty()) return false;
    if (ParseForecast(GetWebUtf8(context.endpoints.forecastPrefix + code + L".html"), context)) return true;
    // No connection, another status than 200 or a page that does not match.
    const std::optional<PageForecast> second = FetchOpenMeteoForecast(context.endpoints.openMeteo, code);
    return second && PublishForecast(*second, context);
}

bool ParseForecast(const std::wstring& page, const UpdateContext& context) {
    const std::optional<PageForecast> parsed = ReadForecastPage(page);
    return parsed && PublishForecast(*parsed, context);
}

bool PublishForecast(const PageForecast& parsed, const UpdateContext& context) {
    ForecastState forecast = Forecast();
    forecast.days = parsed.days;
    forecast.reminder = parsed.reminder;
    forecast.source = parsed.source;
    SetForecast(forecast);

    // Sent, not posted: the clock and the panel have the new forecast before
    // the records are written.
    if (context.mainWindow) SendMessageW(context.mainWindow, app::kMsgPushWeather, 0, 0);
    if (const HWND panel = PanelWindow()) SendMessageW(panel, app::kMsgReloadIcons, 0, 0);

    const std::tm now = context.now ? context.now() : CurrentLocalTime();
    const int changed = context.records ? StoreForecastRecords(*context.records, parsed.records, now)
                                        : StoreInWeatherDocument(parsed.records, now);
    if (context.rewrites) *context.rewrites += changed;
    return true;
}

win::Handle StartWorker(const UpdateContext& context) {
    auto copy = std::make_unique<UpdateContext>(context);
    WorkerStarts();
    const uintptr_t thread = _beginthreadex(nullptr, 0, &WeatherWorker, copy.get(), 0, nullptr);
    if (!thread) {
        WorkerEnds();
        return win::Handle();
    }
    static_cast<void>(copy.release());  // the worker owns it now
    return win::Handle(reinterpret_cast<HANDLE>(thread));
}

win::Handle StartWorkerUnlessBusy(const UpdateContext& context) {
    if (g_workers.load() > 0) return win::Handle();
    return StartWorker(context);
}

bool WaitForWorkers(DWORD timeoutMs) {
    if (!g_noWorkers) return g_workers.load() == 0;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now >= end ? 0 : static_cast<DWORD>(end - now);
        // A worker may be sending to a window of this thread: take sent
        // messages while waiting, or both would wait out the time.
        const DWORD woke = MsgWaitForMultipleObjects(1, &g_noWorkers, FALSE, left, QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke != WAIT_OBJECT_0 + 1) return false;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace weather
