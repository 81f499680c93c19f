// What the program takes from a forecast page: the pattern of its 56 keys,
// the three days shown, the reminder and the five dated records' values.
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weather/forecast.h"

namespace weather {

// The keys the page must carry, in this order, each followed by a quoted
// value; group n of the pattern is the value of key n.
extern const std::array<std::wstring_view, 56> kForecastKeys;

// "\"city\":\"{.*}\",\"city_en\":\"{.*}\",..." over all 56 keys.
const std::wstring& ForecastPattern();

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

struct PageForecast {
    std::array<ForecastDay, 3> days;  // today, tomorrow, the day after
    std::wstring reminder;
    std::array<ForecastRecord, 5> records;  // undated
    ForecastSource source = ForecastSource::kWeatherPage;
    WeatherNow now;                        // the live data's only
    std::vector<WeatherWarning> warnings;  // the live data's only
};

// What the panel and the clock show of a forecast that came at `now` (local
// time): fresh, dated today.
ForecastState ForecastOf(const PageForecast& forecast, const std::tm& now);

// The forecast of a page; nothing when the page does not match the pattern
// or its first temperature is empty. Each value taken ends before its first
// double quote: a page carries pairs the pattern does not list (temp6,
// wind5, fx1 ...), which would otherwise end up inside the value before
// them. Image numbers that are not an icon number (see IsIconNumber) are
// left empty.
std::optional<PageForecast> ReadForecastPage(std::wstring_view page);

// An image number names an icon file: only 1 to 3 decimal digits do.
bool IsIconNumber(std::wstring_view image);
// `image` when it is an icon number, else empty: no icon.
std::wstring IconNumberOrEmpty(std::wstring_view image);
// The clock reads an empty number as icon 0; a number that names no file
// gives it no icon.
std::wstring ClockIconNumber(std::wstring_view image);

}  // namespace weather
