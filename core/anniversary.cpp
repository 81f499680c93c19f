/*
 * Turns a recurring month and day, lunar or Gregorian, into dated occurrences within the lunar
 * tables, and into the text shown for them. OccurrenceIn fixes the date for one year;
 * NextOccurrence steps through the years with it, and the range list, due list and preview build
 * on that search. Dates are compared as day numbers, so both calendars share one path. An invalid
 * occurrence stands for none and is passed on to callers.
 */
#include "core/anniversary.h"

#include <algorithm>

#include "core/calendar_text.h"
#include "core/outside_text.h"

namespace core {
namespace {

bool ReadTwoDigits(std::string_view s, std::size_t pos, int& value) {
    if (pos + 2 > s.size() || s[pos] < '0' || s[pos] > '9' || s[pos + 1] < '0' || s[pos + 1] > '9') return false;
    value = (s[pos] - '0') * 10 + (s[pos + 1] - '0');
    return true;
}

void AppendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

SolarDate NextDay(const SolarDate& date) noexcept { return DateOfDayNumber(DayNumber(date) + 1); }

// A lunar occurrence's year is the lunar year it lies in; the occurrence of
// the lunar year before may still lie ahead only if `from` precedes this
// lunar year's new year, which SolarToLunar has already decided.
int FirstYearToTry(const RecurringDate& date, const SolarDate& from) noexcept {
    if (date.kind == DateKind::kSolar) return from.year;
    const LunarDate lunar = SolarToLunar(from.year, from.month, from.day);
    // A lunar year below the tables' range is raised to their first, since OccurrenceIn yields
    // nothing below it and the search would end at once.
    if (lunar.IsValid()) return std::max<int>(lunar.year, kFirstLunarYear);
    // Past the tables the start lies beyond the last year, so the caller's loop never runs.
    return from.year < kFirstLunarYear ? kFirstLunarYear : kLastLunarYear + 1;
}

}  // namespace

std::wstring CleanAnniversaryName(std::wstring_view name) {
    std::wstring clean;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<char32_t>(name[i]);
        if (c == L'\r' || c == L'\n' || c == L'\t') {
            clean += L' ';
        } else if (sizeof(wchar_t) == 2 && IsHighSurrogateCode(c) && i + 1 < name.size() &&
                   IsLowSurrogateCode(static_cast<char32_t>(name[i + 1]))) {
            // Where wchar_t is two bytes a pair is copied whole and its second half skipped, so
            // the next branch sees only unpaired halves, which it drops.
            clean += name[i];
            clean += name[++i];
        } else if (!IsControlChar(c) && !IsHighSurrogateCode(c) && !IsLowSurrogateCode(c) && c != 0xFFFE &&
                   c != 0xFFFF && c <= 0x10FFFF) {
            clean += name[i];
        }
    }
    const std::size_t first = clean.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    // Trimming comes before the cut, so leading blanks do not use up the character limit.
    clean = clean.substr(first, clean.find_last_not_of(L' ') - first + 1);
    // Cut by characters, never inside a surrogate pair.
    std::size_t units = 0;
    // units counts wchar_t and chars counts characters: with the limit at 40, forty pairs keep 80
    // units.
    for (std::size_t chars = 0; units < clean.size() && chars < kMaxAnniversaryName; ++chars)
        units += sizeof(wchar_t) == 2 && IsHighSurrogateCode(static_cast<char32_t>(clean[units])) ? 2 : 1;
    clean.resize(units);
    clean.erase(clean.find_last_not_of(L' ') + 1);  // a blank the cut left at the end
    return clean;
}

bool IsValidRecurringDate(const RecurringDate& date) noexcept {
    if (date.month < 1 || date.month > 12 || date.day < 1) return false;
    if (date.kind == DateKind::kLunar) return date.day <= 30;
    // 2000 is a leap year, so 29 February passes here and OccurrenceIn shortens it to the 28th in
    // common years.
    return !date.leap && date.day <= GregorianMonthDays(2000, date.month);
}

