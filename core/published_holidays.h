// A year's holiday arrangement as the two public holiday-data projects publish
// it, read strictly: only a file that says exactly what an arrangement can say
// is taken, and what is taken holds the program's own names, never text of
// the reply. Also the stored file that keeps the years taken. Portable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/holidays.h"

namespace core {

struct PublishedDay {
    int date = 0;  // yyyymmdd
    HolidayMark mark = HolidayMark::kNone;
    std::wstring holiday;  // one of the program's names, or two joined with "、"
    bool operator==(const PublishedDay& o) const { return date == o.date && mark == o.mark && holiday == o.holiday; }
};

struct PublishedYear {
    int year = 0;
    std::vector<std::string> notices;  // the notices' addresses, as the source lists them
    std::vector<PublishedDay> days;    // in date order, each date once
};

enum class ReplyVerdict {
    kTaken,         // a whole arrangement
    kNotPublished,  // the year is there without days: its notice is not out yet
    kRefused,       // anything else
};

struct ReplyReading {
    ReplyVerdict verdict = ReplyVerdict::kRefused;
    PublishedYear arrangement;  // when taken
    std::string why;            // when refused, for the trace
};

// Bodies past this are not a year's arrangement.
constexpr std::size_t kMaxPublishedBytes = 64 * 1024;
// A year has never had more than about 40 such days.
constexpr std::size_t kMaxPublishedDays = 60;

// holiday-cn's {year}.json: {"year", "papers": [...], "days": [{"name", "date", "isOffDay"}]}.
ReplyReading ReadHolidayCn(int year, std::string_view body);
// chinese-days' years/{year}.json: {"holidays": {date: "English,中文,n"}, "workdays": {...}, "inLieuDays": {...}}.
ReplyReading ReadChineseDays(int year, std::string_view body);

// Both sources' readings of one year: taken when one took it and the other
// did not contradict it (holiday-cn's when both did); two that differ on
// whether any day is off refuse both.
ReplyReading CombineReadings(const ReplyReading& holidayCn, const ReplyReading& chineseDays);

// The stored file: the years taken, in holiday-cn's shape, with the
// program's names. Reading it is as strict as reading a reply, and a year or
// a day named twice is refused too; false, and `years` untouched, for a file
// that is not such a store.
std::string FormatStoredHolidays(const std::vector<PublishedYear>& years);
bool ParseStoredHolidays(std::string_view text, std::vector<PublishedYear>& years);

// `years` with `taken` in place of its year's earlier arrangement.
void PutYear(std::vector<PublishedYear>& years, const PublishedYear& taken);

// The years taken, over the built-in table, for every reader of holidays.h:
// a year the table lacks is added; a year it has is replaced only when more
// than one notice made the arrangement (a change within the year, as in
// 2020), the table being the first notice's. Set on the thread that reads.
void UseStoredHolidays(std::vector<PublishedYear> years);
// The stored years that count, as UseStoredHolidays left them.
const std::vector<PublishedYear>& UsedStoredHolidays() noexcept;

// `years` for the calendar page (its useStoredHolidays): digits, ':', ',',
// ';', 'o' and 'w' only, the names as indices into the page's own table.
std::string PageCode(const std::vector<PublishedYear>& years);

}  // namespace core
