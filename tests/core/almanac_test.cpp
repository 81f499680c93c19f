#include "core/almanac.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/lunar_calendar.h"
#include "tests/support/fixtures.h"
#include "tools/clocktext/utf8.h"

namespace {

std::string Utf8(const std::wstring& text) { return clocktext::ToUtf8(text); }

std::string Iso(int dayNumber) {
    const core::SolarDate d = core::DateOfDayNumber(dayNumber);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// "YYYY-MM-DD", or "MM-DD" of `year`, as a day number.
int DayOf(const std::string& text, int year = 0) {
    int y = year, m = 0, d = 0;
    if (year ? std::sscanf(text.c_str(), "%d-%d", &m, &d) != 2 : std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) != 3)
        return 0;
    return core::DayNumber(y, m, d);
}

std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find(by, start)) != std::string::npos; start = end + 1)
        fields.push_back(line.substr(start, end - start));
    fields.push_back(line.substr(start));
    return fields;
}

int StemBranchIndex(const std::string& name) {
    for (int i = 0; i < 60; ++i)
        if (Utf8(core::StemBranchName(i)) == name) return i;
    return -1;
}

// One day as lunar-javascript reads it, in the core's words.
struct Reading {
    int month = -1;  // stem-branch indices
    int day = -1;
    std::string yi, ji, clash, god, officer, pengZu, pentad, place, fuJiu;
};

// tests/fixtures/almanac-lunar-javascript.tsv, every day of 1901-2050, read
// back from its lines (tools/lunar-reference/almanac-days.js says what each
// kind holds).
class Reference {
public:
    explicit Reference(std::istream& in) {
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> f = Split(line, '\t');
            byKind_[f[0]].push_back(f);
        }
    }

    std::vector<Reading> Days() const {
        const std::vector<std::string>& first = One("D");
        const int start = DayOf(first.at(1)), startDay = StemBranchIndex(first.at(2));
        const int end = core::DayNumber(2050, 12, 31);
        std::vector<Reading> days(end - start + 1);
        for (std::size_t i = 0; i < days.size(); ++i) days[i].day = (startDay + static_cast<int>(i)) % 60;
        auto at = [&](int dayNumber) -> Reading& { return days.at(dayNumber - start); };

        for (const auto& f : All("M")) {
            const int year = std::stoi(f.at(1));
            int month = StemBranchIndex(f.at(2));
            std::vector<int> changes;
            for (const std::string& c : Split(f.at(3), ' ')) changes.push_back(DayOf(c, year));
            for (int n = core::DayNumber(year, 1, 1); n <= core::DayNumber(year, 12, 31); ++n) {
                for (const int c : changes) month += c == n;
                at(n).month = month % 60;
            }
        }
        const std::vector<std::string>& activities = One("A");
        std::map<std::string, const std::vector<std::string>*> records, stems;
        for (const auto& f : All("R")) records[f.at(1) + "\t" + f.at(2)] = &f;
        for (const auto& f : All("G")) stems[f.at(1)] = &f;
        for (Reading& r : days) {
            const std::string name = Utf8(core::StemBranchName(r.day));
            const std::string monthBranch = Utf8(core::StemBranchName(r.month)).substr(3);  // one UTF-8 CJK
            const auto record = records.find(monthBranch + "\t" + name);
            if (record != records.end()) {
                const std::vector<std::string>& f = *record->second;
                r.yi = Names(activities, f.at(3));
                r.ji = Names(activities, f.at(4));
                r.god = f.at(5);
                r.officer = f.at(6);
            }
            if (stems.count(name)) {
                r.clash = stems.at(name)->at(2);
                r.pengZu = stems.at(name)->at(3);
            }
        }
        const std::vector<std::vector<std::string>>& pentads = All("P");
        for (const auto& f : All("W")) {
            int n = core::DayNumber(std::stoi(f.at(1)), 1, 1), pentad = std::stoi(f.at(2));
            for (const char run : f.at(3)) {
                for (int k = 0; k < run - '0'; ++k, ++n) {
                    at(n).pentad = pentads.at(pentad).at(2);
                    at(n).place = pentads.at(pentad).at(3);
                }
                pentad = (pentad + 1) % 72;
            }
        }
        for (const auto& f : All("F")) {
            const int year = std::stoi(f.at(1));
            auto count = [&](int from, int length, const std::string& name) {
                for (int k = 0; k < length; ++k)
                    if (from + k >= start && from + k <= end)
                        at(from + k).fuJiu = name + "第" + std::to_string(k + 1) + "天";
            };
            if (f.at(2) != "-") {
                const int middle = DayOf(f.at(3), year), last = DayOf(f.at(4), year);
                count(DayOf(f.at(2), year), 10, "初伏");
                count(middle, last - middle, "中伏");
                count(last, 10, "末伏");
            }
            if (f.at(5) != "-") {
                const char* nines[] = {"一九", "二九", "三九", "四九", "五九", "六九", "七九", "八九", "九九"};
                for (int k = 0; k < 9; ++k) count(DayOf(f.at(5), year) + 9 * k, 9, nines[k]);
            }
        }
        return days;
    }

