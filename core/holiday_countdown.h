// The count of days to the next public holiday, from the holiday
// arrangements: the only place that reads them for it.
#pragma once

#include <string>

#include "core/lunar_calendar.h"

namespace core {

struct HolidayAhead {
    std::wstring name;   // 春节, 国庆节 ...
    SolarDate firstDay;  // the holiday's first day off (休)
    int daysLeft = 0;
    bool IsValid() const noexcept { return firstDay.IsValid(); }
};

// The next holiday whose first day off lies after `today`; none when the
// arrangements published do not reach that far.
HolidayAhead NextHoliday(const SolarDate& today);
// 距春节还有58天; empty without one.
std::wstring HolidayCountdownText(const SolarDate& today);

}  // namespace core
