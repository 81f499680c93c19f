#include "weather_cycle.h"

namespace weather {

// The network half arrives with the weather service; until then an update
// finds nothing and the clock shows its date face only.
bool UpdateWeather(HWND) { return false; }

void StartWeatherWorker(HWND) {}

}  // namespace weather
