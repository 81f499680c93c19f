// The web page the panel's "网页版天气" link opens: the weather service's
// forecast page of the user's city.
#pragma once

#include <string>

namespace panel {

// The city's forecast page for a 9-digit city code; the service's home page
// for anything else.
std::wstring WebWeatherUrl(const std::wstring& cityCode);

}  // namespace panel
