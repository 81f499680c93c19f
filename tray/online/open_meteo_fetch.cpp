/*
 * Takes a city code to coordinates, a URL, a blocking fetch and a parsed forecast, each step
 * needing the one before.
 */
#include "online/open_meteo_fetch.h"

#include "weather/city_coords.h"
#include "weather/open_meteo_forecast.h"

namespace weather {

std::optional<FetchedForecast> FetchOpenMeteoForecast(const std::wstring& endpoint, const std::wstring& cityCode,
                                                      FetchEnd* end) {
    const std::optional<Coordinates> at = CityCoordinates(cityCode);
    if (!at) return std::nullopt;
    const std::wstring url = OpenMeteoUrl(endpoint, *at);
    if (url.empty()) return std::nullopt;
    const WebText reply = FetchUtf8(url);
    // Set before parsing, so a body that arrives but gives no forecast still reports kBody.
    if (end) *end = reply.end;
    return ReadOpenMeteoForecast(reply.text);
}

}  // namespace weather
