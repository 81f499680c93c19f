// Where each city code of the weather service lies, for the forecast service
// that is asked by coordinates. The table is generated at build time from
// res/data/weather-city-coords.tsv and carried in the program.
#pragma once

#include <optional>
#include <string_view>

namespace weather {

// WGS84 degrees in ten-thousandths, as the table gives them (4 decimals).
struct Coordinates {
    int latitude = 0;
    int longitude = 0;
};

// The code's own place; for a code the table lacks, its city's main station
// (the same first seven digits, then "01"); otherwise nothing. Only city
// codes (see IsCityCode) are looked up.
std::optional<Coordinates> CityCoordinates(std::wstring_view code);

}  // namespace weather
