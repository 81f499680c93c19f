/*
 * Does the date arithmetic behind the stored records and the age of a forecast. Dates are turned
 * into a count of days since 1970-01-01, moved or subtracted as plain numbers and turned back, so
 * month ends and leap years need no handling elsewhere. StampText writes the form that
 * MinutesSince reads, and AgeText words the minutes that come out.
 */
#include "weather/record_dates.h"

#include <cwchar>

#include "core/lunar_calendar.h"

namespace weather {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count to the year before, so that a leap day falls at the end of the
    // counted year.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down; yoe then
    // stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves the origin from 0000-03-01 to
    // 1970-01-01. For 2000-03-01 era is 5 and doe 0, giving 730485 - 719468 = 11017.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March as 0: day 31 of the counted year gives (155 + 2) / 153 = 1, April,
    // and the next line makes it the 1st.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

long long DayNumber(const std::tm& t) {
    return DaysFromCivil(t.tm_year + 1900LL, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday));
}

std::tm DateOfDay(long long days) {
    long long year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    std::tm t{};
    t.tm_year = static_cast<int>(year - 1900);
    t.tm_mon = static_cast<int>(month) - 1;
    t.tm_mday = static_cast<int>(day);
    return t;
}

// The `length` decimal digits of `text` from `at` as a number, or -1.
int Number(const std::wstring& text, std::size_t at, std::size_t length) {
    if (at + length > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        if (text[i] < L'0' || text[i] > L'9') return -1;
        value = value * 10 + (text[i] - L'0');
    }
    return value;
}

}  // namespace

std::wstring RecordDate(const std::tm& local, int steps) {
    // A field out of its range is no date; checked before the sum, which an
    // extreme year would overflow.
    if (local.tm_year < core::kFirstGregorianYear - 1900 || local.tm_year > core::kLastGregorianYear - 1900 ||
        local.tm_mon < 0 || local.tm_mon > 11 ||
        !core::IsGregorianDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday))
        return {};
    const std::tm t = DayAfter(local, steps);
    // The steps can carry a valid date out of the range, so the result is checked as well.
    if (t.tm_year + 1900 < core::kFirstGregorianYear || t.tm_year + 1900 > core::kLastGregorianYear) return {};
    wchar_t text[32];
    std::swprintf(text, 32, L"%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

std::tm DayAfter(const std::tm& local, int days) { return DateOfDay(DayNumber(local) + days); }

std::tm ChinaDate(std::time_t utc) {
    const long long seconds = static_cast<long long>(utc) + 8 * 3600;
    // Rounds down before 1970 too: -1 second gives -86400 / 86400 = -1, the day before, where
    // plain division would give day 0.
    const long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    return DateOfDay(days);
}

std::wstring StampText(const std::tm& local) {
    wchar_t text[40];
    // When `local` holds no date, RecordDate is empty and the text is only a space and the time,
    // which MinutesSince refuses by its length.
    std::swprintf(text, 40, L"%ls %02d:%02d", RecordDate(local, 0).c_str(), local.tm_hour, local.tm_min);
    return text;
}

std::optional<long long> MinutesSince(const std::wstring& stamp, const std::tm& now) {
    // "YYYY-MM-DD HH:MM"
    if (stamp.size() != 16 || stamp[4] != L'-' || stamp[7] != L'-' || stamp[10] != L' ' || stamp[13] != L':')
        return std::nullopt;
    // Number gives -1 for anything but digits, and the lower bounds below then reject it.
    const int year = Number(stamp, 0, 4), month = Number(stamp, 5, 2), day = Number(stamp, 8, 2);
    const int hour = Number(stamp, 11, 2), minute = Number(stamp, 14, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59)
        return std::nullopt;
    std::tm then{};
    then.tm_year = year - 1900;
    then.tm_mon = month - 1;
    then.tm_mday = day;
    const long long from = DayNumber(then) * 1440 + hour * 60 + minute;
    // Both sides are wall-clock minutes with no time zone applied, so `now` must be in the same
    // local time as the stamp. The result is negative for a stamp later than `now`; AgeText treats
    // that as 0.
    const long long to = DayNumber(now) * 1440 + now.tm_hour * 60LL + now.tm_min;
    return to - from;
}

std::wstring AgeText(long long minutes) {
    if (minutes < 0) minutes = 0;
    if (minutes < 60) return std::to_wstring(minutes) + L"分钟前的预报";
    // Hours run up to 47, so the day wording starts at 2: 2879 minutes is 47 hours, 2880 is 2
    // days.
    if (minutes < 48 * 60) return std::to_wstring(minutes / 60) + L"小时前的预报";
    return std::to_wstring(minutes / 1440) + L"天前的预报";
}

}  // namespace weather
