/*
 * Turns the parsed format and the stored weather into strings, and measures and draws them for the
 * sizing and painting code.
 */
#include "face/lines.h"

#include "core/weather_row.h"

namespace face {

Lines RenderLines(const FaceState& state) {
    return {core::RenderClockLine(state.format.line1, state.format.tokens1),
            core::RenderClockLine(state.format.line2, state.format.tokens2)};
}

// "zz" widens the clock without being drawn.
void RemoveZz(std::wstring& text) {
    // The search resumes at the cut, so "zzzz" vanishes whole while "zzz" leaves one "z".
    std::size_t pos = 0;
    while ((pos = text.find(L"zz", pos)) != std::wstring::npos) text.erase(pos, 2);
}

SIZE TextSize(HDC dc, const std::wstring& text) noexcept {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

std::wstring OneRow(const Lines& lines) {
    // Measure and DrawOneRow both use this string, so the two spaces count in the width.
    return lines.line2.empty() ? lines.line1 : lines.line1 + L"  " + lines.line2;
}

std::wstring WeatherRow(const FaceState& state) { return core::WeatherRow(state.weather, state.temperature); }

void DrawLine(HDC dc, int x, int y, const std::wstring& text) noexcept {
    if (!text.empty()) TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace face
