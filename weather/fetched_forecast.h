// What every weather source gives: the weather service's live data, the
// second service's reply and the stored records all come as one
// FetchedForecast, which the shell makes the forecast it shows.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "weather/forecast.h"

namespace weather {

// One stored record (sections "Weather1" to "Weather6").
struct ForecastRecord {
    std::wstring date;  // "%Y-%m-%d"
    std::wstring temperature;
    std::wstring weather;
    std::wstring image;
    std::wstring wind;
    std::wstring source;  // kOpenMeteoRecordSource for the second service's, else empty
};

// What a record from the second forecast service carries as its "Source".
constexpr const wchar_t* kOpenMeteoRecordSource = L"Open-Meteo";

struct FetchedForecast {
    std::array<ForecastDay, 3> days;  // today, tomorrow, the day after
    std::wstring reminder;
    std::array<ForecastRecord, 5> records;  // undated
    ForecastSource source = ForecastSource::kWeatherPage;
    WeatherNow now;                        // the live data's only
    std::vector<WeatherWarning> warnings;  // the live data's only
};

// What the panel and the clock show of a forecast that came at `now` (local
// time): fresh, dated today.
ForecastState ForecastOf(const FetchedForecast& forecast, const std::tm& now);

// An image number names an icon file: only 1 to 3 decimal digits do.
bool IsIconNumber(std::wstring_view image);
// `image` when it is an icon number, else empty: no icon.
std::wstring IconNumberOrEmpty(std::wstring_view image);
// The clock reads an empty number as icon 0; a number that names no file
// gives it no icon.
std::wstring ClockIconNumber(std::wstring_view image);

}  // namespace weather
