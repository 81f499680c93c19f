// The texts about the weather the program shows: the panel's (what it is and
// how old, the warnings, and whose data it is) and the clock's two lines.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "weather/forecast.h"

namespace weather {

// When every source failed, the age of what is shown ("3小时前的预报");
// otherwise the reading of now ("现在 18℃ 多云 湿度58% 空气质量78 · 08:50 实况"),
// or, without one, when the forecast came ("08:55 更新的预报"). Empty when
// there is nothing to say.
std::wstring NowLine(const ForecastState& forecast, const std::tm& now);

// A warning's title with its issue time: the time alone on the day it was
// issued ("… 15:27"), else with its date ("… 07-06 15:27").
std::wstring WarningLine(const WeatherWarning& warning, const std::tm& now);

// Every warning's title and full text, for the tooltip.
std::wstring WarningsTip(const ForecastState& forecast);

// "天气数据 中国天气网" or "天气数据 Open-Meteo.com", by the source.
const wchar_t* CreditLine(ForecastSource source);

// What the clock's weather face shows of today.
struct ClockWeatherLines {
    // The weather and the temperature now when there is a reading ("多云 18℃";
    // today's weather when the reading names none), else today's weather.
    std::wstring weather;
    std::wstring temperature;  // today's range ("23℃~12℃"), under it
    // The icon of the weather `weather` names (now's or today's), as the
    // clock reads its number.
    std::wstring iconNumber;
};

// The clock's lines for `forecast`; nothing when it has no weather for today.
std::optional<ClockWeatherLines> ClockWeatherOf(const ForecastState& forecast);

}  // namespace weather
