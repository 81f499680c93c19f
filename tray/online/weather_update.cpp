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
// A reply that never came says nothing of the place: only one that came and
// names no city is unusable.
void StoreDetectedLocation(const WebText& reply, const std::wstring& configFolder) {
    LocationInfo detected;
    ParseLocationReply(reply.text, detected);
    detected.replyUnusable = reply.end != FetchEnd::kNoConnection && ReplyCityCode(detected, configFolder).empty();
    SetDetectedLocation(detected);
}

UpdateOutcome GuardedUpdate(const UpdateContext& context) noexcept {
    try {
        return RunUpdate(context);
    } catch (...) {  // out of memory: this update is lost, the program goes on
        return {std::nullopt, UpdateFailure::kServiceFailed};
    }
}

// The outcome to the listener; when that window is gone, to no one.
void PostOutcome(HWND listener, UpdateOutcome result) noexcept {
    try {
        app::PostResult(listener, app::kMsgWeatherUpdate, std::make_unique<UpdateOutcome>(std::move(result)));
    } catch (...) {  // out of memory: the listener hears of no outcome, as of a lost update
    }
}

unsigned __stdcall WeatherWorker(void* argument) {
    {
        const std::unique_ptr<UpdateContext> context(static_cast<UpdateContext*>(argument));
        UpdateOutcome result;
        {
            const win::ExclusiveHold held = g_updateLock.LockExclusive();
            result = GuardedUpdate(*context);
        }
        PostOutcome(context->listener, std::move(result));
    }
    WorkerEnds();  // last: the context is gone
    return 0;
}

}  // namespace

UpdateOutcome RunUpdate(const UpdateContext& context) {
    // Whether any request reached a server: if none did, there is no network.
    bool reached = false;
    const WebText place = FetchAnsi(context.endpoints.location);
    reached |= place.end != FetchEnd::kNoConnection;
    StoreDetectedLocation(place, context.configFolder);
    const std::wstring code = ChooseCityCode(Location(), context.configFolder);
    if (code.empty()) return {std::nullopt, reached ? UpdateFailure::kNoPlace : UpdateFailure::kNoConnection};
    // The days of the live data are China's: a reply whose first day is not
    // today there is stale.
    const WebText live = FetchUtf8(LiveDataUrl(context.endpoints.livePrefix, code), kLiveReferer);
    reached |= live.end != FetchEnd::kNoConnection;
    if (auto forecast = ReadLiveReply(live.text, ChinaDate(std::time(nullptr))))
        return {forecast, UpdateFailure::kNone};
    // No connection, another status than 200, a stale reply or one without days.
    FetchEnd second = FetchEnd::kNoConnection;
    if (auto forecast = FetchOpenMeteoForecast(context.endpoints.openMeteo, code, &second))
        return {forecast, UpdateFailure::kNone};
    reached |= second != FetchEnd::kNoConnection;
    return {std::nullopt, reached ? UpdateFailure::kServiceFailed : UpdateFailure::kNoConnection};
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
