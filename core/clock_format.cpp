/*
 * Turns a format text into display lines by replacing runs of equal letters with clock fields.
 * Parsing splits the format and lists pointers into the static token table for each line.
 * Rendering keeps no positions from parsing: it searches the line again for each listed token's
 * letters, so the order in which tokens are applied affects the result. The numeric field code
 * links a token to the switch that produces its text.
 */
#include "core/clock_format.h"

#include "core/calendar_text.h"
#include "core/lunar_calendar.h"

namespace core {
namespace {

// clang-format off: a table laid out by hand
constexpr FormatToken kTokens[kTokenCount] = {
    {L"yy", 1},
    {L"yyyy", 2},
    {L"YY", 3},
    {L"YYYY", 4},
    {L"dddd", kFieldWeekdayLong},
    {L"ddd", kFieldWeekdayShort},
    {L"m", 5},
    {L"mm", 6},
    {L"M", 7},
    {L"d", 8},
    {L"dd", 9},
    {L"D", 10},
    {L"h", 11},
    {L"hh", 12},
    {L"H", 13},
    {L"HH", 14},
    {L"f", 15},
    {L"ff", 16},
    {L"s", 17},
    {L"ss", 18},
    {L"tt", 19},
    {L"TT", 20},
    {L"nn", 23},
};
// clang-format on

const FormatToken* FindToken(std::wstring_view run) noexcept {
    // The whole run has to equal the token, so a longer run never matches a shorter token here.
    // The pointer returned refers to the static table and stays valid for the life of the program.
    for (const FormatToken& t : kTokens)
        if (t.text == run) return &t;
    return nullptr;
}

// Cuts the text rather than taking the value modulo 100, which keeps a leading zero: 2005 gives
// 05, not 5. A number of one or two digits passes unchanged.
void AppendLastTwo(std::wstring& out, int value) {
    std::wstring digits;
    AppendDecimal(digits, value);
    out.append(digits.size() > 2 ? digits.substr(digits.size() - 2) : digits);
}

void AppendLunarYear(std::wstring& out, int lunarYear, bool lastTwo) {
    std::wstring text;
    if (lastTwo)
        AppendLastTwo(text, lunarYear);
    else
        AppendDecimal(text, lunarYear);
    text.push_back(L'年');
    // Only the ASCII digits change, so the 年 already appended survives: 2027 becomes 二零二七年, or 二七年
    // with lastTwo.
    out.append(ChineseDigits(text));
}

int TwelveHour(int hour) noexcept { return hour > 12 ? hour - 12 : hour; }

// Replaces every occurrence of `token`'s letters in `work`, left to right and
// without rescanning inserted text. The field is computed only when needed.
void ApplyToken(std::wstring& work, std::wstring& scratch, const FormatToken& token, const TimeSource& clock) {
    std::size_t pos = work.find(token.text);
    // One call replaces all occurrences of the token, so a second entry for it in the list
    // normally finds nothing and returns before the field is computed.
    if (pos == std::wstring::npos) return;
    std::wstring field;
    AppendClockFieldText(field, token.field, clock);
    scratch.clear();
    std::size_t from = 0;
    while (pos != std::wstring::npos) {
        scratch.append(work, from, pos - from);
        scratch.append(field);
        from = pos + token.text.size();
        pos = work.find(token.text, from);
    }
    scratch.append(work, from, std::wstring::npos);
    // After the swap, scratch holds the old text's buffer, which the next token can reuse instead
    // of allocating a new one.
    work.swap(scratch);
}

bool IsWeekday(const FormatToken* t) noexcept {
    return t->field == kFieldWeekdayLong || t->field == kFieldWeekdayShort;
}

}  // namespace

const FormatToken* TokenTable() noexcept { return kTokens; }

TokenList TokenizeClockLine(std::wstring_view line) {
    TokenList tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        // A run ends where the character changes, so "MD" yields the two tokens M and D, while
        // "mmm" is looked up as a whole and yields none.
        std::size_t j = i + 1;
        while (j < line.size() && line[j] == line[i]) ++j;
        if (const FormatToken* t = FindToken(line.substr(i, j - i))) tokens.push_back(t);
        i = j;
    }
    return tokens;
}

ClockFormat ParseClockFormat(std::wstring_view format) {
    ClockFormat result;
    // The separator is two characters, a backslash and the letter n, not a line break; hence the
    // skip of 2 below. Only the first one splits, and a later one stays in line2.
    const std::size_t sep = format.find(L"\\n");
    if (sep == std::wstring_view::npos) {
        result.line1.assign(format);
        result.oneLine = true;
    } else {
        result.line1.assign(format.substr(0, sep));
        result.line2.assign(format.substr(sep + 2));
        result.oneLine = false;
    }
    // The split has to come before tokenizing. In "ff\nnn" the three letters n form one run that
    // matches no token, but line2 taken alone begins with "nn".
    result.tokens1 = TokenizeClockLine(result.line1);
    result.tokens2 = TokenizeClockLine(result.line2);
    return result;
}

