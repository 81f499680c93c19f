// Reading the IP-location reply, and which names the city-code lookup tries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "weather/forecast.h"

namespace weather {

// Sets the detected fields of `location` from the reply of an IP-location
// service. Two shapes are read:
// - X("a","b","c","d"); gives detected city "d", first field "a", detected
//   place "cd" and no code of its own; a reply without double quotes (an
//   empty one too) clears all fields;
// - var ip="a";var id="101280101";var addr="广东,广州,广州"; (the id also
//   unquoted) gives the id as the detected code when it is a city code, the
//   ip as first field, the address without repeated parts ("广东广州") as the
//   place and its second part ("广州") as the detected city.
// Each text is cleaned as CleanText does and cut at kMaxLocationText.
void ParseLocationReply(const std::wstring& reply, LocationInfo& location);
constexpr std::size_t kMaxLocationText = 64;

// A city code of the weather service: 9 decimal digits beginning with 101.
bool IsCityCode(std::wstring_view code);

// The names to look up, in order. With a user-set city: region without its
// last character, region, city, city without its last character; otherwise
// the detected city without its last character, then the detected city.
// Empty names are left out: they can find nothing.
std::vector<std::wstring> CityCodeKeys(const LocationInfo& location);

}  // namespace weather