private:
    const std::vector<std::vector<std::string>>& All(const std::string& kind) const {
        static const std::vector<std::vector<std::string>> none;
        const auto it = byKind_.find(kind);
        return it == byKind_.end() ? none : it->second;
    }
    const std::vector<std::string>& One(const std::string& kind) const {
        static const std::vector<std::string> none{"", ""};
        return All(kind).empty() ? none : All(kind).front();
    }
    static std::string Names(const std::vector<std::string>& activities, const std::string& hex) {
        std::string text;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            text += (text.empty() ? "" : " ") + activities.at(1 + std::stoi(hex.substr(i, 2), nullptr, 16));
        return text;
    }

    std::map<std::string, std::vector<std::vector<std::string>>> byKind_;
};

// Every day of 1901-2050 as lunar-javascript 1.7.7 reads it by default: the
// month from the day of its 节, the day's stem-branch, 宜 and 忌, 冲 and 煞,
// 值神, 建除, 彭祖百忌, the pentad with its term and place, 三伏 and 数九.
TEST(Almanac, EveryDayAsTheReferenceReadsIt) {
    std::ifstream in(test::FixturePath("almanac-lunar-javascript.tsv"));
    ASSERT_TRUE(in) << "fixture missing";
    const std::vector<Reading> days = Reference(in).Days();
    const int first = core::DayNumber(1901, 1, 1);
    ASSERT_EQ(days.size(), static_cast<std::size_t>(core::DayNumber(2050, 12, 31) - first + 1));
    std::map<std::string, int> mismatches;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Reading& want = days[i];
        const core::SolarDate d = core::DateOfDayNumber(first + static_cast<int>(i));
        const core::DayAlmanac a = core::AlmanacOn(d.year, d.month, d.day);
        const std::pair<const char*, std::pair<std::string, std::string>> fields[] = {
            {"month", {Utf8(core::StemBranchName(a.monthStemBranch)), Utf8(core::StemBranchName(want.month))}},
            {"day", {Utf8(core::StemBranchName(a.dayStemBranch)), Utf8(core::StemBranchName(want.day))}},
            {"宜", {Utf8(core::ActivitiesText(a.good)), want.yi}},
            {"忌", {Utf8(core::ActivitiesText(a.bad)), want.ji}},
            {"冲", {Utf8(core::ClashText(a)), want.clash}},
            {"值神", {Utf8(core::DayGodText(a)), want.god}},
            {"建除", {Utf8(a.officer), want.officer}},
            {"彭祖", {Utf8(core::PengZuText(a)), want.pengZu}},
            {"物候", {Utf8(a.pentad), want.pentad}},
            {"候", {Utf8(core::PentadPlaceText(a)), want.place}},
            {"九伏", {Utf8(a.fuJiu), want.fuJiu}},
        };
        for (const auto& [name, values] : fields) {
            if (values.first == values.second) continue;
            if (++mismatches[name] <= 5)
                ADD_FAILURE() << Iso(first + static_cast<int>(i)) << " " << name << ": core " << values.first
                              << ", lunar-javascript " << values.second;
        }
    }
    EXPECT_TRUE(mismatches.empty());
    EXPECT_FALSE(days.front().yi.empty() || days.back().pentad.empty() || days.front().fuJiu.empty())
        << "the fixture's first and last days are read";
}

