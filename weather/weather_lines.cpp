/*
 * Puts the forecast state into the short texts of the panel and the clock. Age and dates come from
 * comparing stored stamps with the `now` passed in, so the functions read no clock themselves.
 * Missing parts of a reading are left out of a line, and a missing reading falls back on the
 * forecast.
 */
#include "weather/weather_lines.h"

#include "weather/fetched_forecast.h"
#include "weather/record_dates.h"
#include "weather/service_weather.h"

namespace weather {

std::wstring NowLine(const ForecastState& forecast, const std::tm& now) {
    if (forecast.stale && HasTodaysWeather(forecast)) {
        // A stamp that cannot be read still gets a line saying the forecast is an old one, only
        // without its age.
        const auto minutes = MinutesSince(forecast.updated, now);
        return minutes ? AgeText(*minutes) : std::wstring(L"以前的预报");
    }
    const WeatherNow& n = forecast.now;
    if (!n.temperature.empty()) {
        std::wstring line = L"现在 " + n.temperature;
        if (!n.weather.empty()) line += L" " + n.weather;
        if (!n.humidity.empty()) line += L" 湿度" + n.humidity;
        if (!n.aqi.empty()) line += L" 空气质量" + n.aqi;
        if (!n.observed.empty()) line += L" · " + n.observed + L" 实况";
        return line;
    }
    // The length is that of "YYYY-MM-DD HH:MM", which makes the fixed offsets below valid: 11
    // starts the time and 5 the month, so another day's stamp keeps its date.
    if (forecast.updated.size() == 16 && HasTodaysWeather(forecast)) {
        const bool today = forecast.updated.compare(0, 10, RecordDate(now, 0)) == 0;
        return (today ? forecast.updated.substr(11) : forecast.updated.substr(5)) + L" 更新的预报";
    }
    return {};
}

std::wstring WarningLine(const WeatherWarning& warning, const std::tm& now) {
    // A time in any other form cannot be cut by offset, so the title stands alone.
    if (warning.issued.size() != 16) return warning.title;
    const bool today = warning.issued.compare(0, 10, RecordDate(now, 0)) == 0;
    return warning.title + L" " + (today ? warning.issued.substr(11) : warning.issued.substr(5));
}

std::wstring WarningsTip(const ForecastState& forecast) {
    std::wstring tip;
    for (const WeatherWarning& w : forecast.warnings) {
        if (!tip.empty()) tip += L"\n\n";
        tip += w.title;
        if (!w.issued.empty()) tip += L"（" + w.issued + L"）";
        if (!w.text.empty()) tip += L"\n" + w.text;
    }
    return tip;
}

const wchar_t* CreditLine(ForecastSource source) {
    return source == ForecastSource::kOpenMeteo ? L"天气数据 Open-Meteo.com" : L"天气数据 中国天气网";
}

namespace {

// The image of now's weather: that of its text, which the clock shows beside
// it, else the reading's own number; none for a weather known by neither, as
// the forecast's icon would show another weather than the text names.
std::wstring NowImage(const WeatherNow& now) {
    const int number = ServiceWeatherNumber(now.weather);
    return number >= 0 ? std::to_wstring(number) : now.image;
}

}  // namespace

std::optional<ClockWeatherLines> ClockWeatherOf(const ForecastState& forecast) {
    if (!HasTodaysWeather(forecast)) return std::nullopt;
    const ForecastDay& today = forecast.days[0];
    const WeatherNow& now = forecast.now;
    // The reading's weather counts only together with its temperature; text and icon both follow
    // this flag, so they name the same weather.
    const bool nowsWeather = !now.temperature.empty() && !now.weather.empty();
    ClockWeatherLines lines;
    lines.weather = today.weather;
    // A reading with a temperature but no weather is shown beside today's forecast weather: "多云"
    // and "18℃" give "多云 18℃".
    if (!now.temperature.empty()) lines.weather = (nowsWeather ? now.weather : today.weather) + L" " + now.temperature;
    lines.temperature = today.temperature;
    lines.iconNumber = ClockIconNumber(nowsWeather ? NowImage(now) : today.image);
    return lines;
}

}  // namespace weather
