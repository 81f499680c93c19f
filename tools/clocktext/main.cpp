// clocktext: renders clock formats and calendar texts from the command line.
//
//   clocktext [--at YYYY-MM-DDTHH:MM[:SS]] FORMAT   line 1 and line 2 of FORMAT
//   clocktext --lunar-range FROM TO                  one line per day: date, lunar y, m, d
//   clocktext --texts DATE                           the panel's four calendar texts
//   clocktext --terms YEAR                           the year's 24 solar terms: date, name
//   clocktext --days FROM TO                         one line per day: what the calendar page shows
//   clocktext --almanac DATE                         the day's almanac, one KEY<TAB>VALUE line per item:
//                                                    宜, 忌, 冲, 值神, 建除, 彭祖, 物候, 九伏
//   clocktext --occurrences SPEC FROM TO             the dates a recurring day falls on: lunar:MM-DD,
//                                                    lunar:LMM-DD (leap month) or solar:MM-DD
//   clocktext --holidays FILE [ARGS...]              with a stored holiday file over the built-in table:
//                                                    without ARGS its days (date, 休/班, holiday), else ARGS
//                                                    or --page-code: what the program hands the calendar page
//
// Output is UTF-8, one item per line. Bad arguments exit with 2.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/almanac.h"
#include "core/anniversary.h"
#include "core/calendar_text.h"
#include "core/clock_format.h"
#include "core/festivals.h"
#include "core/holidays.h"
#include "core/lunar_calendar.h"
#include "core/published_holidays.h"
#include "core/solar_terms.h"
#include "utf8.h"

