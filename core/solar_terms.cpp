#include "core/solar_terms.h"

#include "calendar_data.h"
#include "core/lunar_calendar.h"

namespace core {
namespace {

static_assert(data::kFirstTermYear == kFirstSolarTermYear && data::kLastTermYear == kLastSolarTermYear);
static_assert(sizeof data::kSolarTermMinutes / sizeof data::kSolarTermMinutes[0] ==
              (kLastSolarTermYear - kFirstSolarTermYear + 1) * kSolarTermsPerYear);

constexpr int kMinutesPerDay = 24 * 60;

bool InTable(int year) noexcept { return year >= kFirstSolarTermYear && year <= kLastSolarTermYear; }

}  // namespace

std::wstring SolarTermName(int index) {
    if (index < 0 || index >= kSolarTermsPerYear) return {};
    return data::kSolarTermNames[index];
}

// The table counts minutes from 1 January 1901; the generator checks that
// term i lies in month i / 2 + 1, so only the day in that month is worked out.
SolarTerm SolarTermOf(int year, int index) noexcept {
    if (!InTable(year) || index < 0 || index >= kSolarTermsPerYear) return {};
    const int minutes = data::kSolarTermMinutes[(year - kFirstSolarTermYear) * kSolarTermsPerYear + index];
    const int month = index / 2 + 1;
    const int fromMonthStart =
        minutes / kMinutesPerDay - (DayNumber(year, month, 1) - DayNumber(kFirstSolarTermYear, 1, 1));
    SolarTerm term;
    term.index = index;
    term.at = {year, month, fromMonthStart + 1, minutes % kMinutesPerDay / 60, minutes % 60, 0};
    return term;
}

SolarTerm SolarTermOn(int year, int month, int day) noexcept {
    if (month < 1 || month > 12) return {};
    for (int index = 2 * (month - 1); index < 2 * month; ++index) {
        const SolarTerm term = SolarTermOf(year, index);
        if (term.IsValid() && term.at.day == day) return term;
    }
    return {};
}

SolarTerm NextSolarTerm(int year, int month, int day) noexcept {
    if (year < kFirstSolarTermYear) return SolarTermOf(kFirstSolarTermYear, 0);
    if (year > kLastSolarTermYear || month < 1 || month > 12) return {};
    for (int index = 2 * (month - 1); index < 2 * month; ++index) {
        const SolarTerm term = SolarTermOf(year, index);
        if (term.at.day > day) return term;
    }
    return month == 12 ? SolarTermOf(year + 1, 0) : SolarTermOf(year, 2 * month);
}

int SolarTermDay(int year, int index) noexcept {
    if (year == kFirstSolarTermYear - 1 && index == kDongZhi) return DayNumber(year, 12, 22);
    const SolarTerm term = SolarTermOf(year, index);
    return term.IsValid() ? DayNumber(term.at.year, term.at.month, term.at.day) : 0;
}

}  // namespace core
