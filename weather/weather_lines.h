// The panel's texts about the weather it shows: what it is and how old, the
// warnings, and whose data it is.
#pragma once

#include <ctime>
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

}  // namespace weather
