// The clock's weather face in one row, for a bar too thin for two: the
// weather (now's, with its temperature) and today's range from low to high,
// parted so that the two temperatures do not read as one text.
#pragma once

#include <string>
#include <string_view>

namespace core {

// "阴 31℃" and "32℃~27℃" give "阴 31℃ · 27~32℃". A range that is not two
// whole degrees ("27℃") stays as it is; either part may be empty.
std::wstring WeatherRow(std::wstring_view weather, std::wstring_view range);

}  // namespace core
