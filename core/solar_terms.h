// The 24 solar terms of the Gregorian years 1901-2050 in China time (UTC+8),
// to the minute, from the table generated out of res/data/solar-terms.tsv.
#pragma once

#include <string>

#include "core/local_time.h"

namespace core {

constexpr int kFirstSolarTermYear = 1901;
constexpr int kLastSolarTermYear = 2050;
constexpr int kSolarTermsPerYear = 24;
// Term indexes in the order of a Gregorian year; term i falls in month i / 2 + 1.
constexpr int kXiaoHan = 0;   // 小寒
constexpr int kQingMing = 6;  // 清明
constexpr int kXiaZhi = 11;   // 夏至
constexpr int kLiQiu = 14;    // 立秋
constexpr int kDongZhi = 23;  // 冬至

struct SolarTerm {
    int index = -1;  // 0 (小寒) .. 23 (冬至); -1: no term
    LocalTime at;    // China time; seconds are 0

    bool IsValid() const noexcept { return index >= 0; }
};

// 小寒 .. 冬至; empty outside 0..23.
std::wstring SolarTermName(int index);
// Term `index` of Gregorian year `year`; none outside 1901-2050.
SolarTerm SolarTermOf(int year, int index) noexcept;
// The term whose moment falls on this day, if any.
SolarTerm SolarTermOn(int year, int month, int day) noexcept;
// The first term on a later day than this one; none after 冬至 2050.
SolarTerm NextSolarTerm(int year, int month, int day) noexcept;
// The day number (DayNumber) of term `index` of `year`, 0 where there is none;
// also of 冬至 1900 (22 December, 14:41 China time), before the table, from
// which the nines and the pentads of early 1901 count.
int SolarTermDay(int year, int index) noexcept;

}  // namespace core
