// The coordinates the second forecast service is asked for, from the table
// generated at build time.
#include <gtest/gtest.h>

#include "weather/city_coords.h"

namespace {

TEST(CityCoordinates, EveryCodeItsOwnPlaceElseItsCitysMainStation) {
    struct Case {
        const wchar_t* code;
        bool found;
        int latitude, longitude;
    };
    const Case cases[] = {
        {L"101010100", true, 399050, 1164053},  // 北京
        {L"101010200", true, 399561, 1163103},  // 海淀
        {L"101280101", true, 231252, 1132806},  // 广州
        {L"101090103", true, 381478, 1145699},  // 正定
        // Stations of the city list the table no longer has: their city's main station.
        {L"101050705", true, 504113, 1241179},  // 呼中 -> 101050701 大兴安岭
        {L"101050802", true, 477269, 1288993},  // 乌伊岭 -> 101050801 伊春
        // Neither the code nor a main station: 万盛, 开县, 格尔木.
        {L"101040600", false, 0, 0},
        {L"101041500", false, 0, 0},
        {L"101150901", false, 0, 0},
        {L"101999999", false, 0, 0},
        {L"", false, 0, 0},
        {L"10101010", false, 0, 0},
        {L"1010101000", false, 0, 0},
        {L"201010100", false, 0, 0},
        {L"10101010x", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto at = weather::CityCoordinates(c.code);
        ASSERT_EQ(at.has_value(), c.found) << testing::PrintToString(std::wstring(c.code));
        if (at) {
            EXPECT_EQ(at->latitude, c.latitude) << testing::PrintToString(std::wstring(c.code));
            EXPECT_EQ(at->longitude, c.longitude) << testing::PrintToString(std::wstring(c.code));
        }
    }
}

}  // namespace
