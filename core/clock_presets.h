// The built-in clock formats offered by the settings dialog, in list order,
// how the list shows them, and the short key to the format letters. The two
// characters backslash and n separate the clock's two lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/local_time.h"

namespace core {

inline constexpr std::array<const wchar_t*, 15> kClockPresets = {
    L"yyyy-mm-dd  HH:ff\\nMD ddd",             // 0, also the default format
    L"yyyy-mm-dd  HH:ff\\nnn MD ddd",          // 1
    L"mm-dd  HH:ff\\nMD ddd",                  // 2
    L"mm-dd  HH:ff\\nMD dddd",                 // 3
    L"mm-dd MD ddd HH:ff",                     // 4
    L"MD ddd mm-dd  HH:ff",                    // 5
    L"yyyy-mm-dd  hh:ff\\nnn MD ddd",          // 6
    L"yyyy/mm/dd  hh:ff\\nnn MD ddd",          // 7
    L"yy/mm/dd  hh:ff:ss\\nnn MD ddd",         // 8
    L"yyyy年mm月dd日  hh:ff\\n YYMD ddd",      // 9
    L"yyyy年mm月dd日  hh:ff\\nnn YYYYMD ddd",  // 10
    L"mm/dd/yy  hh:ff:ss\\nnn MD ddd",         // 11
    L"yyyy/mm/dd  MD ddd\\nTT hh:ff:ss",       // 12
    L"yyyy/mm/dd  MD ddd\\nTT HH:ff:ss",       // 13
    L"yyyy/mm/dd  MD ddd\\ntt hh:ff:ss",       // 14
};

inline constexpr const wchar_t* kDefaultClockFormat = kClockPresets[0];

// A format as a list shows it: what it shows at the moment of `clock`, each
// line's runs of blanks made one, the two lines joined by " / ":
// "2027-01-04 10:30 / 十一月廿七 周一".
std::wstring FormatShownText(std::wstring_view format, const TimeSource& clock = SystemClock());

// The key beside the user's own format: every letter the format engine
// knows, by what it stands for, as a table of rows ("\n") of three cells
// ("\t"); a row's last cell may take the rest of its row.
inline constexpr const wchar_t* kFormatKey =
    L"yyyy yy 年\tYYYY YY 农历年\tnn 生肖年\n"
    L"mm m 月\tM 农历月\ttt AM/PM\n"
    L"dd d 日\tD 农历日\tTT 上午/下午\n"
    L"HH H 24时\thh h 12时\tdddd 星期一\n"
    L"ff f 分\tss s 秒\tddd 周一\n"
    L"\\n 换行\t双写补零：mm 01，m 1";
inline constexpr int kFormatKeyColumns = 3;

}  // namespace core
