// Asking the second forecast service (Open-Meteo) for a city's forecast.
#pragma once

#include <optional>
#include <string>

#include "online/internet.h"
#include "weather/fetched_forecast.h"

namespace weather {

// The forecast for the city code's coordinates (or its main station's) from
// `endpoint`; nothing when the code has no coordinates, the endpoint is not
// one the program asks (see OpenMeteoUrl), the request fails or the reply
// does not serve. Blocks while the request runs. `end`, when given, is set to
// how the request ended, and left alone when none was made.
std::optional<FetchedForecast> FetchOpenMeteoForecast(const std::wstring& endpoint, const std::wstring& cityCode,
                                                      FetchEnd* end = nullptr);

}  // namespace weather
