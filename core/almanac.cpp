#include "core/almanac.h"

#include "calendar_data.h"
#include "core/festivals.h"
#include "core/lunar_calendar.h"
#include "core/solar_terms.h"

namespace core {
namespace {

constexpr wchar_t kStems[] = L"甲乙丙丁戊己庚辛壬癸";
constexpr wchar_t kBranches[] = L"子丑寅卯辰巳午未申酉戌亥";
constexpr wchar_t kAnimals[] = L"鼠牛虎兔龙蛇马羊猴鸡狗猪";
// 煞 by the day's branch: 申子辰 南, 巳酉丑 东, 寅午戌 北, 亥卯未 西.
constexpr wchar_t kShaDirections[] = L"南东北西";
constexpr const wchar_t* kPlaces[] = {L"初候", L"二候", L"三候"};

static_assert(sizeof data::kPentads / sizeof data::kPentads[0] == 3 * kSolarTermsPerYear);

int Mod(int a, int n) noexcept { return (a % n + n) % n; }
int StemOf(int stemBranch) noexcept { return stemBranch % 10; }
int BranchOf(int stemBranch) noexcept { return stemBranch % 12; }
// The stem-branch of a stem and a branch of the same parity.
int StemBranchOf(int stem, int branch) noexcept { return Mod(6 * stem - 5 * branch, 60); }

std::vector<std::wstring> ActivityList(int first, int count) {
    std::vector<std::wstring> names;
    names.reserve(count);
    for (int i = first; i < first + count; ++i) names.emplace_back(data::kActivities[data::kYiJiLists[i]]);
    return names;
}

// Months counted from the 小寒 of year 0, each from the day of its 节: the
// 节 are the even terms, 小寒 in January to 大雪 in December. The days before
// 小寒 belong to the 大雪 month of the year before.
int MonthCount(int year, int month, int today) noexcept {
    const int jie = 2 * (month - 1);
    return 12 * year + (today >= SolarTermDay(year, jie) ? month - 1 : month - 2);
}

// The latest term on this day or before it: {index, its day number}.
struct TermDay {
    int index;
    int day;
};
TermDay TermOnOrBefore(int year, int month, int today) noexcept {
    for (int index = 2 * month - 1; index >= 2 * month - 3; --index) {
        const int y = index < 0 ? year - 1 : year;
        const int i = Mod(index, kSolarTermsPerYear);
        const int day = SolarTermDay(y, i);
        if (day && day <= today) return {i, day};
    }
    return {-1, 0};  // not reached inside the table's years
}

}  // namespace

std::wstring StemBranchName(int index) {
    if (index < 0 || index >= 60) return {};
    return {kStems[StemOf(index)], kBranches[BranchOf(index)]};
}

DayAlmanac AlmanacOn(int year, int month, int day) {
    DayAlmanac a;
    if (year < kFirstAlmanacYear || year > kLastAlmanacYear || !IsGregorianDate(year, month, day)) return a;
    const int today = DayNumber(year, month, day);
    // 甲子 days: 1 January 2000 was a 戊午 day; 立春 1984 began a 丙寅 month.
    a.dayStemBranch = Mod(today + 14, 60);
    a.monthStemBranch = Mod(MonthCount(year, month, today) + 13, 60);
    const int dayStem = StemOf(a.dayStemBranch), dayBranch = BranchOf(a.dayStemBranch);
    const int monthBranch = BranchOf(a.monthStemBranch);

    const data::YiJi& yiJi = data::kYiJi[monthBranch * 60 + a.dayStemBranch];
    a.good = ActivityList(yiJi.first, yiJi.good);
    a.bad = ActivityList(yiJi.first + yiJi.good, yiJi.bad);

    // The clash: the branch opposite, with the stem four on.
    const int clashBranch = Mod(dayBranch + 6, 12);
    a.clash = std::wstring(L"冲") + kAnimals[clashBranch] + L"(" +
              StemBranchName(StemBranchOf(Mod(dayStem + 4, 10), clashBranch)) + L")";
    a.sha = std::wstring(L"煞") + kShaDirections[dayBranch % 4];

    // 青龙 stands on 子 in the 寅 and 申 months and two branches on with each
    // month after; 建 on the month's own branch.
    const data::DayGod& god = data::kDayGods[Mod(dayBranch + 4 - 2 * monthBranch, 12)];
    a.god = god.name;
    a.yellowPath = god.yellowPath;
    a.officer = data::kDayOfficers[Mod(dayBranch - monthBranch, 12)];
    a.pengZuStem = data::kPengZuStems[dayStem];
    a.pengZuBranch = data::kPengZuBranches[dayBranch];

    // Three pentads a term, five days each; the last lasts to the next term.
    const TermDay term = TermOnOrBefore(year, month, today);
    if (term.index >= 0) {
        a.pentadTerm = term.index;
        a.pentadPlace = (today - term.day) / 5 < 2 ? (today - term.day) / 5 : 2;
        a.pentad = data::kPentads[3 * a.pentadTerm + a.pentadPlace];
    }
    a.fuJiu = FuJiuText(year, month, day);
    return a;
}

std::wstring ActivitiesText(const std::vector<std::wstring>& activities) {
    std::wstring text;
    for (const std::wstring& a : activities) text += (text.empty() ? L"" : L" ") + a;
    return text;
}

std::wstring ClashText(const DayAlmanac& almanac) {
    return almanac.IsValid() ? almanac.clash + L" " + almanac.sha : std::wstring();
}

std::wstring DayGodText(const DayAlmanac& almanac) {
    if (!almanac.IsValid()) return {};
    return almanac.god + (almanac.yellowPath ? L"(黄道)" : L"(黑道)");
}

std::wstring PengZuText(const DayAlmanac& almanac) {
    return almanac.IsValid() ? almanac.pengZuStem + L" " + almanac.pengZuBranch : std::wstring();
}

std::wstring PentadPlaceText(const DayAlmanac& almanac) {
    if (almanac.pentadTerm < 0) return {};
    return SolarTermName(almanac.pentadTerm) + L" " + kPlaces[almanac.pentadPlace];
}

}  // namespace core
