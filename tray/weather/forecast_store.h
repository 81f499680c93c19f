// The stored forecast: dated records "Weather1" to "Weather5" in the weather
// document ("Weatherlist.xml"), written after each successful update and read
// back at start-up.
#pragma once

#include <array>
#include <ctime>

#include "weather/forecast_page.h"

namespace config {
class XmlConfig;
}

namespace weather {

// Fills the forecast from the records dated today, tomorrow and the day
// after; sets today cached when today's record is there, and the second
// service as its source when a day taken came from it. The document also
// becomes the one the program's updates store their records in, until
// ReleaseWeatherDocument. `now` is the local time the dates are counted from.
void LoadCachedForecast(config::XmlConfig& weatherDocument);
void LoadCachedForecast(config::XmlConfig& weatherDocument, const std::tm& now);

// Stores the records in the document LoadCachedForecast was given, if it is
// still there; returns how many values changed.
int StoreInWeatherDocument(const std::array<ForecastRecord, 5>& records, const std::tm& now);
// Its owner is about to destroy it: an update still running (nothing waits
// for one at exit) stores nothing from now on. Waits only for a store that
// has already begun.
void ReleaseWeatherDocument();

// Writes the five records, Weather1 dated the day of `now` and each next one
// the day after; each with "Source" after the page's five keys, so that a
// forecast read back is credited as it was when it came. Every value that
// differs from the stored one rewrites the file; returns how many did.
int StoreForecastRecords(config::XmlConfig& weatherDocument, const std::array<ForecastRecord, 5>& records,
                         const std::tm& now);

// The C runtime's current time as local time, to the second.
std::tm CurrentLocalTime();

}  // namespace weather
