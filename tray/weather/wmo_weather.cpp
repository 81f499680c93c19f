// Portable: no platform headers.
#include "weather/wmo_weather.h"

namespace weather {
namespace {

struct Entry {
    int wmo;
    ServiceWeather weather;
};

constexpr ServiceWeather kSunny{0, L"晴"};
constexpr ServiceWeather kCloudy{1, L"多云"};
constexpr ServiceWeather kOvercast{2, L"阴"};
constexpr ServiceWeather kShower{3, L"阵雨"};
constexpr ServiceWeather kThundershower{4, L"雷阵雨"};
constexpr ServiceWeather kThunderHail{5, L"雷阵雨伴有冰雹"};
constexpr ServiceWeather kSleet{6, L"雨夹雪"};
constexpr ServiceWeather kLightRain{7, L"小雨"};
constexpr ServiceWeather kModerateRain{8, L"中雨"};
constexpr ServiceWeather kHeavyRain{9, L"大雨"};
constexpr ServiceWeather kStorm{10, L"暴雨"};
constexpr ServiceWeather kSnowShower{13, L"阵雪"};
constexpr ServiceWeather kLightSnow{14, L"小雪"};
constexpr ServiceWeather kModerateSnow{15, L"中雪"};
constexpr ServiceWeather kHeavySnow{16, L"大雪"};
constexpr ServiceWeather kFog{18, L"雾"};
constexpr ServiceWeather kFreezingRain{19, L"冻雨"};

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
