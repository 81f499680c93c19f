// The weather service's 9-digit code for the user's place, from the city list
// "CityList.ini" in the configuration folder.
#pragma once

#include <string>

#include "weather/forecast.h"

namespace weather {

// The code of the first name that the list holds with a city code (see
// CityCodeKeys, ListedCityCode), or empty. The list is GBK, and read as GBK whatever the system's code page.
std::wstring LookupCityCode(const LocationInfo& location, const std::wstring& configFolder);

}  // namespace weather
