#include "city_codes.h"

#include <windows.h>

#include "location_reply.h"

namespace weather {

std::wstring LookupCityCode(const LocationInfo& location, const std::wstring& configFolder) {
    const std::wstring file = configFolder + L"\\CityList.ini";
    for (const std::wstring& key : CityCodeKeys(location)) {
        wchar_t code[100] = {};
        GetPrivateProfileStringW(L"CityList", key.c_str(), L"", code, 100, file.c_str());
        if (code[0]) return code;
    }
    return {};
}

}  // namespace weather
