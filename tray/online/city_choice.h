// Which city the forecast is for: the user's own, else the one the
// IP-location reply names, by its code or by its city's name.
#pragma once

#include <string>

#include "weather/forecast.h"

namespace weather {

// With a user-set city, the city list's code for it (LookupCityCode);
// otherwise the reply's code (ReplyCityCode). Empty: no city to ask for.
std::wstring ChooseCityCode(const LocationInfo& location, const std::wstring& configFolder);

// The code the reply gives on its own: the one it names, else the city
// list's code for its detected city. Empty when the reply is of no use.
std::wstring ReplyCityCode(const LocationInfo& location, const std::wstring& configFolder);

}  // namespace weather
