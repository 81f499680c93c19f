// The built-in clock formats offered by the settings dialog, in list order.
// The two characters backslash and n separate the clock's two lines.
#pragma once

#include <array>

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

}  // namespace core
