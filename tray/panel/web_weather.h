// The web page the panel's "网页版天气" link opens: the weather service's
// forecast page of the user's city.
#pragma once

#include <string>

#include "weather/forecast.h"

namespace panel {

// The city's forecast page for a 9-digit city code; the service's home page
// for anything else.
std::wstring WebWeatherUrl(const std::wstring& cityCode);

// The city code of `where` from the city list "CityList.ini" at `cityList`,
// tried by the same names, in the same order, as the weather update tries
// them; empty when none is listed.
std::wstring CityCodeOf(const weather::LocationInfo& where, const std::wstring& cityList);

}  // namespace panel
