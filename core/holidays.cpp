#include "core/holidays.h"

#include <algorithm>
#include <iterator>

#include "calendar_data.h"

namespace core {

int FirstHolidayYear() noexcept { return data::kFirstHolidayYear; }
int LastHolidayYear() noexcept { return data::kLastHolidayYear; }

bool HolidayYearCovered(int year) noexcept { return year >= data::kFirstHolidayYear && year <= data::kLastHolidayYear; }

HolidayDay HolidayOn(int year, int month, int day) {
    if (!HolidayYearCovered(year) || month < 1 || month > 12 || day < 1 || day > 31) return {};
    const int key = year * 10000 + month * 100 + day;
    const auto found = std::lower_bound(std::begin(data::kHolidayDays), std::end(data::kHolidayDays), key,
                                        [](const data::HolidayDay& d, int k) { return d.date < k; });
    if (found == std::end(data::kHolidayDays) || found->date != key) return {};
    return {found->work ? HolidayMark::kWork : HolidayMark::kOff, data::kHolidayNames[found->name]};
}

std::wstring HolidayMarkText(HolidayMark mark) {
    switch (mark) {
        case HolidayMark::kOff: return L"休";
        case HolidayMark::kWork: return L"班";
        case HolidayMark::kNone: break;
    }
    return {};
}

std::wstring HolidayStatusText(int year, int month, int day) {
    const HolidayDay d = HolidayOn(year, month, day);
    switch (d.mark) {
        case HolidayMark::kOff: return d.holiday + L"假期";
        case HolidayMark::kWork: return d.holiday + L"调休上班";
        case HolidayMark::kNone: break;
    }
    return {};
}

}  // namespace core