namespace {

constexpr const char* kUsage =
    "usage: clocktext [--at YYYY-MM-DDTHH:MM[:SS]] FORMAT | --lunar-range FROM TO | --texts DATE | --terms YEAR | "
    "--days FROM TO | --almanac DATE | --occurrences SPEC FROM TO | --holidays FILE [ARGS...]";

int Fail(const std::string& message) {
    std::fprintf(stderr, "clocktext: %s\n", message.c_str());
    return 2;
}

void PrintLine(std::wstring_view text) {
    const std::string utf8 = clocktext::ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

// Reads exactly `width` digits at `pos`.
bool ReadNumber(std::string_view s, std::size_t pos, std::size_t width, int& value) {
    if (pos + width > s.size()) return false;
    value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

bool ParseDate(std::string_view s, core::LocalTime& t) {
    if (s.size() < 10 || s[4] != '-' || s[7] != '-') return false;
    if (!ReadNumber(s, 0, 4, t.year) || !ReadNumber(s, 5, 2, t.month) || !ReadNumber(s, 8, 2, t.day)) return false;
    return t.year >= 1 && t.day >= 1 && t.day <= core::GregorianMonthDays(t.year, t.month);
}

bool ParseDateOnly(std::string_view s, core::LocalTime& t) { return s.size() == 10 && ParseDate(s, t); }

bool ParseMoment(std::string_view s, core::LocalTime& t) {
    if (!ParseDate(s, t) || (s.size() != 16 && s.size() != 19) || s[10] != 'T' || s[13] != ':') return false;
    if (!ReadNumber(s, 11, 2, t.hour) || !ReadNumber(s, 14, 2, t.minute)) return false;
    t.second = 0;
    if (s.size() == 19 && (s[16] != ':' || !ReadNumber(s, 17, 2, t.second))) return false;
    return t.hour < 24 && t.minute < 60 && t.second < 60;
}

int RenderFormat(std::string_view format, const core::TimeSource& clock) {
    const core::ClockFormat f = core::ParseClockFormat(clocktext::FromUtf8(format));
    PrintLine(core::RenderClockLine(f.line1, f.tokens1, clock));
    PrintLine(core::RenderClockLine(f.line2, f.tokens2, clock));
    return 0;
}

// The days from `fromText` to `toText`, both inside the lunar tables; calls
// `each` with every day in order. Returns 0 or the failure's exit code.
template <typename Each>
int ForEachDay(std::string_view fromText, std::string_view toText, Each each) {
    core::LocalTime from, to;
    if (!ParseDateOnly(fromText, from)) return Fail("bad date: " + std::string(fromText));
    if (!ParseDateOnly(toText, to)) return Fail("bad date: " + std::string(toText));
    int y = from.year, m = from.month, d = from.day;
    const int last = core::DayNumber(to.year, to.month, to.day);
    if (core::DayNumber(y, m, d) > last) return Fail("the range ends before it starts");
    if (!core::SolarToLunar(y, m, d).IsValid() || !core::SolarToLunar(to.year, to.month, to.day).IsValid())
        return Fail("the lunar calendar covers 1900-12-22 to 2051-02-10 only");
    for (int n = core::DayNumber(y, m, d); n <= last; ++n) {
        each(y, m, d);
        if (++d > core::GregorianMonthDays(y, m)) {
            d = 1;
            if (++m > 12) m = 1, ++y;
        }
    }
    return 0;
}

int LunarRange(std::string_view fromText, std::string_view toText) {
    return ForEachDay(fromText, toText, [](int y, int m, int d) {
        const core::LunarDate l = core::SolarToLunar(y, m, d);
        std::printf("%04d-%02d-%02d\t%d\t%d\t%d\n", y, m, d, l.year, l.month, l.day);
    });
}

std::wstring DateText(const core::LocalTime& t) {
    std::wstring text;
    core::AppendDecimal(text, t.year, 4);
    text += L'-';
    core::AppendDecimal(text, t.month, 2);
    text += L'-';
    core::AppendDecimal(text, t.day, 2);
    return text;
}

// Per day, tab-separated: the date, the cell's label, its 休/班 mark, the
// festivals (space-separated), the solar term, the 三伏/数九 count, the
// holiday status, and the next solar term's date and name. Empty fields stay.
int Days(std::string_view fromText, std::string_view toText) {
    return ForEachDay(fromText, toText, [](int y, int m, int d) {
        std::wstring festivals;
        for (const std::wstring& f : core::FestivalsOn(y, m, d)) festivals += (festivals.empty() ? L"" : L" ") + f;
        const core::SolarTerm next = core::NextSolarTerm(y, m, d);
        const std::wstring fields[] = {
            DateText({y, m, d}),
            core::DayLabel(y, m, d),
            core::HolidayMarkText(core::HolidayOn(y, m, d).mark),
            festivals,
            core::SolarTermName(core::SolarTermOn(y, m, d).index),
            core::FuJiuText(y, m, d),
            core::HolidayStatusText(y, m, d),
            next.IsValid() ? DateText(next.at) + L" " + core::SolarTermName(next.index) : L"",
        };
        std::wstring line;
        for (const std::wstring& f : fields) line += (line.empty() ? L"" : L"\t") + f;
        PrintLine(line);
    });
}

int Terms(std::string_view yearText) {
    int year = 0;
    if (yearText.size() != 4 || !ReadNumber(yearText, 0, 4, year) || year < core::kFirstSolarTermYear ||
        year > core::kLastSolarTermYear)
        return Fail("bad year: " + std::string(yearText) + " (the solar terms cover 1901-2050)");
    for (int i = 0; i < core::kSolarTermsPerYear; ++i) {
        const core::SolarTerm term = core::SolarTermOf(year, i);
        PrintLine(DateText(term.at) + L"\t" + core::SolarTermName(i));
    }
    return 0;
}

int Texts(std::string_view dateText) {
    core::LocalTime t;
    if (!ParseDateOnly(dateText, t)) return Fail("bad date: " + std::string(dateText));
    const core::FixedTimeSource clock(t);
    PrintLine(core::PanelDateText(clock));
    PrintLine(core::WeekdayText(t.year, t.month, t.day, core::WeekdayForm::kShort));
    PrintLine(core::PanelGanzhiText(clock));
    PrintLine(core::PanelLunarText(clock));
    return 0;
}

int Almanac(std::string_view dateText) {
    core::LocalTime t;
    if (!ParseDateOnly(dateText, t)) return Fail("bad date: " + std::string(dateText));
    const core::DayAlmanac a = core::AlmanacOn(t.year, t.month, t.day);
    if (!a.IsValid()) return Fail("the almanac covers 1901-01-01 to 2050-12-31 only");
    const std::pair<const wchar_t*, std::wstring> items[] = {
        {L"宜", core::ActivitiesText(a.good)},
        {L"忌", core::ActivitiesText(a.bad)},
        {L"冲", core::ClashText(a)},
        {L"值神", core::DayGodText(a)},
        {L"建除", a.officer},
        {L"彭祖", core::PengZuText(a)},
        {L"物候", a.pentad},
        {L"九伏", a.fuJiu},
    };
    for (const auto& [key, value] : items) PrintLine(std::wstring(key) + L"\t" + value);
    return 0;
}

int Occurrences(std::string_view specText, std::string_view fromText, std::string_view toText) {
    core::RecurringDate date;
    if (!core::ParseRecurringSpec(specText, date))
        return Fail("bad day: " + std::string(specText) + " (lunar:MM-DD, lunar:LMM-DD or solar:MM-DD)");
    core::LocalTime from, to;
    if (!ParseDateOnly(fromText, from)) return Fail("bad date: " + std::string(fromText));
    if (!ParseDateOnly(toText, to)) return Fail("bad date: " + std::string(toText));
    const core::SolarDate first{from.year, from.month, from.day}, last{to.year, to.month, to.day};
    if (core::DayNumber(first) > core::DayNumber(last)) return Fail("the range ends before it starts");
    if (from.year < core::kFirstLunarYear || to.year > core::kLastLunarYear + 1)
        return Fail("the days recur from 1901 to 2050 only");
    for (const core::Occurrence& o : core::OccurrencesBetween(date, first, last))
        std::printf("%04d-%02d-%02d\n", o.date.year, o.date.month, o.date.day);
    return 0;
}

// Reads a stored holiday file and puts it over the built-in table; false
// for a file that is not one.
bool UseHolidayFile(const char* path, std::vector<core::PublishedYear>& years) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::string text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof(chunk), file)) > 0 && text.size() < (1u << 20);)
        text.append(chunk, n);
    std::fclose(file);
    if (!core::ParseStoredHolidays(text, years)) return false;
    core::UseStoredHolidays(years);
    return true;
}

