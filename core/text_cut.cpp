#include "core/text_cut.h"

#include "core/text_fit.h"

namespace core {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\u3000'; }

constexpr bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Chinese, Japanese and Korean characters and their full-width forms: a line
// may end on either side of them. A character outside the basic plane (its
// high half here) counts as one of them.
bool IsWide(wchar_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || IsHighSurrogate(c);
}

// Marks a line never begins with, and marks it never ends with.
constexpr std::wstring_view kClosing = L"，。、；：？！）》」』”’…·%℃〕】〉,.;:?!)]}";
constexpr std::wstring_view kOpening = L"（《「『“‘〔【〈([{";

// Whether a line may end before text[k] (0 < k < size).
bool MayBreakBefore(std::wstring_view text, std::size_t k) {
    const wchar_t before = text[k - 1], at = text[k];
    if (IsLowSurrogate(at) || IsBlank(at)) return false;
    if (IsBlank(before)) return true;
    if (!IsWide(before) && !IsWide(at)) return false;
    return kClosing.find(at) == std::wstring_view::npos && kOpening.find(before) == std::wstring_view::npos;
}

std::wstring_view TrimEnd(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The most units of `text` from its start that are at most `room` wide, at
// least one character (a line must move on), never half a surrogate pair.
std::size_t ForcedEnd(std::wstring_view text, int room, const TextWidth& width) {
    std::size_t lo = 1, hi = text.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (width(text.substr(0, mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo < text.size() && IsLowSurrogate(text[lo])) lo = lo > 1 ? lo - 1 : lo + 1;
    return lo;
}

void BreakParagraph(std::wstring_view text, int room, const TextWidth& width, std::wstring& out) {
    while (!text.empty()) {
        if (width(text) <= room) {
            out += text;
            return;
        }
        // The latest place to end the line where what comes before it fits.
        std::size_t end = 0;
        for (std::size_t k = 1; k < text.size(); ++k) {
            if (!MayBreakBefore(text, k)) continue;
            if (width(TrimEnd(text.substr(0, k))) > room) break;
            end = k;
        }
        if (end == 0) end = ForcedEnd(text, room, width);
        out += TrimEnd(text.substr(0, end));
        text.remove_prefix(end);
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        if (!text.empty()) out += L'\n';
    }
}

}  // namespace

std::wstring CutToWidth(std::wstring_view text, int room, const TextWidth& width) {
    if (width(text) <= room) return std::wstring(text);
    const std::wstring ellipsis(1, kEllipsis);
    if (width(ellipsis) > room) return {};
    // The longest beginning that fits with the ellipsis after it.
    std::size_t lo = 0, hi = text.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (width(std::wstring(text.substr(0, mid)) + ellipsis) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo > 0 && IsHighSurrogate(text[lo - 1])) --lo;
    return std::wstring(TrimEnd(text.substr(0, lo))) + ellipsis;
}

std::wstring BreakToWidth(std::wstring_view text, int room, const TextWidth& width) {
    std::wstring out;
    for (;;) {
        const std::size_t end = text.find(L'\n');
        BreakParagraph(text.substr(0, end), room, width, out);
        if (end == std::wstring_view::npos) return out;
        out += L'\n';
        text.remove_prefix(end + 1);
    }
}

}  // namespace core
