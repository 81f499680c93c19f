// The weather service's weather numbers (the live data's fa / fb, the same
// numbers as the forecast page's images) and their texts: the one table of
// them, which the second service's codes map onto too.
#pragma once

#include <string_view>

namespace weather {

struct ServiceWeatherEntry {
    int number;
    const wchar_t* text;
};

// As the service's pages and public readers use them.
inline constexpr ServiceWeatherEntry kServiceWeatherTexts[] = {
    {0, L"晴"},
    {1, L"多云"},
    {2, L"阴"},
    {3, L"阵雨"},
    {4, L"雷阵雨"},
    {5, L"雷阵雨伴有冰雹"},
    {6, L"雨夹雪"},
    {7, L"小雨"},
    {8, L"中雨"},
    {9, L"大雨"},
    {10, L"暴雨"},
    {11, L"大暴雨"},
    {12, L"特大暴雨"},
    {13, L"阵雪"},
    {14, L"小雪"},
    {15, L"中雪"},
    {16, L"大雪"},
    {17, L"暴雪"},
    {18, L"雾"},
    {19, L"冻雨"},
    {20, L"沙尘暴"},
    {21, L"小到中雨"},
    {22, L"中到大雨"},
    {23, L"大到暴雨"},
    {24, L"暴雨到大暴雨"},
    {25, L"大暴雨到特大暴雨"},
    {26, L"小到中雪"},
    {27, L"中到大雪"},
    {28, L"大到暴雪"},
    {29, L"浮尘"},
    {30, L"扬沙"},
    {31, L"强沙尘暴"},
    {32, L"浓雾"},
    {49, L"强浓雾"},
    {53, L"霾"},
    {54, L"中度霾"},
    {55, L"重度霾"},
    {56, L"严重霾"},
    {57, L"大雾"},
    {58, L"特强浓雾"},
    {301, L"雨"},
    {302, L"雪"},
};

// The text of weather number `number`, or null for a number the service is
// not known to send (its day is kept, with no text and no icon).
constexpr const wchar_t* ServiceWeatherText(int number) {
    for (const ServiceWeatherEntry& e : kServiceWeatherTexts)
        if (e.number == number) return e.text;
    return nullptr;
}

// The weather number whose text is `text`, or -1 for a text not in the table.
constexpr int ServiceWeatherNumber(std::wstring_view text) {
    for (const ServiceWeatherEntry& e : kServiceWeatherTexts)
        if (text == e.text) return e.number;
    return -1;
}

}  // namespace weather
