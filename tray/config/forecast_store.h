// The stored forecast in the weather document ("Weatherlist.xml"): dated
// records "Weather1" to "Weather5", and the section "Live" with when the
// forecast came and the reading of now, and "Warning1" on with the warnings
// then in force. Written after each update that brought a forecast, in one
// save, and read back at start-up and when the day changes. Files from before
// the live section read as before. Used on the thread that owns the document.
#pragma once

#include <ctime>

#include "weather/fetched_forecast.h"

namespace config {
class XmlConfig;
}

namespace weather {

// The forecast of the records dated today, tomorrow and the day after; today
// cached when today's record is there, the second service as its source when
// a day taken came from it. The reading of now and the warnings come back
// only on the day they came. `now` is the local time the dates count from.
ForecastState LoadCachedForecast(config::XmlConfig& weatherDocument, const std::tm& now);

// Writes the five records, Weather1 dated the day of `now` and each next one
// the day after, each with "Source" after the page's five keys so that a
// forecast read back is credited as it was; then the live section and the
// warnings. One save, when anything changed; returns how many values did.
int StoreForecast(config::XmlConfig& weatherDocument, const FetchedForecast& forecast, const std::tm& now);

// The C runtime's current time as local time, to the second.
std::tm CurrentLocalTime();

}  // namespace weather
