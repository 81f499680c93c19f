// The forecast the panel and the clock show, and the location it is for.
// Writers replace them whole; readers take a copy. The types are the
// portable readers' too; the process-wide values live in forecast.cpp.
// Portable: no platform headers.
#pragma once

#include <array>
#include <string>

namespace weather {

struct ForecastDay {
    std::wstring temperature;
    std::wstring weather;
    std::wstring image;  // the service's image number, as text
    std::wstring imageTitle;
    std::wstring wind;
};

// Where a forecast came from: the weather service's own page, or the second
// service asked when the page gives none, whose data must be credited.
enum class ForecastSource { kWeatherPage, kOpenMeteo };

struct ForecastState {
    std::array<ForecastDay, 3> days;  // today, tomorrow, the day after
    std::wstring reminder;
    bool todayCached = false;
    ForecastSource source = ForecastSource::kWeatherPage;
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
// parsed page (whose first temperature is never empty).
inline bool HasTodaysWeather(const ForecastState& f) { return f.todayCached || !f.days[0].temperature.empty(); }

// Copies of the current values, taken under a lock.
ForecastState Forecast();
LocationInfo Location();
void SetForecast(const ForecastState& forecast);
void SetLocation(const LocationInfo& location);
// Replaces the detected fields only (the three of the reply, its code and
// whether it was usable), keeping the user-set ones.
void SetDetectedLocation(const LocationInfo& detected);
// Replaces the three user-set fields only, keeping the detected ones, which
// a weather update may be writing at the same moment.
void SetUserLocation(const LocationInfo& user);

}  // namespace weather