Occurrence OccurrenceIn(const RecurringDate& date, int year) noexcept {
    if (!IsValidRecurringDate(date) || year < kFirstLunarYear || year > kLastLunarYear) return {};
    if (date.kind == DateKind::kSolar)
        return {{year, date.month, std::min(date.day, GregorianMonthDays(year, date.month))}, year};
    // A date in leap month 4 uses that month only in a year whose leap month is 4; otherwise both
    // the length and the conversion take the ordinary month 4. Day 30 in a 29-day month then
    // becomes 29.
    const bool inLeap = date.leap && LunarLeapMonth(year) == date.month;
    const LunarMonthLength length = LunarMonthDays(year, date.month);
    const int days = inLeap ? length.leapDays : length.days;
    return {LunarToSolar(year, date.month, inLeap, std::min(date.day, days)), year};
}

Occurrence NextOccurrence(const RecurringDate& date, const SolarDate& from) noexcept {
    const int start = DayNumber(from);
    // Later years give later days, so the first occurrence not before `from` is the nearest. For 5
    // March searched from 6 March 2024, the 2024 date is too early and 2025 answers.
    for (int year = FirstYearToTry(date, from); year <= kLastLunarYear; ++year) {
        const Occurrence o = OccurrenceIn(date, year);
        if (!o.IsValid()) return {};
        if (DayNumber(o.date) >= start) return o;
    }
    return {};
}

std::vector<Occurrence> OccurrencesBetween(const RecurringDate& date, const SolarDate& from, const SolarDate& to) {
    std::vector<Occurrence> all;
    const int last = DayNumber(to);
    // Each search restarts the day after the last hit; restarting on the hit itself would return
    // it again without end.
    for (Occurrence o = NextOccurrence(date, from); o.IsValid() && DayNumber(o.date) <= last;
         o = NextOccurrence(date, NextDay(o.date)))
        all.push_back(o);
    return all;
}

bool ParseRecurringSpec(std::string_view spec, RecurringDate& date) {
    RecurringDate parsed;
    std::size_t pos = 0;
    if (spec.substr(0, 6) == "lunar:") {
        pos = 6;
        // The L shifts the digits by one, so lunar:L04-10 is read from 7 and must be 12 characters
        // long.
        if (pos < spec.size() && spec[pos] == 'L') parsed.leap = true, ++pos;
    } else if (spec.substr(0, 6) == "solar:") {
        parsed.kind = DateKind::kSolar;
        pos = 6;
    } else {
        return false;
    }
    // The exact length is tested first, which keeps the index of the dash in bounds and rejects
    // trailing text. `date` is written only after every test has passed.
    if (spec.size() != pos + 5 || spec[pos + 2] != '-' || !ReadTwoDigits(spec, pos, parsed.month) ||
        !ReadTwoDigits(spec, pos + 3, parsed.day) || !IsValidRecurringDate(parsed))
        return false;
    date = parsed;
    return true;
}

std::string RecurringSpec(const RecurringDate& date) {
    std::string spec = date.kind == DateKind::kLunar ? "lunar:" : "solar:";
    if (date.leap) spec += 'L';
    AppendTwoDigits(spec, date.month);
    spec += '-';
    AppendTwoDigits(spec, date.day);
    return spec;
}

std::wstring KindName(AnniversaryKind kind) {
    switch (kind) {
        case AnniversaryKind::kBirthday: return L"生日";
        case AnniversaryKind::kAnniversary: return L"纪念日";
        case AnniversaryKind::kOther: break;
    }
    return L"其他";
}

AnniversaryKind GuessedKind(std::wstring_view name) noexcept {
    return name.find(L"生日") != std::wstring_view::npos ? AnniversaryKind::kBirthday : AnniversaryKind::kAnniversary;
}

Occurrence NextOccurrence(const Anniversary& entry, const SolarDate& from) noexcept {
    Occurrence o = NextOccurrence(entry.date, from);
    // A first year still ahead replaces the nearest occurrence: found in 2026 with firstYear 2030,
    // the 2030 one is returned, or none if that year is past the tables. With firstYear 0 this
    // never applies.
    if (o.IsValid() && entry.firstYear > o.year) o = OccurrenceIn(entry.date, entry.firstYear);
    return o;
}

