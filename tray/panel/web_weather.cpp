#include "web_weather.h"

#include <windows.h>

#include <algorithm>

namespace panel {
namespace {

constexpr const wchar_t* kHomePage = L"https://www.weather.com.cn/";
constexpr const wchar_t* kCityPage = L"https://www.weather.com.cn/weather/";

std::wstring WithoutLast(const std::wstring& name) { return name.empty() ? name : name.substr(0, name.size() - 1); }

std::wstring Lookup(const std::wstring& name, const std::wstring& cityList) {
    if (name.empty()) return {};
    wchar_t code[100] = {};
    GetPrivateProfileStringW(L"CityList", name.c_str(), L"", code, 100, cityList.c_str());
    return code;
}

}  // namespace

std::wstring WebWeatherUrl(const std::wstring& cityCode) {
    const bool valid = cityCode.size() == 9 && std::all_of(cityCode.begin(), cityCode.end(),
                                                           [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    return valid ? kCityPage + cityCode + L".shtml" : kHomePage;
}

std::wstring CityCodeOf(const weather::LocationInfo& where, const std::wstring& cityList) {
    const std::wstring names[] = {
        where.city.empty() ? WithoutLast(where.detectedCity) : WithoutLast(where.region),
        where.city.empty() ? where.detectedCity : where.region,
        where.city.empty() ? std::wstring() : where.city,
        where.city.empty() ? std::wstring() : WithoutLast(where.city),
    };
    for (const std::wstring& name : names) {
        const std::wstring code = Lookup(name, cityList);
        if (!code.empty()) return code;
    }
    return {};
}

}  // namespace panel
