// Reading the IP-location reply, and which names the city-code lookup tries.
// Portable: no platform headers.
#pragma once

#include <string>
#include <vector>

#include "forecast.h"

namespace weather {

// Sets the three detected fields of `location` from a reply shaped like
// X("a","b","c","d"); : detected city "d", first field "a", detected place
// "cd". A reply without double quotes (an empty one too) clears all three.
void ParseLocationReply(const std::wstring& reply, LocationInfo& location);

// The names to look up, in order. With a user-set city: region without its
// last character, region, city, city without its last character; otherwise
// the detected city without its last character, then the detected city.
// Empty names are left out: they can find nothing.
std::vector<std::wstring> CityCodeKeys(const LocationInfo& location);

}  // namespace weather