std::wstring RecurringDateText(const RecurringDate& date) {
    std::wstring text;
    if (date.kind == DateKind::kLunar) {
        text = L"农历";
        if (date.leap) text += L"闰";
        return text + LunarMonthName(date.month) + LunarDayName(date.day);
    }
    AppendDecimal(text, date.month);
    text += L"月";
    AppendDecimal(text, date.day);
    return text + L"日";
}

std::wstring SolarDateText(const SolarDate& date) {
    std::wstring text;
    AppendDecimal(text, date.year);
    text += L"年";
    AppendDecimal(text, date.month);
    text += L"月";
    AppendDecimal(text, date.day);
    return text + L"日";
}

std::wstring LunarDateText(const SolarDate& date) {
    const LunarDay lunar = SolarToLunarDay(date.year, date.month, date.day);
    if (!lunar.date.IsValid()) return {};
    return RecurringDateText({DateKind::kLunar, lunar.date.month, lunar.date.day, lunar.leap});
}

std::wstring YearsText(const Anniversary& entry, int occurrenceYear) {
    // For a lunar entry both are lunar years: with firstYear 2000, a twelfth-month day falling in
    // January 2024 belongs to 2023 and counts 23.
    const int n = occurrenceYear - entry.firstYear;
    if (entry.firstYear == 0 || n < 1 || entry.kind == AnniversaryKind::kOther) return {};
    std::wstring text;
    if (entry.kind == AnniversaryKind::kBirthday) {
        text = L"第";
        AppendDecimal(text, n);
        return text + L"个生日";
    }
    AppendDecimal(text, n);
    return text + L"周年";
}

std::wstring DaysAheadText(int daysLeft) {
    switch (daysLeft) {
        case 0: return L"今天";
        case 1: return L"明天";
        case 2: return L"后天";
        default: break;
    }
    std::wstring text;
    AppendDecimal(text, daysLeft);
    return text + L"天后";
}

std::vector<DueEntry> DueWithinNotice(const std::vector<Anniversary>& entries, const SolarDate& today) {
    std::vector<DueEntry> due;
    const int start = DayNumber(today);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Occurrence o = NextOccurrence(entries[i], today);
        if (!o.IsValid()) continue;
        const int left = DayNumber(o.date) - start;
        // Never negative, because the search starts at today; a notice of 0 keeps today's entries
        // only.
        if (left <= entries[i].noticeDays) due.push_back({i, o, left});
    }
    // Stable, so entries due on the same day stay in list order.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueEntry& a, const DueEntry& b) { return a.daysLeft < b.daysLeft; });
    return due;
}

bool IsReminderDay(const Anniversary& entry, const DueEntry& due) noexcept {
    // With a notice of 7 the entry is due on each day from 7 down to 0, but only 7 and 0 are
    // reminder days.
    return due.daysLeft == 0 || due.daysLeft == entry.noticeDays;
}

NoticeParts NoticeLineParts(const Anniversary& entry, const DueEntry& due) {
    const std::wstring years = YearsText(entry, due.occurrence.year);
    return {DaysAheadText(due.daysLeft) + L"：", entry.name,
            L"（" + (years.empty() ? RecurringDateText(entry.date) : years) + L"）"};
}

std::wstring NoticeLine(const Anniversary& entry, const DueEntry& due) { return NoticeLineParts(entry, due).Whole(); }

std::wstring PreviewText(const Anniversary& entry, const SolarDate& today) {
    const Occurrence o = NextOccurrence(entry, today);
    if (!o.IsValid()) return {};
    // Can span several years when the entry's first year is still ahead, since the search above
    // honours it.
    const int left = DayNumber(o.date) - DayNumber(today);
    std::wstring text = L"下次：" + SolarDateText(o.date) + L"（" + LunarDateText(o.date) + L"），";
    if (const std::wstring years = YearsText(entry, o.year); !years.empty()) text += years + L"，";
    if (left == 0) return text + L"就是今天";
    text += L"还有";
    AppendDecimal(text, left);
    return text + L"天";
}

}  // namespace core
