// When the program asks the published holiday arrangements, by the date:
// the next year from 1 October until it is found, the current year until
// 28 February (to catch a change within the year, as in 2020) and whenever it
// has no data at all, and the year the calendar page shows when it has none.
// Portable.
#pragma once

#include <vector>

namespace core {

// The years to ask on `year`-`month`-`day`, with the holidays known now
// (holidays.h); `pageYear` is the year the calendar page shows, 0 for none.
// Each year once, in the order to ask them.
std::vector<int> HolidayYearsToAsk(int year, int month, int day, int pageYear = 0);

}  // namespace core
