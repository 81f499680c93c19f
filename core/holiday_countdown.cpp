/*
 * Walks forward one day at a time from tomorrow to the first day off that opens a holiday.
 */
#include "core/holiday_countdown.h"

#include "core/calendar_text.h"
#include "core/holidays.h"

namespace core {

HolidayAhead NextHoliday(const SolarDate& today) {
    const int start = DayNumber(today);
    if (start < 1) return {};
    HolidayDay before = HolidayOn(today.year, today.month, today.day);
    // A year and a half reaches past any gap between two holidays.
    for (int n = start + 1; n <= start + 550; ++n) {
        const SolarDate d = DateOfDayNumber(n);
        // Days of an uncovered year carry no marks, so searching on could skip a holiday.
        if (!HolidayYearCovered(d.year)) break;
        HolidayDay day = HolidayOn(d.year, d.month, d.day);
        // Comparing with the day before keeps the remaining days of a holiday already under way
        // from counting as the next one.
        const bool continues = before.mark == HolidayMark::kOff && before.holiday == day.holiday;
        if (day.mark == HolidayMark::kOff && !continues) return {day.holiday, d, n - start};
        before = std::move(day);
    }
    return {};
}

std::wstring HolidayCountdownText(const SolarDate& today) {
    const HolidayAhead next = NextHoliday(today);
    if (!next.IsValid()) return {};
    std::wstring text = L"距" + next.name + L"还有";
    AppendDecimal(text, next.daysLeft);
    return text + L"天";
}

}  // namespace core
