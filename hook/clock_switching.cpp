// Face switching on the clock's timers: kSwitchTimer starts a switch,
// kScrollTimer scrolls it until the face says it is done.
#include "hook/clock_parts.h"

namespace zentick {

void RestartSwitchTimer(ClockState& state, HWND clock) noexcept {
    KillTimer(clock, kSwitchTimer);
    SetTimer(clock, kSwitchTimer, face::SwitchPeriodMs(state.face), nullptr);
}

void StartFaceSwitch(ClockState& state, HWND clock) noexcept {
    face::BeginSwitch(state.face);
    SetTimer(clock, kScrollTimer, face::kScrollStepMs, nullptr);
}

void ScrollStep(ClockState& state, HWND clock) noexcept {
    RECT client{};
    GetClientRect(clock, &client);
    InvalidateRect(clock, nullptr, FALSE);
    if (face::ScrollStep(state.face, client.right - client.left, client.bottom - client.top))
        KillTimer(clock, kScrollTimer);
}

}  // namespace zentick
