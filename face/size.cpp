// How wide the face must be: the longest line it may draw, the weather face
// included.
#include <algorithm>

#include "face/lines.h"

namespace face {
namespace {

// Stand for the built-in face while no format has arrived.
constexpr const wchar_t* kSampleTop = L"2011-12-12 18:18";
constexpr const wchar_t* kSampleBottom = L"十一月十五 周四";
constexpr int kMinimumLineHeight = 4;

}  // namespace

bool Measure(const FaceState& state, HDC dc, Extent& extent) noexcept {
    try {
        Lines lines = RenderLines(state);  // "zz" stays: it widens the clock
        if (state.firstLineOnly) lines.line2.clear();
        if (!dc) return false;
        win::SelectGuard select(dc, DrawingFont(state));
        int width = 0, h = 0;
        if (lines.line1.empty()) {
            const SIZE top = TextSize(dc, kSampleTop);
            width = state.oneRow ? TextSize(dc, OneRow({kSampleTop, kSampleBottom})).cx
                                 : std::max<int>(top.cx, TextSize(dc, kSampleBottom).cx);
            h = top.cy;
        } else if (state.oneRow) {
            const int indent = WeatherIndent(state, IconSide(state, state.fitHeight));
            width = std::max<int>(TextSize(dc, OneRow(lines)).cx, TextSize(dc, WeatherRow(state)).cx + indent);
            h = TextSize(dc, lines.line1).cy;
        } else {
            const SIZE first = TextSize(dc, lines.line1);
            const int indent = WeatherIndent(state, IconSide(state, state.fitHeight));
            width = std::max({static_cast<int>(first.cx), static_cast<int>(TextSize(dc, lines.line2).cx),
                              static_cast<int>(TextSize(dc, state.weather).cx) + indent,
                              static_cast<int>(TextSize(dc, state.temperature).cx) + indent});
            h = first.cy;
        }
        extent.width = width;
        extent.lineHeight = std::max(h, kMinimumLineHeight);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace face
