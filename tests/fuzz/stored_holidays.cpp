// The stored holiday file ("Holidays.json"), as the program reads it at
// start-up and uses it for the calendar.
#include "core/holidays.h"
#include "holiday_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<core::PublishedYear> years;
    if (!core::ParseStoredHolidays(fuzz::Bytes(data, size), years)) {
        fuzz::Check(years.empty(), "a file refused leaves the years alone");
        return 0;
    }
    for (std::size_t i = 0; i < years.size(); ++i) {
        fuzz::Check(i == 0 || years[i - 1].year < years[i].year, "years in order, each once");
        fuzz::CheckYear(years[i]);
    }
    core::UseStoredHolidays(years);
    for (const core::PublishedYear& y : years) fuzz::Check(core::HolidayYearCovered(y.year), "a stored year covered");
    core::UseStoredHolidays({});
    return 0;
}
