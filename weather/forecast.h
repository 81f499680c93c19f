// The forecast the panel and the clock show, and the location it is for.
// The forecast is a value its owner (the shell) keeps and hands on; the
// location is process-wide (online/location.h). The types are the portable
// readers' too.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace weather {

struct ForecastDay {
    std::wstring temperature;
    std::wstring weather;
    std::wstring image;  // the service's image number, as text
    std::wstring wind;
};

// Where a forecast came from: the weather service's own data, or the second
// service asked when it gives none. Either is credited where it shows.
enum class ForecastSource { kWeatherPage, kOpenMeteo };

// The weather service's reading of now; every text as shown, empty when the
// reply had none (an empty temperature: no reading at all).
struct WeatherNow {
    std::wstring temperature;  // "18℃"
    std::wstring weather;      // "多云"
    std::wstring humidity;     // "58%"
    std::wstring aqi;          // "78"
    std::wstring observed;     // "08:50", China time
    std::wstring image;        // the service's image number of its weather ("2"); empty when not sent
};

// A weather warning in force for the city (预警).
struct WeatherWarning {
    std::wstring kind;    // "雷电"
    std::wstring level;   // "蓝色", "黄色", "橙色" or "红色"; empty for another
    std::wstring title;   // "广东省深圳市发布雷电黄色预警"; never empty
    std::wstring issued;  // "2021-07-06 15:27"; empty when the reply's was not a time
    std::wstring text;    // the full text
};

struct ForecastState {
    std::array<ForecastDay, 3> days;  // today, tomorrow, the day after
    std::wstring reminder;
    bool todayCached = false;
    ForecastSource source = ForecastSource::kWeatherPage;
    WeatherNow now;
    std::vector<WeatherWarning> warnings;
    std::wstring date;     // the day days[0] is for, "%Y-%m-%d"; empty: no forecast
    std::wstring updated;  // when it came, local "%Y-%m-%d %H:%M"; empty: not known
    bool stale = false;    // the last update got nothing from any source
};

struct LocationInfo {
    std::wstring province;  // user-set
    std::wstring city;      // user-set; non-empty means a location is set
    std::wstring region;    // user-set
    std::wstring detectedCity;
    std::wstring detectedPlace;
    std::wstring firstField;
    std::wstring detectedCode;  // the city code the reply names itself, when it does
    // The last update's reply gave no city code, neither its own nor by its
    // city's name: without a user-set city there is no place to ask for.
    bool replyUnusable = false;
};

// True when there is a today to show: a stored record dated today, or a
// forecast with today's temperature or weather.
inline bool HasTodaysWeather(const ForecastState& f) {
    return f.todayCached || !f.days[0].temperature.empty() || !f.days[0].weather.empty();
}

}  // namespace weather
