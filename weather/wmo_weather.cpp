#include "weather/wmo_weather.h"

#include "weather/service_weather.h"

namespace weather {
namespace {

struct Entry {
    int wmo;
    ServiceWeather weather;
};

constexpr ServiceWeather kSunny{0, ServiceWeatherText(0)};
constexpr ServiceWeather kCloudy{1, ServiceWeatherText(1)};
constexpr ServiceWeather kOvercast{2, ServiceWeatherText(2)};
constexpr ServiceWeather kShower{3, ServiceWeatherText(3)};
constexpr ServiceWeather kThundershower{4, ServiceWeatherText(4)};
constexpr ServiceWeather kThunderHail{5, ServiceWeatherText(5)};
constexpr ServiceWeather kSleet{6, ServiceWeatherText(6)};
constexpr ServiceWeather kLightRain{7, ServiceWeatherText(7)};
constexpr ServiceWeather kModerateRain{8, ServiceWeatherText(8)};
constexpr ServiceWeather kHeavyRain{9, ServiceWeatherText(9)};
constexpr ServiceWeather kStorm{10, ServiceWeatherText(10)};
constexpr ServiceWeather kSnowShower{13, ServiceWeatherText(13)};
constexpr ServiceWeather kLightSnow{14, ServiceWeatherText(14)};
constexpr ServiceWeather kModerateSnow{15, ServiceWeatherText(15)};
constexpr ServiceWeather kHeavySnow{16, ServiceWeatherText(16)};
constexpr ServiceWeather kFog{18, ServiceWeatherText(18)};
constexpr ServiceWeather kFreezingRain{19, ServiceWeatherText(19)};

// Every code the forecast service sends, and the mixed rain and snow of the
// full WMO table, which the service's words have a name for.
constexpr Entry kTable[] = {
    {0, kSunny},       // clear sky
    {1, kSunny},       // mainly clear
    {2, kCloudy},      // partly cloudy
    {3, kOvercast},    // overcast
    {45, kFog},        // fog
    {48, kFog},        // depositing rime fog
    {51, kLightRain},  // drizzle: light, moderate, dense
    {53, kLightRain},    {55, kLightRain},
    {56, kFreezingRain},                    // freezing drizzle: light, dense
    {57, kFreezingRain}, {61, kLightRain},  // rain: slight, moderate, heavy
    {63, kModerateRain}, {65, kHeavyRain},
    {66, kFreezingRain},                    // freezing rain: light, heavy
    {67, kFreezingRain}, {68, kSleet},      // rain or drizzle and snow: slight, moderate or heavy
    {69, kSleet},        {71, kLightSnow},  // snow fall: slight, moderate, heavy
    {73, kModerateSnow}, {75, kHeavySnow},
    {77, kLightSnow},  // snow grains
    {80, kShower},     // rain showers: slight, moderate, violent
    {81, kShower},       {82, kStorm},
    {83, kSleet},                               // showers of rain and snow mixed: slight, moderate or heavy
    {84, kSleet},        {85, kSnowShower},     // snow showers: slight, heavy
    {86, kHeavySnow},    {95, kThundershower},  // thunderstorm, slight or moderate
    {96, kThunderHail},                         // thunderstorm with slight or heavy hail
    {99, kThunderHail},
};

}  // namespace

const ServiceWeather* ServiceWeatherOf(int wmoCode) {
    for (const Entry& e : kTable)
        if (e.wmo == wmoCode) return &e.weather;
    return nullptr;
}

}  // namespace weather
