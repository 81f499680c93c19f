#include "panel/web_weather.h"

#include <algorithm>

namespace panel {
namespace {

constexpr const wchar_t* kHomePage = L"https://www.weather.com.cn/";
constexpr const wchar_t* kCityPage = L"https://www.weather.com.cn/weather/";

}  // namespace

std::wstring WebWeatherUrl(const std::wstring& cityCode) {
    const bool valid = cityCode.size() == 9 &&
                       std::all_of(cityCode.begin(), cityCode.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    return valid ? kCityPage + cityCode + L".shtml" : kHomePage;
}

}  // namespace panel
