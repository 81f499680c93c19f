// Cutting UTF-16 text to a fixed room (a record's slot, a tooltip's buffer)
// without splitting a surrogate pair: a lone half is no character, and a
// clock or a control handed one draws a box or drops the text.
#pragma once

#include <cstddef>
#include <string_view>

constexpr bool IsHighSurrogate(wchar_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }

// GCC 12 inlines this for literals shorter than the room and then warns
// about the index of the branch that such a text never takes.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
// How many units of `text` fit in `room`: all of them when they fit, else
// `room`, one fewer when the cut would leave the first half of a pair.
constexpr std::size_t FittingLength(std::wstring_view text, std::size_t room) noexcept {
    if (text.size() <= room) return text.size();
    return room > 0 && IsHighSurrogate(text[room - 1]) ? room - 1 : room;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
