// The clock format engine: a user's format text such as
// "yyyy-mm-dd  HH:ff\nMD ddd" becomes one or two display lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/local_time.h"

namespace core {

struct FormatToken {
    std::wstring_view text;  // the token's letters, matched case-sensitively
    int field;               // clock field code 1..23
};

// Field codes of the seconds tokens, "s" and "ss".
constexpr int kFieldSeconds = 17;
constexpr int kFieldSecondsTwoDigits = 18;
// Field codes of the two weekday tokens, which render before all others.
constexpr int kFieldWeekdayShort = 21;  // "ddd"
constexpr int kFieldWeekdayLong = 22;   // "dddd"

// The fixed token table, in registration order.
constexpr int kTokenCount = 23;
const FormatToken* TokenTable() noexcept;

using TokenList = std::vector<const FormatToken*>;  // references into TokenTable()

struct ClockFormat {
    std::wstring line1;  // before the first backslash-n, or the whole format
    std::wstring line2;  // after it; empty for a one-line format
    bool oneLine = true;
    TokenList tokens1;
    TokenList tokens2;
};

// Never fails: runs that match no token stay literal text.
ClockFormat ParseClockFormat(std::wstring_view format);

// The tokens of one line, in order of occurrence, duplicates kept.
TokenList TokenizeClockLine(std::wstring_view line);

// Whether a field of the format changes each second ("s", "ss"); every
// other field holds for at least a minute.
bool ShowsSeconds(const ClockFormat& format) noexcept;

// Milliseconds from `second`.`millisecond` until the rendered text may next
// differ: the next second for a format that shows seconds, else the next
// minute; a little past the turn, so that the render sees the new value.
int MsUntilNextChange(bool seconds, int second, int millisecond) noexcept;

// Renders one line. Every field reads `clock` anew.
std::wstring RenderClockLine(std::wstring_view line, const TokenList& tokens, const TimeSource& clock = SystemClock());

// The text of one field (code 1..23) for the current moment of `clock`;
// empty for an unknown code, and for lunar fields outside the lunar tables.
// "YY", "YYYY" and "nn" all name the lunar year, which turns on 正月初一.
std::wstring ClockFieldText(int field, const TimeSource& clock = SystemClock());
void AppendClockFieldText(std::wstring& out, int field, const TimeSource& clock);

}  // namespace core
