// Face switching on the clock's timers: kSwitchTimer starts a switch,
// kScrollTimer scrolls it until the face says it is done.
#include "hook/clock_parts.h"

namespace zentick {

namespace {

void StopSwitching(ClockState& state, HWND clock) noexcept {
    KillTimer(clock, kSwitchTimer);
    KillTimer(clock, kScrollTimer);
    state.switching = false;
    RECT client{};
    GetClientRect(clock, &client);
    face::EndScroll(state.face, client.right - client.left, client.bottom - client.top);
}

}  // namespace

void RestartSwitchTimer(ClockState& state, HWND clock) noexcept {
    StopSwitching(state, clock);
    SyncSwitchTimer(state, clock);
}

void SyncSwitchTimer(ClockState& state, HWND clock) noexcept {
    const bool wanted = face::Switches(state.face);
    if (wanted == state.switching) return;
    if (!wanted) {
        StopSwitching(state, clock);
        return;
    }
    state.switching = true;
    SetTimer(clock, kSwitchTimer, face::NextSwitchMs(state.face), nullptr);
}

void StartFaceSwitch(ClockState& state, HWND clock) noexcept {
    if (!face::Switches(state.face)) {
        StopSwitching(state, clock);
        return;
    }
    // After the first switch the timer keeps the period.
    if (state.face.firstSwitch) SetTimer(clock, kSwitchTimer, face::SwitchPeriodMs(state.face), nullptr);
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
