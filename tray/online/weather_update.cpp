#include "online/weather_update.h"

#include <process.h>

#include <atomic>
#include <memory>

#include "app/posted_result.h"
#include "app/tray_messages.h"
#include "online/city_choice.h"
#include "online/internet.h"
#include "online/location.h"
#include "online/open_meteo_fetch.h"
#include "weather/live_reply.h"
#include "weather/location_reply.h"
#include "weather/record_dates.h"

namespace weather {
namespace {

// Updates never overlap: whoever runs one holds this.
win::SrwLock g_updateLock;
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

std::optional<FetchedForecast> GuardedUpdate(const UpdateContext& context) noexcept {
    try {
        return RunUpdate(context);
    } catch (...) {  // out of memory: this update is lost, the program goes on
        return std::nullopt;
    }
}

// The outcome to the listener; when that window is gone, to no one.
void PostOutcome(HWND listener, std::optional<FetchedForecast> forecast) noexcept {
    try {
        auto outcome = std::make_unique<UpdateOutcome>();
        outcome->forecast = std::move(forecast);
        app::PostResult(listener, app::kMsgWeatherUpdate, std::move(outcome));
    } catch (...) {  // out of memory: the listener hears of no outcome, as of a lost update
    }
}

unsigned __stdcall WeatherWorker(void* argument) {
    {
        const std::unique_ptr<UpdateContext> context(static_cast<UpdateContext*>(argument));
        std::optional<FetchedForecast> forecast;
        {
            const win::ExclusiveHold held = g_updateLock.LockExclusive();
            forecast = GuardedUpdate(*context);
        }
        PostOutcome(context->listener, std::move(forecast));
    }
    WorkerEnds();  // last: the context is gone
    return 0;
}

}  // namespace

std::optional<FetchedForecast> RunUpdate(const UpdateContext& context) {
    StoreDetectedLocation(GetWebAnsi(context.endpoints.location), context.configFolder);
    const std::wstring code = ChooseCityCode(Location(), context.configFolder);
    if (code.empty()) return std::nullopt;
    // The days of the live data are China's: a reply whose first day is not
    // today there is stale.
    const std::wstring live = GetWebUtf8(LiveDataUrl(context.endpoints.livePrefix, code), kLiveReferer);
    if (auto forecast = ReadLiveReply(live, ChinaDate(std::time(nullptr)))) return forecast;
    // No connection, another status than 200, a stale reply or one without days.
    return FetchOpenMeteoForecast(context.endpoints.openMeteo, code);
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
    // A worker only posts to a window: nothing it does waits for this thread.
    return WaitForSingleObject(g_noWorkers, timeoutMs) == WAIT_OBJECT_0;
}

}  // namespace weather
