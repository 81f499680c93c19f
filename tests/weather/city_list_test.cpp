// The city list's lines as the profile functions read them.
#include <gtest/gtest.h>

#include "weather/city_list.h"

namespace {

TEST(CityList, TheFirstLineOfTheSectionWithTheNameGivesTheValue) {
    const std::wstring text =
        L"; a comment\r\n[Other]\r\n北京=1\r\n[CityList]\r\n北京=101010100\r\n 朝阳 = 101010300 \r\n"
        L"朝阳=101071201\r\n引号=\"101000001\"\r\n空=\r\n;海淀=101010200\r\n[ Later ]\r\n海淀=2\r\n";
    struct Case {
        const wchar_t* key;
        const wchar_t* value;
    };
    for (const Case& c : {Case{L"北京", L"101010100"}, Case{L"朝阳", L"101010300"}, Case{L"引号", L"101000001"},
                          Case{L"空", L""}, Case{L"海淀", L""}, Case{L"", L""}, Case{L"北", L""}}) {
        EXPECT_EQ(weather::ProfileValue(text, L"CityList", c.key), c.value)
            << testing::PrintToString(std::wstring(c.key));
    }
    EXPECT_EQ(weather::ProfileValue(text, L"Later", L"海淀"), L"2");
    EXPECT_EQ(weather::ProfileValue(L"[CityList]\n北京=1", L"CityList", L"北京"), L"1") << "no line end at the end";
    EXPECT_EQ(weather::ProfileValue(L"", L"CityList", L"北京"), L"");
    EXPECT_EQ(weather::ProfileValue(L"[CityList\n北京=1\n", L"CityList", L"北京"), L"") << "an unclosed section";
}

}  // namespace
