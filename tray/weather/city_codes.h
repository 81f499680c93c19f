// The weather service's 9-digit code for the user's place, from the city list
// "CityList.ini" in the configuration folder.
#pragma once

#include <string>

#include "forecast.h"

namespace weather {

// The code of the first name that the list holds (see CityCodeKeys), or
// empty. The list is read by the profile functions in the ANSI code page,
// which must be 936 for its names to match.
std::wstring LookupCityCode(const LocationInfo& location, const std::wstring& configFolder);

}  // namespace weather
