/*
 * Answers whether a date is a day off or a make-up workday from two sources: the built-in table
 * and the arrangements handed over while the program runs. The latter sit in one shared list that
 * UseStoredHolidays replaces as a whole, so pointers to its entries hold only until the next such
 * call. Lookups ask the list first and the table second.
 */
#include "core/holidays.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "calendar_data.h"
#include "core/calendar_text.h"
#include "core/published_holidays.h"

namespace core {
namespace {

// The stored years that count, by year; empty until the program hands some over.
std::vector<PublishedYear>& StoredYears() {
    // Being local to the function, the list is constructed at first use, whatever the order in
    // which other static objects start.
    static std::vector<PublishedYear> years;
    return years;
}

bool BuiltInYear(int year) noexcept { return year >= data::kFirstHolidayYear && year <= data::kLastHolidayYear; }

const PublishedYear* StoredYear(int year) noexcept {
    for (const PublishedYear& y : StoredYears())
        if (y.year == year) return &y;
    return nullptr;
}

// A stored arrangement's day at `key`, looked for in its own year and in the
// neighbours whose arrangement may reach into it (December, January).
const PublishedDay* StoredDay(int year, int key) noexcept {
    // The date's own year comes first, so its arrangement wins if a neighbour lists the same day.
    for (const int y : {year, year + 1, year - 1}) {
        const PublishedYear* stored = StoredYear(y);
        if (!stored) continue;
        // The binary search needs each year's days in ascending order of date.
        const auto found = std::lower_bound(stored->days.begin(), stored->days.end(), key,
                                            [](const PublishedDay& d, int k) { return d.date < k; });
        if (found != stored->days.end() && found->date == key) return &*found;
    }
    return nullptr;
}

}  // namespace

void UseStoredHolidays(std::vector<PublishedYear> years) {
    // A stored year replaces a built-in one only with at least two notices; with fewer it is
    // dropped and the table stays in force. Years outside the table are kept whatever their number
    // of notices.
    years.erase(std::remove_if(years.begin(), years.end(),
                               [](const PublishedYear& y) { return BuiltInYear(y.year) && y.notices.size() < 2; }),
                years.end());
    StoredYears() = std::move(years);
}

const std::vector<PublishedYear>& UsedStoredHolidays() noexcept { return StoredYears(); }

int FirstHolidayYear() noexcept { return data::kFirstHolidayYear; }

int LastHolidayYear() noexcept {
    int last = data::kLastHolidayYear;
    for (const PublishedYear& y : StoredYears()) last = std::max(last, y.year);
    return last;
}

bool HolidayYearCovered(int year) noexcept { return BuiltInYear(year) || StoredYear(year); }

HolidayDay HolidayOn(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    // The key reads as the date's digits, 20270104 for 2027-01-04, so comparing keys compares
    // dates.
    const int key = year * 10000 + month * 100 + day;
    if (const PublishedDay* stored = StoredDay(year, key)) return {stored->mark, stored->holiday};
    // A year the stored data replaced keeps none of the table's days.
    if (!BuiltInYear(year) || StoredYear(year)) return {};
    const auto found = std::lower_bound(std::begin(data::kHolidayDays), std::end(data::kHolidayDays), key,
                                        [](const data::HolidayDay& d, int k) { return d.date < k; });
    if (found == std::end(data::kHolidayDays) || found->date != key) return {};
    return {found->work ? HolidayMark::kWork : HolidayMark::kOff, data::kHolidayNames[found->name]};
}

std::wstring HolidayMarkText(HolidayMark mark) {
    switch (mark) {
        case HolidayMark::kOff: return L"休";
        case HolidayMark::kWork: return L"班";
        case HolidayMark::kNone: break;
    }
    return {};
}

// Years before the table are uncovered as well, but their arrangements are not still to come,
// hence the first condition.
bool HolidaysNotYetPublished(int year) noexcept { return year > data::kLastHolidayYear && !HolidayYearCovered(year); }

std::wstring HolidayStatusText(int year, int month, int day) {
    const HolidayDay d = HolidayOn(year, month, day);
    switch (d.mark) {
        case HolidayMark::kOff: return d.holiday + L"假期";
        case HolidayMark::kWork: return d.holiday + L"调休上班";
        case HolidayMark::kNone: break;
    }
    if (HolidaysNotYetPublished(year)) {
        std::wstring text;
        AppendDecimal(text, year, 4);
        return text + L"年节假日安排尚未公布";
    }
    return {};
}

}  // namespace core
