// The forecast the panel and the clock show, and the location it is for.
// Writers replace them whole; readers take a copy.
#pragma once

#include <array>
#include <string>

namespace weather {

struct ForecastDay {
    std::wstring temperature;
    std::wstring weather;
    std::wstring image;       // the service's image number, as text
    std::wstring imageTitle;
    std::wstring wind;
};

struct ForecastState {
    std::array<ForecastDay, 3> days;  // today, tomorrow, the day after
    std::wstring reminder;
    bool todayCached = false;
};

struct LocationInfo {
    std::wstring province;  // user-set
    std::wstring city;      // user-set; non-empty means a location is set
    std::wstring region;    // user-set
    std::wstring detectedCity;
    std::wstring detectedPlace;
    std::wstring firstField;
};

// True when there is a today to show: a stored record dated today, or a
// parsed page (whose first temperature is never empty).
inline bool HasTodaysWeather(const ForecastState& f) { return f.todayCached || !f.days[0].temperature.empty(); }

// Copies of the current values, taken under a lock.
ForecastState Forecast();
LocationInfo Location();
void SetForecast(const ForecastState& forecast);
void SetLocation(const LocationInfo& location);
// Replaces the three detected fields only, keeping the user-set ones.
void SetDetectedLocation(const LocationInfo& detected);
// Replaces the three user-set fields only, keeping the detected ones, which
// a weather update may be writing at the same moment.
void SetUserLocation(const LocationInfo& user);

}  // namespace weather
