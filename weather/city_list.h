// Reading the city list "CityList.ini" once it is decoded: the [CityList]
// section's name=code lines, as the profile functions read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weather {

// The value of the first line of section `section` whose name is `key`
// (names compared as they are; white space around names and values, and
// double quotes around a value, do not count); empty when there is none.
std::wstring ProfileValue(std::wstring_view text, std::wstring_view section, std::wstring_view key);

// The city code the list's [CityList] section gives the first of `keys` it
// holds; a value that is not a city code (IsCityCode) counts as none, so
// nothing else ever reaches the weather request.
std::wstring ListedCityCode(std::wstring_view list, const std::vector<std::wstring>& keys);

}  // namespace weather