// The days of the almanac's own words, and where months and pentads turn.
TEST(Almanac, TheItemsOfADay) {
    struct Case {
        int y, m, d;
        const char *month, *day, *clash, *god, *officer, *pengZu, *pentad, *place, *fuJiu;
    };
    const Case cases[] = {
        {2050, 1, 3, "丙子", "癸未", "冲牛(丁丑) 煞西", "勾陈(黑道)", "危", "癸不词讼理弱敌强 未不服药毒气入肠",
         "水泉动", "冬至 三候", "二九第5天"},
        // 立春 2025 fell at 22:10 on 3 February: the 寅 month begins on its day.
        {2025, 2, 2, "丁丑", "壬寅", "冲猴(丙申) 煞北", "金匮(黄道)", "除", "壬不泱水更难提防 寅不祭祀神鬼不尝",
         "水泽腹坚", "大寒 三候", "五九第8天"},
        {2025, 2, 3, "戊寅", "癸卯", "冲鸡(丁酉) 煞西", "朱雀(黑道)", "除", "癸不词讼理弱敌强 卯不穿井水泉不香",
         "东风解冻", "立春 初候", "五九第9天"},
        {2025, 7, 20, "癸未", "庚寅", "冲猴(甲申) 煞北", "金匮(黄道)", "危", "庚不经络织机虚张 寅不祭祀神鬼不尝",
         "鹰始挚", "小暑 三候", "初伏第1天"},
        // The first day: 大雪 1900 began its month, 冬至 1900 its pentad and the nines.
        {1901, 1, 1, "戊子", "己卯", "冲鸡(癸酉) 煞西", "玉堂(黄道)", "平", "己不破券二比并亡 卯不穿井水泉不香",
         "水泉动", "冬至 三候", "二九第2天"},
        {2050, 12, 31, "戊子", "乙酉", "冲兔(己卯) 煞东", "明堂(黄道)", "收", "乙不栽植千株不长 酉不会客醉坐颠狂",
         "麋角解", "冬至 二候", "二九第1天"},
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d);
        const core::DayAlmanac a = core::AlmanacOn(c.y, c.m, c.d);
        ASSERT_TRUE(a.IsValid()) << at;
        EXPECT_EQ(Utf8(core::StemBranchName(a.monthStemBranch)), c.month) << at;
        EXPECT_EQ(Utf8(core::StemBranchName(a.dayStemBranch)), c.day) << at;
        EXPECT_EQ(Utf8(core::ClashText(a)), c.clash) << at;
        EXPECT_EQ(Utf8(core::DayGodText(a)), c.god) << at;
        EXPECT_EQ(Utf8(a.officer), c.officer) << at;
        EXPECT_EQ(Utf8(core::PengZuText(a)), c.pengZu) << at;
        EXPECT_EQ(Utf8(a.pentad), c.pentad) << at;
        EXPECT_EQ(Utf8(core::PentadPlaceText(a)), c.place) << at;
        EXPECT_EQ(Utf8(a.fuJiu), c.fuJiu) << at;
        EXPECT_FALSE(a.good.empty() || a.bad.empty()) << at;
    }
    const core::DayAlmanac a = core::AlmanacOn(2050, 1, 3);
    EXPECT_EQ(Utf8(core::ActivitiesText(a.good)), "冠笄 纳财 掘井 开池 出火 安床 交易 立券 畋猎 结网 理发 放水");
    EXPECT_EQ(Utf8(core::ActivitiesText(a.bad)), "安门 动土 破土 行丧 安葬 成服");
}

TEST(Almanac, NoneOutsideItsYearsOrForADayThatDoesNotExist) {
    const int cases[][3] = {{1900, 12, 31}, {2051, 1, 1}, {2025, 2, 29}, {2025, 13, 1}, {2025, 4, 31},
                            {2025, 1, 0},   {0, 1, 1},    {-5, 1, 1},    {99999, 1, 1}};
    for (const auto& c : cases) {
        const core::DayAlmanac a = core::AlmanacOn(c[0], c[1], c[2]);
        EXPECT_FALSE(a.IsValid()) << c[0] << "-" << c[1] << "-" << c[2];
        EXPECT_TRUE(a.good.empty() && a.pentad.empty() && a.fuJiu.empty());
        EXPECT_EQ(core::ClashText(a), L"");
        EXPECT_EQ(core::DayGodText(a), L"");
        EXPECT_EQ(core::PentadPlaceText(a), L"");
    }
    EXPECT_TRUE(core::AlmanacOn(2024, 2, 29).IsValid());
    EXPECT_EQ(core::StemBranchName(0), L"甲子");
    EXPECT_EQ(core::StemBranchName(59), L"癸亥");
    EXPECT_EQ(core::StemBranchName(60), L"");
    EXPECT_EQ(core::StemBranchName(-1), L"");
}

}  // namespace
