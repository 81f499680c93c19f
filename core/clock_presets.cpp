/*
 * Previews a format as a single row by rendering its two lines separately, tidying their blanks
 * and joining what is left.
 */
#include "core/clock_presets.h"

#include "core/clock_format.h"

namespace core {
namespace {

// One blank for every run of them, none at the ends.
std::wstring OneBlankEach(std::wstring_view text) {
    std::wstring out;
    for (const wchar_t c : text) {
        const bool blank = c == L' ' || c == L'\u3000';
        // The ideographic space counts as a blank too, and each run becomes one ASCII space.
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != L' ')
            out += L' ';
    }
    if (!out.empty() && out.back() == L' ') out.pop_back();
    return out;
}

}  // namespace

std::wstring FormatShownText(std::wstring_view format, const TimeSource& clock) {
    const ClockFormat parsed = ParseClockFormat(format);
    std::wstring text = OneBlankEach(RenderClockLine(parsed.line1, parsed.tokens1, clock));
    const std::wstring second = OneBlankEach(RenderClockLine(parsed.line2, parsed.tokens2, clock));
    // The separator appears only between two non-empty lines.
    if (!second.empty()) text += (text.empty() ? L"" : L" / ") + second;
    return text;
}

}  // namespace core
