// China's official holiday arrangements for the years published, from the
// table generated out of res/data/holidays.tsv and the years taken from the
// published data since (published_holidays.h): the days off and the weekend
// days made working days. Years outside both have no marks at all.
#pragma once

#include <string>

namespace core {

enum class HolidayMark { kNone, kOff, kWork };  // 休 / 班

struct HolidayDay {
    HolidayMark mark = HolidayMark::kNone;
    std::wstring holiday;  // the holiday the day belongs to: 春节, 国庆节 ...
};

int FirstHolidayYear() noexcept;
int LastHolidayYear() noexcept;
bool HolidayYearCovered(int year) noexcept;
// What the arrangement says of a day; kNone for an ordinary day or a year outside the table.
HolidayDay HolidayOn(int year, int month, int day);
// 休 / 班, empty for kNone.
std::wstring HolidayMarkText(HolidayMark mark);
// A year after the table that nothing published covers yet.
bool HolidaysNotYetPublished(int year) noexcept;
// 国庆节假期 for a day off, 国庆节调休上班 for a working day,
// 2027年节假日安排尚未公布 on any day of a year not yet published, else empty.
std::wstring HolidayStatusText(int year, int month, int day);

}  // namespace core
