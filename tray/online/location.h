// Where the user is, process-wide: the place the settings name and what the
// last location reply said. A weather update writes the detected fields on
// its worker while the settings may write the user's: writers replace their
// fields whole, readers take a copy.
#pragma once

#include "weather/forecast.h"

namespace weather {

// Copies of the current values, taken under a lock.
LocationInfo Location();
void SetLocation(const LocationInfo& location);
// Replaces the detected fields only (the three of the reply, its code and
// whether it was usable), keeping the user-set ones.
void SetDetectedLocation(const LocationInfo& detected);
// Replaces the three user-set fields only, keeping the detected ones, which
// a weather update may be writing at the same moment.
void SetUserLocation(const LocationInfo& user);

}  // namespace weather
