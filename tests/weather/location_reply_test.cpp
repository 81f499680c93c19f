// The IP-location reply cut into its fields, and the names the city-code
// lookup tries.
#include <gtest/gtest.h>

#include "weather/location_reply.h"

namespace {

TEST(LocationReply, FieldsOfTheReply) {
    struct Case {
        const wchar_t* reply;
        const wchar_t *city, *place, *first;
    };
    const Case cases[] = {
        {L"X(\"a\",\"b\",\"c\",\"d\");", L"d", L"cd", L"a"},
        {L"ipLocation(\"联通\",\"中国\",\"北京市\",\"北京市\");", L"北京市", L"北京市北京市", L"联通"},
        {L"ipLocation(\"电信\",\"中国\",\"广东省\",\"深圳市\");\r\n", L"深圳市", L"广东省深圳市", L"电信"},
        {L"", L"", L"", L""},
        {L"no quotes at all", L"", L"", L""},
        {L"X(\"only\");", L"only", L"only", L""},
        {L"X(\"a\",\"b\");", L"b", L"b", L"a"},
    };
    for (const Case& c : cases) {
        weather::LocationInfo info;
        info.city = L"kept";
        info.detectedCity = L"old";
        weather::ParseLocationReply(c.reply, info);
        EXPECT_EQ(info.detectedCity, c.city) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.detectedPlace, c.place) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.firstField, c.first) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.city, L"kept") << "the user's own fields stay";
    }
}

TEST(LocationReply, NamesTriedForTheCityCode) {
    struct Case {
        const wchar_t *province, *city, *region, *detected;
        std::vector<std::wstring> keys;
    };
    const Case cases[] = {
        {L"河北", L"石家庄", L"正定县", L"北京市", {L"正定", L"正定县", L"石家庄", L"石家"}},
        {L"山东", L"青岛市", L"", L"北京市", {L"青岛市", L"青岛"}},
        {L"北京", L"北京", L"朝阳区", L"", {L"朝阳", L"朝阳区", L"北京", L"北"}},
        {L"", L"", L"", L"北京市", {L"北京", L"北京市"}},
        {L"", L"", L"海淀区", L"", {}},  // no city: the region alone is not a location
    };
    for (const Case& c : cases) {
        weather::LocationInfo info;
        info.province = c.province;
        info.city = c.city;
        info.region = c.region;
        info.detectedCity = c.detected;
        EXPECT_EQ(weather::CityCodeKeys(info), c.keys) << testing::PrintToString(std::wstring(c.city));
    }
}

}  // namespace
