// The clock's answer to the taskbar's size query: wide enough for the
// longest line it may draw, the weather face included.
#include <algorithm>

#include "hook/clock_parts.h"

namespace zentick {
namespace {

// Stand for the built-in face while no format has arrived.
constexpr const wchar_t* kSampleTop = L"2011-12-12 18:18";
constexpr const wchar_t* kSampleBottom = L"十一月十五 周四";
constexpr int kMinimumLineHeight = 4;
constexpr int kWidthPadding = 3;

}  // namespace

LRESULT ClockSize(const ClockState& state, HWND clock) noexcept {
    try {
        const ClockLines lines = RenderLines(state);  // "zz" stays: it widens the clock
        if (!(GetWindowLongPtrW(clock, GWL_STYLE) & WS_VISIBLE)) return 0;
        win::WindowDc dc(clock);
        if (!dc) return 0;
        win::SelectGuard select(dc.get(), state.font.get());
        int width = 0, h = 0;
        if (lines.line1.empty()) {
            const SIZE top = TextSize(dc.get(), kSampleTop);
            width = std::max<int>(top.cx, TextSize(dc.get(), kSampleBottom).cx);
            h = top.cy;
        } else {
            const SIZE first = TextSize(dc.get(), lines.line1);
            width = std::max({static_cast<int>(first.cx), static_cast<int>(TextSize(dc.get(), lines.line2).cx),
                              static_cast<int>(TextSize(dc.get(), state.weather).cx) + kWeatherIndent,
                              static_cast<int>(TextSize(dc.get(), state.temperature).cx) + kWeatherIndent});
            h = first.cy;
        }
        h = std::max(h, kMinimumLineHeight);

        const HWND notifyArea = GetParent(clock);
        const HWND taskbarWindow = notifyArea ? GetParent(notifyArea) : nullptr;
        RECT bar{}, notify{};
        GetClientRect(taskbarWindow, &bar);
        GetWindowRect(notifyArea, &notify);
        int height = 0;
        if (bar.right - bar.left > bar.bottom - bar.top) {
            height = notify.bottom - notify.top;
        } else {
            width = notify.right - notify.left;
            height = 2 * h;
        }
        width = std::clamp(width, 0, 0xFFFF - kWidthPadding);
        height = std::clamp(height, 0, 0xFFFF);
        return static_cast<LRESULT>(height) * 65536 + width + kWidthPadding;
    } catch (...) {
        return 0;
    }
}

}  // namespace zentick
