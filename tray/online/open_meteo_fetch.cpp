#include "online/open_meteo_fetch.h"

#include "online/internet.h"
#include "weather/city_coords.h"
#include "weather/open_meteo_forecast.h"

namespace weather {

std::optional<FetchedForecast> FetchOpenMeteoForecast(const std::wstring& endpoint, const std::wstring& cityCode) {
    const std::optional<Coordinates> at = CityCoordinates(cityCode);
    if (!at) return std::nullopt;
    const std::wstring url = OpenMeteoUrl(endpoint, *at);
    if (url.empty()) return std::nullopt;
    return ReadOpenMeteoForecast(GetWebUtf8(url));
}

}  // namespace weather
