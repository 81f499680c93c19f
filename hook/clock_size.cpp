// The clock's answer to the taskbar's size query: the face's width on a
// horizontal taskbar, the notification area's on a vertical one.
#include <algorithm>

#include "hook/clock_parts.h"

namespace zentick {

LRESULT ClockSize(ClockState& state, HWND clock) noexcept {
    if (!(GetWindowLongPtrW(clock, GWL_STYLE) & WS_VISIBLE)) return 0;
    const HWND notifyArea = GetParent(clock);
    const HWND taskbarWindow = notifyArea ? GetParent(notifyArea) : nullptr;
    RECT bar{}, notify{};
    GetClientRect(taskbarWindow, &bar);
    GetWindowRect(notifyArea, &notify);
    const bool horizontal = bar.right - bar.left > bar.bottom - bar.top;
    // On a thin bar the face is fitted to its height first: one row is wider.
    if (horizontal) face::FitHeight(state.face, notify.bottom - notify.top);
    face::Extent extent;
    {
        win::WindowDc dc(clock);
        if (!dc || !face::Measure(state.face, dc.get(), extent)) return 0;
    }
    int width = extent.width;
    int height = 0;
    if (horizontal) {
        height = notify.bottom - notify.top;
    } else {
        width = notify.right - notify.left;
        height = 2 * extent.lineHeight;
    }
    width = std::clamp(width, 0, 0xFFFF - face::kWidthPadding);
    height = std::clamp(height, 0, 0xFFFF);
    return static_cast<LRESULT>(height) * 65536 + width + face::kWidthPadding;
}

}  // namespace zentick
