// The dates of the stored records: record k (1 to 5) is dated the time of the
// update plus k - 1 steps of one day and ten minutes, so an update late in
// the evening skips a date rather than dating two records alike.
// Portable: no platform headers.
#pragma once

#include <ctime>
#include <string>

namespace weather {

// `local` (a local time, to the second) plus `steps` steps, as "%Y-%m-%d".
// The step is counted on the wall clock, as calendar dates are.
std::wstring RecordDate(const std::tm& local, int steps);

}  // namespace weather
