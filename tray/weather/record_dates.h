// The dates of the stored records: record k (1 to 5) is dated k - 1 calendar
// days after the day of the update, so the five records are always today and
// the four days after it, whatever the hour of the update.
// Portable: no platform headers.
#pragma once

#include <ctime>
#include <string>

namespace weather {

// The date of `local` (a local time) plus `steps` calendar days, as
// "%Y-%m-%d"; empty when `local` holds no date or the sum leaves the years
// 1..9999.
std::wstring RecordDate(const std::tm& local, int steps);

}  // namespace weather
