/*
 * Finds a city code's coordinates by binary search in a table compiled into the program, falling
 * back to the city's main station.
 */
#include "weather/city_coords.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "weather/location_reply.h"

namespace weather {
namespace {

struct Row {
    long code;
    int latitude;
    int longitude;
};

constexpr Row kRows[] = {
#include "city_coords_table.inc"
};

static_assert(std::size(kRows) > 3000, "the generated table is there");

std::optional<Coordinates> Find(long code) {
    // Needs the rows in ascending order of code; an unsorted table would make existing codes look
    // absent.
    const auto at =
        std::lower_bound(std::begin(kRows), std::end(kRows), code, [](const Row& row, long c) { return row.code < c; });
    if (at == std::end(kRows) || at->code != code) return std::nullopt;
    return Coordinates{at->latitude, at->longitude};
}

}  // namespace

std::optional<Coordinates> CityCoordinates(std::wstring_view code) {
    if (!IsCityCode(code)) return std::nullopt;
    const long number = std::stol(std::wstring(code));
    if (const auto own = Find(number)) return own;
    // Integer division drops the last two digits: 101280605 becomes 101280600, then 101280601.
    return Find(number / 100 * 100 + 1);
}

}  // namespace weather