bool ShowsSeconds(const ClockFormat& format) noexcept {
    // Looks at the tokens found and not at the letters, so a literal run such as "sss" does not
    // ask for a render every second.
    auto seconds = [](const TokenList& tokens) {
        for (const FormatToken* t : tokens)
            if (t->field == kFieldSeconds || t->field == kFieldSecondsTwoDigits) return true;
        return false;
    };
    return seconds(format.tokens1) || seconds(format.tokens2);
}

int MsUntilNextChange(bool seconds, int second, int millisecond) noexcept {
    // A timer may also come a tick early: the text is then rendered again at
    // the next call, and nothing is lost but that render.
    constexpr int kPastTheTurnMs = 30;
    // Clamping both inputs keeps the wait positive: it lies between 31 and 1030 ms with seconds
    // shown, and between 31 and 60030 ms without.
    const int ms = millisecond < 0 ? 0 : millisecond > 999 ? 999 : millisecond;
    const int s = second < 0 ? 0 : second > 59 ? 59 : second;
    // At 59.990 without seconds, (60 - 59) * 1000 - 990 leaves 10 ms to the turn, and the margin
    // makes it 40.
    return (seconds ? 1000 - ms : (60 - s) * 1000 - ms) + kPastTheTurnMs;
}

// Weekday tokens go first, "dddd" before "ddd": rendered in plain list order,
// an earlier "dd" would eat the first letters of "ddd" and leave a stray "d".
std::wstring RenderClockLine(std::wstring_view line, const TokenList& tokens, const TimeSource& clock) {
    std::wstring work(line);
    std::wstring scratch;
    scratch.reserve(work.size() * 2);
    // The weekday texts put in here contain no ASCII letters, so the later passes cannot match
    // inside them.
    for (const FormatToken* t : tokens)
        if (t->field == kFieldWeekdayLong) ApplyToken(work, scratch, *t, clock);
    for (const FormatToken* t : tokens)
        if (t->field == kFieldWeekdayShort) ApplyToken(work, scratch, *t, clock);
    for (const FormatToken* t : tokens)
        if (!IsWeekday(t)) ApplyToken(work, scratch, *t, clock);
    return work;
}

void AppendClockFieldText(std::wstring& out, int field, const TimeSource& clock) {
    const LocalTime t = clock.Now();
    // Kept as a lambda so that only the lunar year, month and day cases pay for the conversion.
    auto lunar = [&t] { return SolarToLunar(t.year, t.month, t.day); };
    switch (field) {
        case 1: AppendLastTwo(out, t.year); break;
        case 2: AppendDecimal(out, t.year); break;
        case 3:
        case 4: {
            const LunarDate l = lunar();
            // Without a valid lunar date nothing is appended, and the token then disappears from
            // the rendered line instead of staying as letters.
            if (l.IsValid()) AppendLunarYear(out, l.year, field == 3);
            break;
        }
        case 5: AppendDecimal(out, t.month); break;
        case 6: AppendDecimal(out, t.month, 2); break;
        case 7: {
            const LunarDate l = lunar();
            if (l.IsValid()) out.append(LunarMonthName(l.month));
            break;
        }
        case 8: AppendDecimal(out, t.day); break;
        case 9: AppendDecimal(out, t.day, 2); break;
        case 10: {
            const LunarDate l = lunar();
            if (l.IsValid()) out.append(LunarDayName(l.day));
            break;
        }
        case 11: AppendDecimal(out, TwelveHour(t.hour)); break;
        case 12: AppendDecimal(out, TwelveHour(t.hour), 2); break;
        case 13: AppendDecimal(out, t.hour); break;
        case 14: AppendDecimal(out, t.hour, 2); break;
        case 15: AppendDecimal(out, t.minute); break;
        case 16: AppendDecimal(out, t.minute, 2); break;
        case kFieldSeconds: AppendDecimal(out, t.second); break;
        case kFieldSecondsTwoDigits: AppendDecimal(out, t.second, 2); break;
        case 19: out.append(t.hour > 12 ? L"PM" : L"AM"); break;
        case 20: out.append(t.hour > 12 ? L"下午" : L"上午"); break;
        case kFieldWeekdayShort: out.append(WeekdayText(t.year, t.month, t.day, WeekdayForm::kShort)); break;
        case kFieldWeekdayLong: out.append(WeekdayText(t.year, t.month, t.day, WeekdayForm::kLong)); break;
        case 23: out.append(GanzhiYearOfDate(t.year, t.month, t.day, YearForm::kShort)); break;
        default: break;
    }
}

std::wstring ClockFieldText(int field, const TimeSource& clock) {
    std::wstring text;
    AppendClockFieldText(text, field, clock);
    return text;
}

}  // namespace core
