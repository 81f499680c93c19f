// City codes from the installed city list (GBK, read as GBK whatever the
// system's code page; ctest runs these on code page 1252 too).
#include "online/city_choice.h"
#include "online/city_codes.h"
#include "weather_case.h"

namespace {

using namespace testing_win;

class CityCodes : public WeatherCase {};

TEST_F(CityCodes, TheFirstNameTheListHoldsGivesTheCode) {
    struct Case {
        const wchar_t *province, *city, *region, *detected, *code;
    };
    const Case cases[] = {
        {L"河北", L"石家庄", L"正定县", L"", L"101090103"},  // "正定" comes first
        {L"山东", L"青岛市", L"", L"北京市", L"101120201"},  // no region; "青岛市" is not listed, "青岛" is
        {L"北京", L"北京", L"朝阳区", L"", L"101010300"},    // the first of the two 朝阳
        {L"", L"", L"", L"北京市", L"101010100"},            // no user location: the detected city
        {L"北京", L"北京", L"海淀", L"", L"101010200"},
        {L"黑龙江", L"齐齐哈尔市", L"", L"", L"101050201"},
        {L"上海", L"上海", L"", L"广州市", L"101020100"},  // the user's city wins over the detected one
        {L"", L"", L"", L"", L""},                         // nothing known: no code
        {L"", L"", L"", L"火星市", L""},
        {L"", L"", L"海淀区", L"", L""},  // a region without a city is no user location
    };
    for (const Case& c : cases) {
        weather::LocationInfo location;
        location.province = c.province;
        location.city = c.city;
        location.region = c.region;
        location.detectedCity = c.detected;
        EXPECT_EQ(weather::LookupCityCode(location, configFolder_), c.code)
            << testing::PrintToString(std::wstring(c.city) + L"/" + c.region + L"/" + c.detected);
    }
}

// Says which system the cases above ran on, so a run on another code page
// shows that it really was another.
TEST(AnyCodePage, TheSystemCodePageIsTheOneTheRunAskedFor) {
    wchar_t lang[64] = {};
    const bool other = GetEnvironmentVariableW(L"RAVLO_WINE_LANG", lang, 64) > 0;
    if (!other) GTEST_SKIP() << "the Chinese system";
    EXPECT_NE(GetACP(), 936u);
}

// The reply's own code is taken as it is; the user's city still comes first.
TEST_F(CityCodes, TheReplysOwnCodeUnlessTheUserSetACity) {
    struct Case {
        const wchar_t *city, *region, *detectedCode, *detectedCity;
        const wchar_t *chosen, *fromReply;
    };
    const Case cases[] = {
        {L"", L"", L"101280102", L"广州", L"101280102", L"101280102"},  // not 广州's 101280101 by name
        {L"", L"", L"", L"广州", L"101280101", L"101280101"},
        {L"", L"", L"", L"国外", L"", L""},
        {L"", L"", L"", L"", L"", L""},
        {L"北京", L"海淀", L"101280102", L"广州", L"101010200", L"101280102"},
        {L"火星", L"", L"101280102", L"", L"", L"101280102"},  // a user city that finds nothing: no forecast
    };
    for (const Case& c : cases) {
        weather::LocationInfo location;
        location.province = location.city = c.city;
        location.region = c.region;
        location.detectedCode = c.detectedCode;
        location.detectedCity = c.detectedCity;
        const std::string what =
            testing::PrintToString(std::wstring(c.city) + L"/" + c.detectedCode + L"/" + c.detectedCity);
        EXPECT_EQ(weather::ChooseCityCode(location, configFolder_), c.chosen) << what;
        EXPECT_EQ(weather::ReplyCityCode(location, configFolder_), c.fromReply) << what;
    }
}

TEST_F(CityCodes, NoListNoCode) {
    weather::LocationInfo location;
    location.detectedCity = L"北京市";
    EXPECT_EQ(weather::LookupCityCode(location, configFolder_ + L"\\missing"), L"");
}

}  // namespace
