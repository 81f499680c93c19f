// Every choice the location pickers offer must fetch the weather of a place
// in the chosen province: each leaf of the shipped city tree is looked up
// exactly as the weather update looks it up, in the CityList.ini the program
// installs, and the station's province (digits 4-5 of its code) checked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "online/city_codes.h"
#include "protocol/product_names.h"
#include "support/test_files.h"

namespace {

// The weather service's province numbers.
const std::map<std::wstring, std::wstring> kProvinceOfNumber = {
    {L"01", L"北京"}, {L"02", L"上海"},   {L"03", L"天津"}, {L"04", L"重庆"}, {L"05", L"黑龙江"}, {L"06", L"吉林"},
    {L"07", L"辽宁"}, {L"08", L"内蒙古"}, {L"09", L"河北"}, {L"10", L"山西"}, {L"11", L"陕西"},   {L"12", L"山东"},
    {L"13", L"新疆"}, {L"14", L"西藏"},   {L"15", L"青海"}, {L"16", L"甘肃"}, {L"17", L"宁夏"},   {L"18", L"河南"},
    {L"19", L"江苏"}, {L"20", L"湖北"},   {L"21", L"浙江"}, {L"22", L"安徽"}, {L"23", L"福建"},   {L"24", L"江西"},
    {L"25", L"湖南"}, {L"26", L"贵州"},   {L"27", L"四川"}, {L"28", L"广东"}, {L"29", L"云南"},   {L"30", L"广西"},
    {L"31", L"海南"}, {L"32", L"香港"},   {L"33", L"澳门"}, {L"34", L"台湾"},
};

struct Leaf {
    std::wstring province, city, region;
};

std::wstring NameOf(const std::wstring& line) {
    const std::size_t a = line.find(L"Name=\"");
    if (a == std::wstring::npos) return {};
    const std::size_t b = line.find(L'"', a + 6);
    return line.substr(a + 6, b - a - 6);
}

// The tree as the build wrote it: UTF-16 with a byte-order mark, one element a line.
std::vector<Leaf> Leaves(const std::wstring& path) {
    const std::string bytes = testing_win::ReadBytes(path);
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    std::vector<Leaf> leaves;
    std::wstring province, city;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(start, end - start);
        start = end + 1;
        if (line.find(L"<Province ") != std::wstring::npos) {
            province = NameOf(line);
        } else if (line.find(L"<City ") != std::wstring::npos) {
            city = NameOf(line);
            leaves.push_back({province, city, L""});  // the city alone is a choice too
        } else if (line.find(L"<Region ") != std::wstring::npos) {
            leaves.push_back({province, city, NameOf(line)});
        }
    }
    return leaves;
}

TEST(CityTree, EveryChoiceFindsAStationOfItsOwnProvince) {
    const std::vector<Leaf> leaves = Leaves(testing_win::WinPath(RAVLO_CITY_TREE));
    ASSERT_GT(leaves.size(), 3000u);
    const std::wstring folder = testing_win::FreshFolder(L"city-tree-lookup");
    ASSERT_TRUE(
        CopyFileW(testing_win::WinPath(RAVLO_CITY_LIST).c_str(), (folder + L"\\" + kCityListFile).c_str(), FALSE));

    int found = 0, wrong = 0;
    for (const Leaf& leaf : leaves) {
        weather::LocationInfo where;
        where.province = leaf.province;
        where.city = leaf.city;
        where.region = leaf.region;
        const std::wstring code = weather::LookupCityCode(where, folder);
        if (code.empty()) continue;  // no station at all: no weather, never another place's
        ++found;
        ASSERT_EQ(code.size(), 9u) << leaf.city;
        const auto province = kProvinceOfNumber.find(code.substr(3, 2));
        const bool home = province != kProvinceOfNumber.end() && province->second == leaf.province;
        if (!home && ++wrong <= 10)
            ADD_FAILURE() << "another province's weather: "
                          << testing::PrintToString(leaf.province + L"/" + leaf.city + L"/" + leaf.region) << " -> "
                          << testing::PrintToString(code);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(found, static_cast<int>(leaves.size()) * 9 / 10) << "nearly every choice has a station";
}

}  // namespace
