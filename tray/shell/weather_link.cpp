// The forecast's road through the shell: an update's outcome arrives from
// its worker with the data, is kept here, stored in one save and handed to
// the clock and the panel; and when updates run.
#include "app/app_globals.h"
#include "config/forecast_store.h"
#include "online/weather_cycle.h"
#include "online/weather_update.h"
#include "protocol/clock_protocol.h"
#include "shell/main_frame.h"
#include "weather/fetched_forecast.h"
#include "weather/record_dates.h"

namespace shell {

void CMainFrame::StartWeather(bool asked) {
    const ULONGLONG now = GetTickCount64();
    if (!asked && !pacing_.MayStart(now)) return;
    if (weather::StartWeatherWorker(hwnd(), asked)) pacing_.Started(now);
}

void CMainFrame::OnWeatherTimer(UINT_PTR id) {
    switch (id) {
        case kWeatherTimer:
            pacing_.NewRound();
            KillTimer(hwnd(), kRetryWeatherTimer);
            StartWeather();
            break;
        case kFirstWeatherTimer:
        case kRetryWeatherTimer:
            KillTimer(hwnd(), id);
            StartWeather();
            break;
        default: break;
    }
}

void CMainFrame::OnWeatherUpdate(LPARAM lParam) {
    const auto* outcome = reinterpret_cast<const weather::UpdateOutcome*>(lParam);
    if (!outcome) return;
    if (outcome->forecast) {
        const std::tm now = weather::CurrentLocalTime();
        forecast_ = weather::ForecastOf(*outcome->forecast, now);
        KillTimer(hwnd(), kRetryWeatherTimer);
        PushWeather();
        if (popup_) popup_->ShowForecast(forecast_);
        weather::StoreForecast(weatherDocument_, *outcome->forecast, now);
        return;
    }
    // Every source failed: what is shown stays, marked with its age.
    forecast_.stale = true;
    if (const auto retry = pacing_.Failed()) SetTimer(hwnd(), kRetryWeatherTimer, static_cast<UINT>(*retry), nullptr);
    if (popup_ && weather::HasTodaysWeather(forecast_)) popup_->ShowForecast(forecast_);
}

void CMainFrame::FollowTheDay() {
    if (forecast_.date.empty()) return;
    const std::tm now = weather::CurrentLocalTime();
    if (forecast_.date == weather::RecordDate(now, 0)) return;
    weather::ForecastState moved = weather::LoadCachedForecast(weatherDocument_, now);
    moved.stale = forecast_.stale;
    forecast_ = std::move(moved);
    PushWeather();
    if (popup_) popup_->ShowForecast(forecast_);
}

// The clock's two weather lines: the weather and the temperature now when
// there is a reading ("多云 18℃"), else today's weather; then today's range.
void CMainFrame::PushWeather() {
    if (targets_.empty()) return;
    ClockWeatherRecord record{};
    if (weather::HasTodaysWeather(forecast_)) {
        const weather::ForecastDay& today = forecast_.days[0];
        const weather::WeatherNow& now = forecast_.now;
        std::wstring line = today.weather;
        if (!now.temperature.empty())
            line = (now.weather.empty() ? today.weather : now.weather) + L" " + now.temperature;
        CopyToSlot(record.temperature, today.temperature);
        CopyToSlot(record.weather, line);
        CopyToSlot(record.iconNumber, weather::ClockIconNumber(today.image));
    }
    targets_.Send(hwnd(), CLOCKDATA_WEATHER, &record, sizeof(record));
}

}  // namespace shell
