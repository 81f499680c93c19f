// Face switching on the clock's timers, by the shared driver; a scroll step
// repaints the clock.
#include "face/driver.h"
#include "hook/clock_parts.h"

namespace zentick {
namespace {

SIZE ClientSize(HWND clock) noexcept {
    RECT client{};
    GetClientRect(clock, &client);
    return {client.right - client.left, client.bottom - client.top};
}

}  // namespace

void RestartSwitchTimer(ClockState& state, HWND clock) noexcept {
    const SIZE size = ClientSize(clock);
    face::RestartSwitching(state.face, state.driver, clock, size.cx, size.cy);
}

void SyncSwitchTimer(ClockState& state, HWND clock) noexcept {
    const SIZE size = ClientSize(clock);
    face::SyncSwitching(state.face, state.driver, clock, size.cx, size.cy);
}

void StartFaceSwitch(ClockState& state, HWND clock) noexcept {
    const SIZE size = ClientSize(clock);
    face::OnSwitchTimer(state.face, state.driver, clock, size.cx, size.cy);
}

void ScrollStep(ClockState& state, HWND clock) noexcept {
    const SIZE size = ClientSize(clock);
    InvalidateRect(clock, nullptr, FALSE);
    face::OnScrollTimer(state.face, clock, size.cx, size.cy);
}

}  // namespace zentick
