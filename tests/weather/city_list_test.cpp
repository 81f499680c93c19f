// The city list's lines as the profile functions read them, and the city
// codes taken from it.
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

// Only a city code goes into the request to the weather host: a value that
// is anything else (found by fuzzing the readers) counts as no value, and the
// next name is tried.
TEST(CityList, OnlyACityCodeIsTaken) {
    struct Case {
        std::wstring value;
        bool taken;
    };
    const Case cases[] = {
        {L"101010100", true},
        {L"\"101280101\"", true},
        {L"101010100/../../x?q=1\r北京=101010100", false},  // a bare CR is no line end
        {L"101010100/../../x?q=1", false},
        {std::wstring(5000, L'1'), false},
        {L"1010101000", false},
        {L"10101010", false},
        {L"201010100", false},
        {L"10101010a", false},
        {L"１０１０１０１００", false},  // full-width digits
        {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const std::wstring list = L"[CityList]\r\n海淀=" + c.value + L"\r\n海淀区=101010200\r\n北京=101010100\r\n";
        const std::wstring own = c.taken ? c.value.substr(c.value[0] == L'"', 9) : L"";
        EXPECT_EQ(weather::ListedCityCode(list, {L"海淀"}), own);
        EXPECT_EQ(weather::ListedCityCode(list, {L"海淀", L"海淀区"}), c.taken ? own : L"101010200") << "the next name";
    }
    EXPECT_EQ(weather::ListedCityCode(L"[CityList]\n北京=101010100\n", {}), L"");
    EXPECT_EQ(weather::ListedCityCode(L"", {L"北京"}), L"");
}

}  // namespace