// Every day of the stored years, as res/data/holidays.tsv lists them.
int PrintStoredDays(const std::vector<core::PublishedYear>& years) {
    for (const core::PublishedYear& y : years) {
        for (const core::PublishedDay& d : y.days) {
            PrintLine(DateText({d.date / 10000, d.date / 100 % 100, d.date % 100}) + L"\t" +
                      core::HolidayMarkText(d.mark) + L"\t" + d.holiday);
        }
    }
    return 0;
}

int Run(const std::vector<std::string_view>& args);

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--holidays") {
        std::vector<core::PublishedYear> years;
        if (!UseHolidayFile(argv[2], years)) return Fail("not a stored holiday file: " + std::string(args[1]));
        if (args.size() == 2) return PrintStoredDays(years);
        if (args.size() == 3 && args[2] == "--page-code") {
            std::puts(core::PageCode(core::UsedStoredHolidays()).c_str());
            return 0;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    return Run(args);
}

namespace {

int Run(const std::vector<std::string_view>& args) {
    if (args.size() == 3 && args[0] == "--lunar-range") return LunarRange(args[1], args[2]);
    if (args.size() == 2 && args[0] == "--texts") return Texts(args[1]);
    if (args.size() == 2 && args[0] == "--terms") return Terms(args[1]);
    if (args.size() == 3 && args[0] == "--days") return Days(args[1], args[2]);
    if (args.size() == 2 && args[0] == "--almanac") return Almanac(args[1]);
    if (args.size() == 4 && args[0] == "--occurrences") return Occurrences(args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == "--at") {
        core::LocalTime at;
        if (!ParseMoment(args[1], at)) return Fail("bad moment: " + std::string(args[1]));
        return RenderFormat(args[2], core::FixedTimeSource(at));
    }
    if (args.size() == 1 && !args[0].empty() && args[0][0] != '-') return RenderFormat(args[0], core::SystemClock());
    if (args.size() == 1 && args[0] == "--help") {
        std::puts(kUsage);
        return 0;
    }
    return Fail(kUsage);
}

}  // namespace
