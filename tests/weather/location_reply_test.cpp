// The IP-location reply cut into its fields, and the names the city-code
// lookup tries.
#include <gtest/gtest.h>

#include "weather/location_reply.h"
#include "weather_fixture.h"

namespace {

TEST(LocationReply, FieldsOfTheReply) {
    struct Case {
        const wchar_t* reply;
        const wchar_t *city, *place, *first;
    };
    // The city is the last quoted field and the place the last two joined, but the first field
    // stays out of the place: "a","b" gives "b", not "ab". A lone field is the city and leaves
    // `first` empty. In the last case the controls at the end of "c" and the start of "d" leave
    // one space between them in the place, while the city alone is "d".
    const Case cases[] = {
        {L"X(\"a\",\"b\",\"c\",\"d\");", L"d", L"cd", L"a"},
        {L"ipLocation(\"联通\",\"中国\",\"北京市\",\"北京市\");", L"北京市", L"北京市北京市", L"联通"},
        {L"ipLocation(\"电信\",\"中国\",\"广东省\",\"深圳市\");\r\n", L"深圳市", L"广东省深圳市", L"电信"},
        {L"", L"", L"", L""},
        {L"no quotes at all", L"", L"", L""},
        {L"X(\"only\");", L"only", L"only", L""},
        {L"X(\"a\",\"b\");", L"b", L"b", L"a"},
        {L"X(\"a\x85\",\"b\",\"c\x01\",\"\x9F"
         L"d\");",
         L"d", L"c d", L"a"},  // controls, C1 too
    };
    for (const Case& c : cases) {
        weather::LocationInfo info;
        // One field the reply must leave alone and one it must overwrite; even an empty reply
        // clears the old detected city.
        info.city = L"kept";
        info.detectedCity = L"old";
        weather::ParseLocationReply(c.reply, info);
        EXPECT_EQ(info.detectedCity, c.city) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.detectedPlace, c.place) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.firstField, c.first) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.city, L"kept") << "the user's own fields stay";
    }
}

// The replies services have published, in both shapes.
TEST(LocationReply, ThePublishedReplies) {
    struct Case {
        const char* file;
        const wchar_t *code, *city, *place, *first;
    };
    // An address of several parts gives its second as the city and all of them as the place, so
    // 江西, 南昌 and 东湖 make 江西南昌东湖. The quoted arrays carry no id and so leave the code empty.
    const Case cases[] = {
        {"location-ip-id-addr-guangzhou.txt", L"101280101", L"广州", L"广东广州", L"61.140.93.216"},
        {"location-ip-id-addr-nanchang.txt", L"101240101", L"南昌", L"江西南昌东湖", L"192.0.2.1"},
        {"location-id-callback-beijing.txt", L"101010100", L"", L"", L"124.207.21.140"},
        {"location-quoted-array-changzhou.txt", L"", L"常州市", L"江苏省常州市", L"114.228.130.142"},
        {"location-quoted-array-shenyang.txt", L"", L"沈阳市", L"辽宁省沈阳市", L"71.131.122.114"},
    };
    for (const Case& c : cases) {
        weather::LocationInfo info;
        // A reply without an id must clear this, or the old code would stand beside the new city.
        info.detectedCode = L"101010100";  // an earlier reply's
        weather::ParseLocationReply(test::FixtureText(std::string("weather/samples/") + c.file), info);
        EXPECT_EQ(info.detectedCode, c.code) << c.file;
        EXPECT_EQ(info.detectedCity, c.city) << c.file;
        EXPECT_EQ(info.detectedPlace, c.place) << c.file;
        EXPECT_EQ(info.firstField, c.first) << c.file;
    }
}

// The current shape: the id is the city code only when it is one.
TEST(LocationReply, TheIdIsTakenWhenItIsACityCode) {
    struct Case {
        const wchar_t* reply;
        const wchar_t *code, *city, *place, *first;
    };
    // A name repeated in the address goes into the place once: "北京,北京,海淀" gives 北京海淀, whereas the
    // quoted shape above keeps 北京市北京市. An id that is no city code is dropped while the address
    // still counts. The name must match whole, so `idx` is not taken for `id`, and the id may
    // stand without quotes or a closing semicolon.
    const Case cases[] = {
        {L"var ip=\"1.2.3.4\";var id=\"101010200\";var addr=\"北京,北京,海淀\";", L"101010200", L"北京", L"北京海淀",
         L"1.2.3.4"},
        {L"var ip = \"1.2.3.4\"; var id = \"101010200\" ; var addr = \" 北京 , 北京 \";", L"101010200", L"北京",
         L"北京", L"1.2.3.4"},
        {L"var ip=\"8.8.8.8\";var id=\"999999999\";var addr=\"国外\";", L"", L"国外", L"国外", L"8.8.8.8"},
        {L"var ip=\"1.2.3.4\";var id=\"10128010\";var addr=\"广东,广州\";", L"", L"广州", L"广东广州", L"1.2.3.4"},
        {L"var ip=\"1.2.3.4\";var id=\"1012801011\";", L"", L"", L"", L"1.2.3.4"},
        {L"var ip=\"1.2.3.4\";var id=\"20128010x\";", L"", L"", L"", L"1.2.3.4"},
        {L"var ip=\"1.2.3.4\";var id=\"\";var addr=\"\";", L"", L"", L"", L"1.2.3.4"},
        {L"var idx=\"101010100\";var id=\"101280101\";", L"101280101", L"", L"", L""},
        {L"var id=101280101", L"101280101", L"", L"", L""},
    };
    for (const Case& c : cases) {
        weather::LocationInfo info;
        weather::ParseLocationReply(c.reply, info);
        EXPECT_EQ(info.detectedCode, c.code) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.detectedCity, c.city) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.detectedPlace, c.place) << testing::PrintToString(std::wstring(c.reply));
        EXPECT_EQ(info.firstField, c.first) << testing::PrintToString(std::wstring(c.reply));
    }
    EXPECT_TRUE(weather::IsCityCode(L"101280101"));
    // Length alone does not decide: 201280101 has nine digits and is refused. The last entry
    // begins with a full-width 1, which is not an ASCII digit.
    for (const wchar_t* no : {L"", L"10128010", L"1012801011", L"201280101", L"10128010x", L"１01280101"})
        EXPECT_FALSE(weather::IsCityCode(no)) << testing::PrintToString(std::wstring(no));
}

TEST(LocationReply, NamesTriedForTheCityCode) {
    struct Case {
        const wchar_t *province, *city, *region, *detected;
        std::vector<std::wstring> keys;
    };
    // The region comes first, shortened and then whole: 正定, 正定县. The city follows whole and then
    // without its last character, whatever that is, so 石家庄 also gives 石家. The detected city is
    // used only when no city is set, and the province gives no key.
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
        // Compares whole vectors, so the order of the names counts as well as the names.
        EXPECT_EQ(weather::CityCodeKeys(info), c.keys) << testing::PrintToString(std::wstring(c.city));
    }
}

}  // namespace
