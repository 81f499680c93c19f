// Fitting a text to a width that its caller measures (in pixels of a font
// the core knows nothing of): cut at its end with "…", or broken into lines
// between words and between Chinese characters, never inside a Latin word.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace core {

// The width of a text in the caller's font; never negative, and never less
// for a text than for its beginning.
using TextWidth = std::function<int(std::wstring_view)>;

constexpr wchar_t kEllipsis = L'…';

// `text` when it is at most `room` wide; else its longest beginning that fits
// with "…" after it (blanks before the cut dropped, no surrogate pair split),
// "…" alone when no character fits, and nothing when not even "…" does.
std::wstring CutToWidth(std::wstring_view text, int room, const TextWidth& width);

// `text` with a '\n' wherever a line of at most `room` ends. A line ends at a
// blank (which the break takes), or between two characters of which one is
// Chinese (or another wide script), but never before a closing mark (，。）
// and the like) or after an opening one (（《“). A run without such a place (a
// Latin word, a number with its unit) stays whole unless it alone is wider
// than `room`: only then is it broken, as late as it fits. The text's own
// line ends stay.
std::wstring BreakToWidth(std::wstring_view text, int room, const TextWidth& width);

}  // namespace core
