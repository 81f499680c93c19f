// Portable: no platform headers.
#include "weather/record_dates.h"

#include <cwchar>

#include "core/lunar_calendar.h"

namespace weather {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last, so no month start depends on it:
    // 2024-02-29 becomes year 2023, doy 365 (counted from 0).
    y -= m <= 2;
    // Division rounds toward zero; the shift by 399 makes it round down, so yoe stays in 0..399
    // for negative years too.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2024-02-29: era 5 and doe 8765 give 730485 + 8765 - 719468 = 19782.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing: for doe 8765 a bare doe / 365 would give 24, but
    // (8765 - 6) / 365 gives the right 23.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

std::wstring RecordDate(const std::tm& local, int steps) {
    // A field out of its range is no date; checked before the sum, which an
    // extreme year would overflow.
    if (local.tm_year < core::kFirstGregorianYear - 1900 || local.tm_year > core::kLastGregorianYear - 1900 ||
        local.tm_mon < 0 || local.tm_mon > 11 ||
        !core::IsGregorianDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday))
        return {};
    const long long days = DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                         static_cast<unsigned>(local.tm_mday)) +
                           steps;
    long long year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    // The sum can leave the range although `local` was in it: 9999-12-31 plus 1 lands in year
    // 10000.
    if (year < core::kFirstGregorianYear || year > core::kLastGregorianYear) return {};
    wchar_t text[32];
    std::swprintf(text, 32, L"%04lld-%02u-%02u", year, month, day);
    return text;
}

}  // namespace weather
