// Face switching: kSwitchTimer starts a switch, kScrollTimer scrolls it 4 px a tick
// until the trailing face sits exactly in the window.
#include "hook/clock_parts.h"

namespace zentick {

void RestartSwitchTimer(ClockState& state, HWND clock) noexcept {
    KillTimer(clock, kSwitchTimer);
    const int period = state.switchPeriodMs < kShortestSwitchMs ? kShortestSwitchMs : state.switchPeriodMs;
    SetTimer(clock, kSwitchTimer, static_cast<UINT>(period), nullptr);
}

void StartFaceSwitch(ClockState& state, HWND clock) noexcept {
    if (state.firstSwitch) {
        state.firstSwitch = false;
        state.phase = true;
    } else {
        state.phase = !state.phase;
    }
    state.verticalOffset = 0;
    state.horizontalOffset = 0;
    SetTimer(clock, kScrollTimer, kScrollStepMs, nullptr);
}

void ScrollStep(ClockState& state, HWND clock) noexcept {
    state.verticalOffset -= kScrollStepPx;
    state.horizontalOffset -= kScrollStepPx;
    InvalidateRect(clock, nullptr, FALSE);
    RECT client{};
    GetClientRect(clock, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (state.direction == 1) {
        if (state.verticalOffset < -height) {
            KillTimer(clock, kScrollTimer);
            state.verticalOffset = -height;
        }
    } else if (state.horizontalOffset < -width) {
        KillTimer(clock, kScrollTimer);
        state.horizontalOffset = -width;
    }
}

}  // namespace zentick
