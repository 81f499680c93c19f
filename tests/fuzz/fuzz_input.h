// What every fuzz target shares: the input as the program's readers get it,
// and a check that stops the run on a result the readers promise never to give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "core/outside_text.h"
#include "tools/clocktext/utf8.h"

namespace fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The bytes as UTF-8, decoded as the program decodes a reply (malformed
// sequences become U+FFFD).
inline std::wstring Wide(const std::uint8_t* data, std::size_t size) { return clocktext::FromUtf8(Bytes(data, size)); }

inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

inline bool HasControl(std::wstring_view text) {
    for (const wchar_t c : text)
        if (core::IsControlChar(static_cast<char32_t>(c))) return true;
    return false;
}

inline std::tm Day(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return t;
}

}  // namespace fuzz
