// The second forecast service, Open-Meteo, asked by coordinates when the
// weather service's live data gives no forecast: the request, and its reply
// made into the same forecast and records as the live data gives, in the
// weather service's own words and image numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "weather/city_coords.h"
#include "weather/fetched_forecast.h"

namespace weather {

// The service's forecast endpoint; the program asks it over HTTPS only.
constexpr const wchar_t* kOpenMeteoForecast = L"https://api.open-meteo.com/v1/forecast";

// The request for six days at `at`: the endpoint with latitude and longitude
// (4 decimals), the five daily variables, wind in m/s and the days of China's
// time zone. Empty unless the endpoint is an HTTPS one (or plain HTTP to
// 127.0.0.1, which only a test build is pointed at).
std::wstring OpenMeteoUrl(const std::wstring& endpoint, const Coordinates& at);

// The forecast of a reply: days and records from its first five days, the
// reminder from today's temperatures, and the source that must be credited.
// Nothing when the reply does not serve (see ReadOpenMeteoReply) or names a
// weather the service's words do not have.
std::optional<FetchedForecast> ReadOpenMeteoForecast(std::wstring_view reply);

// "12℃~3℃": the maximum first, each rounded to a whole degree.
std::wstring TemperatureText(double maximum, double minimum);

// A line of advice by today's maximum temperature.
const wchar_t* TemperatureReminder(double maximum);

}  // namespace weather
