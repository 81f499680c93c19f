// Reading the daily forecast the second forecast service (Open-Meteo) sends:
// a JSON object whose "daily" member holds one array per variable, a value
// per day.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace weather {

struct OpenMeteoDay {
    int weatherCode = 0;        // WMO 4677
    double maxTemperature = 0;  // °C
    double minTemperature = 0;  // °C
    double maxWindSpeed = 0;    // m/s
    double windDirection = 0;   // degrees the wind comes from
};

// The days of the reply, in order. Nothing for a reply that does not serve:
// more than 1 MiB (as UTF-8), not JSON, the service's error object, a
// missing array or unit, arrays of different lengths or with fewer than 5 or
// more than 16 days, a value that is not a number, units other than °C and
// m/s, or a value no weather has (a WMO code beyond 0 to 99, temperatures
// beyond -90 to 60 °C or a maximum below the minimum, wind beyond 0 to
// 120 m/s, a direction beyond 0 to 360°).
std::optional<std::vector<OpenMeteoDay>> ReadOpenMeteoReply(std::wstring_view body);

constexpr std::size_t kMaxOpenMeteoReplyBytes = 1024 * 1024;
constexpr std::size_t kMinOpenMeteoDays = 5;
constexpr std::size_t kMaxOpenMeteoDays = 16;

}  // namespace weather
