// The dates of the stored records: record k (1 to 5) is dated k - 1 calendar
// days after the day of the update, so the five records are always today and
// the four days after it, whatever the hour of the update.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace weather {

// The date of `local` (a local time) plus `steps` calendar days, as
// "%Y-%m-%d"; empty when `local` holds no date or the sum leaves the years
// 1..9999.
std::wstring RecordDate(const std::tm& local, int steps);

// The date of `local` plus `days` calendar days (year, month and day only).
std::tm DayAfter(const std::tm& local, int days);

// The date in China (UTC+8, no summer time) at the moment `utc`.
std::tm ChinaDate(std::time_t utc);

// "%Y-%m-%d %H:%M" of `local`: when a forecast came.
std::wstring StampText(const std::tm& local);
// The minutes from a StampText to `now`; nothing for a text that is not one.
std::optional<long long> MinutesSince(const std::wstring& stamp, const std::tm& now);
// How old a forecast is, as the panel says it: "25分钟前的预报", "3小时前的预报",
// "2天前的预报".
std::wstring AgeText(long long minutes);

}  // namespace weather
