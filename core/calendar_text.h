// The Chinese texts of the calendar: stem-branch years, zodiac animals,
// weekday, lunar month and day names, Chinese digits, and the panel's texts.
#pragma once

#include <string>
#include <string_view>

#include "core/local_time.h"

namespace core {

enum class YearForm { kFull, kShort };     // 辛卯(兔)年 / 兔年
enum class WeekdayForm { kShort, kLong };  // 周一 / 星期一

// Named by a lunar year, the Gregorian year in which it begins: 2026 is
// 丙午(马)年. Empty for a year outside 1..9999.
std::wstring GanzhiYearText(int lunarYear, YearForm form);
// The name of the lunar year a day lies in, which turns on 正月初一: on
// 2027-01-04, 十一月廿七, it is still 丙午(马)年. Outside the lunar tables
// the Gregorian year's; empty for a date that does not exist.
std::wstring GanzhiYearOfDate(int year, int month, int day, YearForm form);
// 0 = Sunday .. 6 = Saturday; -1 for a date that does not exist
// (IsGregorianDate), whose weekday text is empty.
int WeekdayIndex(int year, int month, int day) noexcept;
std::wstring WeekdayText(int year, int month, int day, WeekdayForm form);
// Empty for a month outside 1..12 or a day outside 1..30.
std::wstring LunarMonthName(int month);
std::wstring LunarDayName(int day);
// Every ASCII digit replaced by its Chinese digit: 2011年 -> 二零一一年.
std::wstring ChineseDigits(std::wstring_view text);

// The popup panel's texts for the current moment.
std::wstring PanelDateText(const TimeSource& clock = SystemClock());  // 2011年12月12日
std::wstring PanelTimeText(const TimeSource& clock = SystemClock());  // 18:18:00
// 辛卯(兔)年, the lunar year of today (GanzhiYearOfDate).
std::wstring PanelGanzhiText(const TimeSource& clock = SystemClock());
// 十一月十八; empty when today lies outside the lunar tables.
std::wstring PanelLunarText(const TimeSource& clock = SystemClock());

// Appends the decimal digits of `value` (at least `width`, zero-padded).
void AppendDecimal(std::wstring& out, int value, int width = 1);

}  // namespace core
