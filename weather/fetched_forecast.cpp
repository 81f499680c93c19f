/*
 * Turns a fetched forecast into the state to show, and vets image numbers. The undated records are
 * not carried over; todayCached and stale keep their false defaults, which marks the result as
 * fresh.
 */
#include "weather/fetched_forecast.h"

#include "weather/record_dates.h"

namespace weather {

ForecastState ForecastOf(const FetchedForecast& forecast, const std::tm& now) {
    ForecastState state;
    state.days = forecast.days;
    state.reminder = forecast.reminder;
    state.source = forecast.source;
    state.now = forecast.now;
    state.warnings = forecast.warnings;
    state.date = RecordDate(now, 0);
    state.updated = StampText(now);
    return state;
}

bool IsIconNumber(std::wstring_view image) {
    // The length limit comes first: "12" passes, while "1234", "-1" and "2a" do not.
    if (image.empty() || image.size() > 3) return false;
    for (const wchar_t c : image)
        if (c < L'0' || c > L'9') return false;
    return true;
}

std::wstring IconNumberOrEmpty(std::wstring_view image) {
    return IsIconNumber(image) ? std::wstring(image) : std::wstring();
}

std::wstring ClockIconNumber(std::wstring_view image) {
    return IsIconNumber(image) ? std::wstring(image) : std::wstring(L"-1");
}

}  // namespace weather
