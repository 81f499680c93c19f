// Days the user keeps (birthdays, anniversaries, memorial days) and the one
// rule by which each recurs, by the lunar or the Gregorian calendar, over the
// years the lunar tables cover.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/lunar_calendar.h"

namespace core {

enum class DateKind { kLunar, kSolar };

// A month and day that recur once a year. `leap` only for a lunar date.
struct RecurringDate {
    DateKind kind = DateKind::kLunar;
    int month = 1;  // 1..12
    int day = 1;    // lunar 1..30, Gregorian 1..31
    bool leap = false;
};

// Whether the date can occur at all (lunar day 30, Gregorian 2月29日 can).
bool IsValidRecurringDate(const RecurringDate& date) noexcept;

// One occurrence: the Gregorian date, and the year it belongs to (the lunar
// year for a lunar date: a 腊月 date lands in the next Gregorian year).
struct Occurrence {
    SolarDate date;
    int year = 0;
    bool IsValid() const noexcept { return date.IsValid(); }
};

// The occurrence in `year` (1901..2050):
//  - lunar: day D of month M of that lunar year; day 30 of a 29-day month is
//    its 29th; a leap-month date falls in the leap month where the year has
//    that leap month, else in the ordinary month of the number;
//  - Gregorian: 2月29日 is 2月28日 in common years.
// None outside the years or for an invalid date.
Occurrence OccurrenceIn(const RecurringDate& date, int year) noexcept;
// The first occurrence on or after `from`; none past the tables.
Occurrence NextOccurrence(const RecurringDate& date, const SolarDate& from) noexcept;
// Every occurrence from `from` to `to`, both included, in order.
std::vector<Occurrence> OccurrencesBetween(const RecurringDate& date, const SolarDate& from, const SolarDate& to);

// "lunar:MM-DD", "lunar:LMM-DD" (leap month) or "solar:MM-DD".
bool ParseRecurringSpec(std::string_view spec, RecurringDate& date);
std::string RecurringSpec(const RecurringDate& date);

// What a day is, and so how its years are counted: 第N个生日, N周年, or not at all.
enum class AnniversaryKind { kBirthday, kAnniversary, kOther };
constexpr AnniversaryKind kAnniversaryKinds[] = {AnniversaryKind::kBirthday, AnniversaryKind::kAnniversary,
                                                 AnniversaryKind::kOther};

// A day of the user's list.
struct Anniversary {
    std::wstring name;  // 1..kMaxAnniversaryName characters
    RecurringDate date;
    int firstYear = 0;   // 0: none; else the year counted from (第N个生日 / N周年)
    int noticeDays = 0;  // 0 (当天), 1, 3 or 7 days ahead
    AnniversaryKind kind = AnniversaryKind::kAnniversary;
};

constexpr std::size_t kMaxAnniversaries = 500;
constexpr std::size_t kMaxAnniversaryName = 40;
constexpr int kNoticeChoices[] = {0, 1, 3, 7};

// A name as the list keeps it, however it came (typed, read from the file):
// without control characters and what XML cannot hold (a surrogate that is
// not a pair, U+FFFE, U+FFFF), line breaks and tabs made spaces, the blanks
// around it trimmed, at most kMaxAnniversaryName characters (a pair is one).
std::wstring CleanAnniversaryName(std::wstring_view name);

// 生日, 纪念日, 其他
std::wstring KindName(AnniversaryKind kind);
// The kind of a day whose kind was never chosen (an older list): a birthday
// when its name says 生日, else an anniversary, as such days were counted
// before they had kinds.
AnniversaryKind GuessedKind(std::wstring_view name) noexcept;

// The next occurrence on or after `from` from the first year on.
Occurrence NextOccurrence(const Anniversary& entry, const SolarDate& from) noexcept;

// 农历八月十五, 农历闰四月初十, 2月29日: the date as the user entered it.
std::wstring RecurringDateText(const RecurringDate& date);
// 2027年9月15日
std::wstring SolarDateText(const SolarDate& date);
// 农历八月十五: the lunar date of a Gregorian day; empty outside the tables.
std::wstring LunarDateText(const SolarDate& date);
// 第10个生日 (a birthday), 10周年 (an anniversary); empty for any other
// kind, without a first year, or in the first year itself.
std::wstring YearsText(const Anniversary& entry, int occurrenceYear);
// 今天, 明天, 后天, 3天后
std::wstring DaysAheadText(int daysLeft);

// An entry due within its notice.
struct DueEntry {
    std::size_t index = 0;  // in the list
    Occurrence occurrence;
    int daysLeft = 0;
};
// The entries whose next occurrence lies within their notice of `today`,
// the nearest first.
std::vector<DueEntry> DueWithinNotice(const std::vector<Anniversary>& entries, const SolarDate& today);
// Whether `today` is a reminder day of the due entry: the day itself or its notice day.
bool IsReminderDay(const Anniversary& entry, const DueEntry& due) noexcept;

// A notice in its three parts, so that a narrow window can cut the name
// alone: 3天后：, 结婚纪念日, （10周年） (the date as entered without a count).
struct NoticeParts {
    std::wstring lead;
    std::wstring name;
    std::wstring tail;
    std::wstring Whole() const { return lead + name + tail; }
};
NoticeParts NoticeLineParts(const Anniversary& entry, const DueEntry& due);
// 今天：妈妈生日（农历八月十五）, 3天后：结婚纪念日（10周年）
std::wstring NoticeLine(const Anniversary& entry, const DueEntry& due);
// 下次：2027年9月15日（农历八月十五），还有270天, with the count where there
// is one: 下次：2027年9月15日（农历八月十五），第67个生日，还有270天; 就是今天
// for a day due today; empty when the date does not recur within the tables.
std::wstring PreviewText(const Anniversary& entry, const SolarDate& today);

}  // namespace core
