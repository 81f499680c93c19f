/*
 * Cleans text from a service in one pass and measures its UTF-8 size without converting it. Both
 * functions work on UTF-16 units and treat a surrogate pair as one character.
 */
#include "weather/reply_text.h"

#include <cstdint>

#include "core/outside_text.h"

namespace weather {
namespace {

bool IsHigh(std::uint32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLow(std::uint32_t u) { return u >= 0xDC00 && u < 0xE000; }

}  // namespace

std::wstring CleanText(std::wstring_view text, std::size_t maxChars) {
    std::wstring out;
    bool space = false;  // a space is owed before the next character
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<std::uint32_t>(text[i]);
        if (u == 0xFFFE || u == 0xFFFF || IsLow(u)) continue;  // a low surrogate alone
        const bool pair = IsHigh(u) && i + 1 < text.size() && IsLow(static_cast<std::uint32_t>(text[i + 1]));
        if (IsHigh(u) && !pair) continue;
        if (core::IsControlChar(u) || u == 0x20 || u == 0x3000) {
            // Only noted, and written once a further character follows; leading and trailing
            // spaces thus never reach the output.
            space = !out.empty();
            continue;
        }
        const std::size_t needed = (space ? 1 : 0) + (pair ? 2 : 1);
        // The owed space is counted before it is added, so a cut leaves no space at the end: "ab
        // cd" cut at 3 gives "ab", as " c" would need two more.
        if (out.size() + needed > maxChars) break;
        if (space) out += L' ';
        space = false;
        out += text[i];
        if (pair) out += text[++i];
    }
    return out;
}

std::size_t Utf8Length(std::wstring_view text) {
    std::size_t bytes = 0;
    for (const wchar_t c : text) {
        const auto u = static_cast<std::uint32_t>(c);
        if (u < 0x80)
            bytes += 1;
        else if (u < 0x800)
            bytes += 2;
        else if (IsHigh(u))
            bytes += 4;  // with its low one, one character of four bytes
        else if (IsLow(u))
            bytes += 0;
        else
            bytes += u < 0x10000 ? 3 : 4;
    }
    return bytes;
}

}  // namespace weather
