// The weather of a WMO weather code (WMO 4677, as the forecast service that
// is asked by coordinates reports it) in the weather service's own words and
// image numbers, so that its forecast reads and looks like the page's.
#pragma once

namespace weather {

struct ServiceWeather {
    int image;            // the service's image number, which names the icon
    const wchar_t* text;  // the service's text for that image
};

// The service's weather for `wmoCode`; null for a code the table does not
// hold (no day is shown with a guess).
const ServiceWeather* ServiceWeatherOf(int wmoCode);

}  // namespace weather
