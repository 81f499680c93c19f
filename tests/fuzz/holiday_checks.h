// What a year's arrangement taken from outside always is, whichever reader
// took it: its days in order, each once, inside its window, with the
// program's names; and it comes back whole from the stored file.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/published_holidays.h"
#include "fuzz_input.h"

namespace fuzz {

inline bool OursOnly(const std::wstring& name) {
    static const std::wstring names[] = {L"元旦", L"春节", L"清明", L"劳动节", L"端午", L"中秋", L"国庆节"};
    const std::size_t join = name.find(L"、");
    const auto known = [](const std::wstring& n) {
        return std::find(std::begin(names), std::end(names), n) != std::end(names);
    };
    return join == std::wstring::npos ? known(name) : known(name.substr(0, join)) && known(name.substr(join + 1));
}

inline void CheckPageCode(const std::vector<core::PublishedYear>& years) {
    for (const char c : core::PageCode(years))
        Check((c >= '0' && c <= '9') || c == ':' || c == ',' || c == ';' || c == 'o' || c == 'w', "the page's code");
}

inline void CheckYear(const core::PublishedYear& y) {
    Check(!y.days.empty() && y.days.size() <= core::kMaxPublishedDays, "a number of days");
    for (std::size_t i = 0; i < y.days.size(); ++i) {
        const core::PublishedDay& d = y.days[i];
        Check(i == 0 || y.days[i - 1].date < d.date, "days in order, each once");
        Check(d.date >= (y.year - 1) * 10000 + 1201 && d.date <= (y.year + 1) * 10000 + 131, "a day in the window");
        Check(d.mark != core::HolidayMark::kNone && OursOnly(d.holiday), "a day of ours");
    }
    std::vector<core::PublishedYear> back;
    Check(core::ParseStoredHolidays(core::FormatStoredHolidays({y}), back), "a year taken is stored");
    Check(back.size() == 1 && back[0].days == y.days && back[0].notices == y.notices, "a year stored comes back");
    CheckPageCode({y});
}

}  // namespace fuzz
