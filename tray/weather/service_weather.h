// The weather service's weather numbers (the live data's fa / fb, the same
// numbers as the forecast page's images) and their texts.
// Portable: no platform headers.
#pragma once

namespace weather {

// The text of weather number `number`, or null for a number the service is
// not known to send (its day is kept, with no text and no icon).
const wchar_t* ServiceWeatherText(int number);

}  // namespace weather
