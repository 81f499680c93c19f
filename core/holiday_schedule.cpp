#include "core/holiday_schedule.h"

#include <algorithm>

#include "core/holidays.h"

namespace core {

std::vector<int> HolidayYearsToAsk(int year, int month, int day, int pageYear) {
    std::vector<int> years;
    const auto ask = [&](int y) {
        if (std::find(years.begin(), years.end(), y) == years.end()) years.push_back(y);
    };
    if (month == 1 || (month == 2 && day <= 28) || !HolidayYearCovered(year)) ask(year);
    if (month >= 10 && !HolidayYearCovered(year + 1)) ask(year + 1);
    // The page may show any year; only the current and the next can be published.
    if ((pageYear == year || pageYear == year + 1) && !HolidayYearCovered(pageYear)) ask(pageYear);
    return years;
}

}  // namespace core
