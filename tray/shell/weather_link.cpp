/*
 * Carries the forecast from the stored document or a finished update to the clocks and the panel,
 * and decides when updates run. Open must come before Start, which picks its first step by what
 * Open loaded. Timers lead to Update, the worker's result comes back through OnOutcome, and a
 * failure there may set a retry timer.
 */
#include "shell/weather_link.h"

#include "app/main_timers.h"
#include "config/forecast_store.h"
#include "online/weather_cycle.h"
#include "protocol/product_names.h"
#include "shell/document_boxes.h"
#include "weather/fetched_forecast.h"
#include "weather/record_dates.h"
#include "weather/weather_lines.h"

namespace shell {
namespace {

constexpr UINT kRoundMs = 30 * 60 * 1000;
constexpr UINT kFirstMs = 5000;
// The timer and the pacing must agree on how long a round is, since each tick opens a new one.
static_assert(kRoundMs == weather::UpdatePacing::kRoundMs);

}  // namespace

void WeatherLink::Open(const std::wstring& configFolder) {
    OpenShown(document_, configFolder + L"\\" + kWeatherFile, kWeatherRoot);
    forecast_ = weather::LoadCachedForecast(document_, weather::CurrentLocalTime());
    clocks_.ShowWeather(weather::ClockWeatherOf(forecast_));
}

void WeatherLink::Start(HWND window) {
    window_ = window;
    if (forecast_.todayCached)
        SetTimer(window_, app::kFirstWeatherTimer, kFirstMs, nullptr);
    else
        Update();
    SetTimer(window_, app::kWeatherTimer, kRoundMs, nullptr);
}

void WeatherLink::Update(bool asked) {
    const ULONGLONG now = GetTickCount64();
    if (!asked && !pacing_.MayStart(now)) return;
    // Only a worker that did start counts for the pacing; an update the user asked for counts too.
    if (weather::StartWeatherWorker(window_, asked)) pacing_.Started(now);
}

// The pacing is neither consulted nor told, so this start does not delay the next paced update.
void WeatherLink::UpdateForNewPlace() { weather::StartWeatherWorker(window_); }

void WeatherLink::OnTimer(UINT_PTR id) {
    switch (id) {
        case app::kWeatherTimer:
            pacing_.NewRound();
            // The round's own update replaces a retry still waiting from the last round.
            KillTimer(window_, app::kRetryWeatherTimer);
            Update();
            break;
        case app::kFirstWeatherTimer:
        case app::kRetryWeatherTimer:
            // SetTimer repeats until killed; these two are meant to fire once.
            KillTimer(window_, id);
            Update();
            break;
        default: break;
    }
}

void WeatherLink::OnOutcome(std::unique_ptr<weather::UpdateOutcome> outcome) {
    if (!outcome) return;
    // Set before Show, which hands it to the panel.
    failure_ = outcome->forecast ? weather::UpdateFailure::kNone : outcome->failure;
    if (outcome->forecast) {
        // One reading of the time serves both the shown and the stored forecast, so midnight
        // cannot fall between them.
        const std::tm now = weather::CurrentLocalTime();
        forecast_ = weather::ForecastOf(*outcome->forecast, now);
        KillTimer(window_, app::kRetryWeatherTimer);
        Show();
        weather::StoreForecast(document_, *outcome->forecast, now);
        return;
    }
    // Every source failed: what is shown stays, marked with its age; without
    // it the panel says why.
    forecast_.stale = true;
    // Without a retry time, the next try waits for the 30-minute timer.
    if (const auto retry = pacing_.Failed())
        SetTimer(window_, app::kRetryWeatherTimer, static_cast<UINT>(*retry), nullptr);
    if (panel::CFlowWindow* const shown = panel_.panel()) shown->ShowForecast(forecast_, failure_);
}

void WeatherLink::FollowTheDay() {
    if (forecast_.date.empty()) return;
    const std::tm now = weather::CurrentLocalTime();
    if (forecast_.date == weather::RecordDate(now, 0)) return;
    weather::ForecastState moved = weather::LoadCachedForecast(document_, now);
    // Reading stored records is no successful update, so the mark of a failed one is carried over.
    moved.stale = forecast_.stale;
    forecast_ = std::move(moved);
    Show();
    // Nothing stored for the new day: the panel says the weather is coming,
    // and so it is.
    if (!weather::HasTodaysWeather(forecast_)) Update();
}

void WeatherLink::Show() {
    clocks_.ShowWeather(weather::ClockWeatherOf(forecast_));
    if (panel::CFlowWindow* const shown = panel_.panel()) shown->ShowForecast(forecast_, failure_);
}

}  // namespace shell
