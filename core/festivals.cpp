/*
 * Names a Gregorian date from several sources: tables matched against its lunar and solar dates,
 * week rules, solar terms, and counts of days from a solar term. The order in which FestivalsOn
 * adds names is also their priority, because DayHighlight keeps only the first. DayLabel takes
 * that highlight and falls back to the lunar month or day when it is empty.
 */
#include "core/festivals.h"

#include "core/calendar_text.h"
#include "core/lunar_calendar.h"
#include "core/solar_terms.h"

namespace core {
namespace {

struct DatedName {
    int month;
    int day;
    const wchar_t* name;
};

constexpr DatedName kLunarFestivals[] = {
    {1, 1, L"春节"},  {1, 15, L"元宵"}, {2, 2, L"龙抬头"}, {5, 5, L"端午"},   {7, 7, L"七夕"},  {7, 15, L"中元"},
    {8, 15, L"中秋"}, {9, 9, L"重阳"},  {10, 1, L"寒衣"},  {10, 15, L"下元"}, {12, 8, L"腊八"}, {12, 23, L"小年"},
};

constexpr DatedName kSolarFestivals[] = {
    {1, 1, L"元旦"},   {3, 8, L"妇女节"}, {3, 12, L"植树节"}, {5, 1, L"劳动节"},  {5, 4, L"青年节"},
    {6, 1, L"儿童节"}, {7, 1, L"建党节"}, {8, 1, L"建军节"},  {9, 10, L"教师节"}, {10, 1, L"国庆节"},
};

// The n-th Sunday of a month, by rule.
struct WeekRule {
    int month;
    int nth;
    const wchar_t* name;
};
constexpr WeekRule kSundayFestivals[] = {{5, 2, L"母亲节"}, {6, 3, L"父亲节"}};

constexpr wchar_t kNumbers[] = L"一二三四五六七八九";
constexpr int kGeng = 6;  // 庚, the stem of the dog days

// The day's heavenly stem, 0 (甲) .. 9 (癸): 1 January 2000 was a 戊 (4) day.
int DayStem(int dayNumber) noexcept { return (dayNumber + 4) % 10; }

std::wstring Counted(std::wstring name, int day) {
    name += L'第';
    AppendDecimal(name, day);
    name += L'天';
    return name;
}

// 初伏 begins on the third 庚 day from 夏至 (夏至 itself counting), 中伏 ten days
// later; 末伏 on the first 庚 day from 立秋, so 中伏 has 10 or 20 days.
std::wstring DogDays(int year, int today) {
    const int solstice = SolarTermDay(year, kXiaZhi);
    const int autumn = SolarTermDay(year, kLiQiu);
    // A day number of 0 is taken as a term that is not known for the year, and then no dog days
    // are counted.
    if (!solstice || !autumn) return {};
    // The modulo gives the days to the first 庚, and 20 more reach the third. A solstice with stem
    // 8 waits (6 - 8 + 10) % 10 = 8 days; one with stem 6 waits 0 and is itself the first.
    int start = solstice + (kGeng - DayStem(solstice) + 10) % 10 + 20;
    if (today < start) return {};
    if (today < start + 10) return Counted(L"初伏", today - start + 1);
    start += 10;
    // start is now the first day of 中伏. If 立秋 falls 12 days later, the 庚 day at 10 is too early
    // and 末伏 waits until 20; if it falls exactly 10 days later, that day already counts.
    const int lastStart = start + (autumn > start + 10 ? 20 : 10);
    if (today < lastStart) return Counted(L"中伏", today - start + 1);
    if (today < lastStart + 10) return Counted(L"末伏", today - lastStart + 1);
    return {};
}

// 一九 begins on 冬至; nine nines of nine days.
std::wstring Nines(int year, int today) {
    // Late December belongs to this year's 冬至, while January to March still count from last
    // year's, so this year is tried first.
    for (const int from : {year, year - 1}) {
        const int winter = SolarTermDay(from, kDongZhi);
        if (!winter || today < winter) continue;
        const int n = today - winter;
        if (n >= 81) return {};
        // With n = 13, 13 / 9 picks 二 and 13 % 9 + 1 is 5, giving 二九第5天.
        std::wstring name(1, kNumbers[n / 9]);
        name += L'九';
        return Counted(name, n % 9 + 1);
    }
    return {};
}

}  // namespace

std::vector<std::wstring> FestivalsOn(int year, int month, int day) {
    std::vector<std::wstring> names;
    const LunarDay lunar = SolarToLunarDay(year, month, day);
    if (lunar.date.IsValid() && !lunar.leap) {
        for (const DatedName& f : kLunarFestivals)
            if (f.month == lunar.date.month && f.day == lunar.date.day) names.emplace_back(f.name);
        // The twelfth month's length varies, so its last day cannot stand in the table as a fixed
        // date.
        if (lunar.date.month == 12 && lunar.date.day == lunar.monthDays) names.emplace_back(L"除夕");
    }
    for (const DatedName& f : kSolarFestivals)
        if (f.month == month && f.day == day) names.emplace_back(f.name);
    if (SolarTermOn(year, month, day).index == kQingMing) names.emplace_back(SolarTermName(kQingMing));
    // The n-th Sunday lies in the n-th block of seven days: for the 10th, (10 - 1) / 7 + 1 is 2.
    if (WeekdayIndex(year, month, day) == 0)
        for (const WeekRule& f : kSundayFestivals)
            if (f.month == month && (day - 1) / 7 + 1 == f.nth) names.emplace_back(f.name);
    return names;
}

std::wstring FuJiuText(int year, int month, int day) {
    if (!IsGregorianDate(year, month, day)) return {};
    const int today = DayNumber(year, month, day);
    std::wstring text = DogDays(year, today);
    return text.empty() ? Nines(year, today) : text;
}

std::wstring DayHighlight(int year, int month, int day) {
    const std::vector<std::wstring> festivals = FestivalsOn(year, month, day);
    if (!festivals.empty()) return festivals.front();
    return SolarTermName(SolarTermOn(year, month, day).index);
}

std::wstring DayLabel(int year, int month, int day) {
    std::wstring label = DayHighlight(year, month, day);
    if (!label.empty()) return label;
    const LunarDay lunar = SolarToLunarDay(year, month, day);
    if (!lunar.date.IsValid()) return {};
    if (lunar.date.day != 1) return LunarDayName(lunar.date.day);
    return (lunar.leap ? L"闰" : L"") + LunarMonthName(lunar.date.month);
}

}  // namespace core
