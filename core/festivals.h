// The days a Chinese calendar names: the traditional lunar festivals, the
// fixed-date and week-rule solar ones, 清明 from its solar term; the counting
// of the dog days (三伏) and of the nines after 冬至 (数九); and the one short
// text a day's cell or the panel shows.
#pragma once

#include <string>
#include <vector>

namespace core {

// The festivals of a Gregorian date: lunar ones first (none in a leap month),
// then 除夕, the fixed solar dates, 清明, 母亲节 and 父亲节.
std::vector<std::wstring> FestivalsOn(int year, int month, int day);
// 初伏第6天, 中伏第11天, 末伏第1天, 一九第5天 .. 九九第9天, or empty.
std::wstring FuJiuText(int year, int month, int day);
// The first festival, else the solar term, else empty.
std::wstring DayHighlight(int year, int month, int day);
// What a calendar cell shows below the day: the highlight, else the lunar
// month on its first day (a leap month with 闰), else the lunar day; empty
// outside the lunar tables.
std::wstring DayLabel(int year, int month, int day);

}  // namespace core
