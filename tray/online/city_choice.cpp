/*
 * Picks the code the forecast is asked with, a user-set city going before the location reply.
 */
#include "online/city_choice.h"

#include "online/city_codes.h"

namespace weather {

std::wstring ChooseCityCode(const LocationInfo& location, const std::wstring& configFolder) {
    if (!location.city.empty()) return LookupCityCode(location, configFolder);
    return ReplyCityCode(location, configFolder);
}

std::wstring ReplyCityCode(const LocationInfo& location, const std::wstring& configFolder) {
    if (!location.detectedCode.empty()) return location.detectedCode;
    // A fresh record holding the detected city alone, so no other field can supply a name to look
    // up.
    LocationInfo detectedOnly;
    detectedOnly.detectedCity = location.detectedCity;
    return LookupCityCode(detectedOnly, configFolder);
}

}  // namespace weather
