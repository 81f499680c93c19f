// The almanac of a day (黄历), 1901-2050: the month's and the day's
// stem-branch, what the day is good (宜) and bad (忌) for, the clash (冲) and
// the 煞 direction, the day's god (值神) and officer (建除), the 彭祖百忌, the
// pentad (物候) and the 三伏/数九 count. The tables come from res/data.
#pragma once

#include <string>
#include <vector>

namespace core {

constexpr int kFirstAlmanacYear = 1901;
constexpr int kLastAlmanacYear = 2050;

struct DayAlmanac {
    // 0 (甲子) .. 59. The month begins on the day of its 节 (立春, 惊蛰, ..,
    // 小寒); -1: no almanac.
    int monthStemBranch = -1;
    int dayStemBranch = -1;
    std::vector<std::wstring> good;  // 宜, in the table's order
    std::vector<std::wstring> bad;   // 忌
    std::wstring clash;              // 冲牛(丁丑)
    std::wstring sha;                // 煞西
    std::wstring god;                // 值神: 勾陈
    bool yellowPath = false;         // the god's day is 黄道; else 黑道
    std::wstring officer;            // 建除: 危
    std::wstring pengZuStem;         // 彭祖百忌 of the day's stem: 癸不词讼理弱敌强
    std::wstring pengZuBranch;       // and of its branch: 未不服药毒气入肠
    std::wstring pentad;             // 物候: 水泉动
    int pentadTerm = -1;             // the pentad's solar term, 0 (小寒) .. 23 (冬至)
    int pentadPlace = -1;            // 0 (初候) .. 2 (三候)
    std::wstring fuJiu;              // 二九第5天, 初伏第3天, or empty

    bool IsValid() const noexcept { return dayStemBranch >= 0; }
};

// No almanac (IsValid() false) for a day outside 1901-2050 or one that does
// not exist.
DayAlmanac AlmanacOn(int year, int month, int day);

// 甲子 .. 癸亥; empty outside 0..59.
std::wstring StemBranchName(int index);
// The activities separated by single spaces.
std::wstring ActivitiesText(const std::vector<std::wstring>& activities);
// 冲牛(丁丑) 煞西
std::wstring ClashText(const DayAlmanac& almanac);
// 勾陈(黑道)
std::wstring DayGodText(const DayAlmanac& almanac);
// 癸不词讼理弱敌强 未不服药毒气入肠
std::wstring PengZuText(const DayAlmanac& almanac);
// 冬至 三候
std::wstring PentadPlaceText(const DayAlmanac& almanac);

}  // namespace core
