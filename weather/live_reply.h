// Reading the weather service's live data (weather_index/<code>.html): one
// line of JavaScript assignments `var NAME ={...};`, each object JSON. Taken
// from it: the days ahead (fc.f), the reading of now (dataSK), the warnings
// in force (alarmDZ.w) and the clothing advice (dataZS) as the reminder.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "weather/fetched_forecast.h"

namespace weather {

// The service answers only a request that names its own site as Referer.
constexpr const wchar_t* kLiveReferer = L"https://www.weather.com.cn/";

// The live data of `code` under `prefix` (".../weather_index/").
std::wstring LiveDataUrl(const std::wstring& prefix, const std::wstring& code);

// The forecast of a reply, as the service's own (source kWeatherPage). Nothing
// when the reply does not serve: over 1 MiB, no fc block or not an object, no
// day in it, or a first day (fi, "M/D") that is not `today` (China time, see
// ChinaDate): a stale reply. Later days are taken while each is dated the
// day after the one before (at most five). The blocks may come in any order
// and any may be missing; 999 (as text or as a number) or a value out of range
// counts as missing; a day with no usable number keeps its other fields.
std::optional<FetchedForecast> ReadLiveReply(std::wstring_view body, const std::tm& today);

// Texts are cut at these lengths (UTF-16 units).
constexpr std::size_t kMaxShortText = 16;  // weather, wind direction and force, level, kind, times
constexpr std::size_t kMaxTitleText = 60;  // a warning's title
constexpr std::size_t kMaxLongText = 600;  // a warning's full text
constexpr std::size_t kMaxReminderText = 120;
constexpr std::size_t kMaxWarnings = 5;
constexpr std::size_t kMaxLiveReplyBytes = 1024 * 1024;

}  // namespace weather
