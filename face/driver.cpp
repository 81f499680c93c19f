#include "face/driver.h"

namespace face {
namespace {

void StopSwitching(FaceState& face, Driver& driver, HWND window, int width, int height) noexcept {
    KillTimer(window, kSwitchTimer);
    KillTimer(window, kScrollTimer);
    driver.switching = false;
    EndScroll(face, width, height);
}

UINT MsUntilNextChange(const FaceState& face) noexcept {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return static_cast<UINT>(core::MsUntilNextChange(core::ShowsSeconds(face.format), now.wSecond, now.wMilliseconds));
}

// The tick count moves in steps of up to 16 ms: nearer than that is the same time.
constexpr ULONGLONG kSameMomentMs = 20;

}  // namespace

void ArmRepaint(const FaceState& face, Driver& driver, HWND window) noexcept {
    const UINT ms = MsUntilNextChange(face);
    if (SetTimer(window, kRepaintTimer, ms, nullptr)) driver.repaintDue = GetTickCount64() + ms;
}

void ArmRepaintSooner(const FaceState& face, Driver& driver, HWND window) noexcept {
    const ULONGLONG due = GetTickCount64() + MsUntilNextChange(face);
    if (driver.repaintDue == 0 || due + kSameMomentMs < driver.repaintDue) ArmRepaint(face, driver, window);
}

void SyncSwitching(FaceState& face, Driver& driver, HWND window, int width, int height) noexcept {
    const bool wanted = Switches(face);
    if (wanted == driver.switching) return;
    if (!wanted) {
        StopSwitching(face, driver, window, width, height);
        return;
    }
    driver.switching = true;
    SetTimer(window, kSwitchTimer, NextSwitchMs(face), nullptr);
}

void RestartSwitching(FaceState& face, Driver& driver, HWND window, int width, int height) noexcept {
    StopSwitching(face, driver, window, width, height);
    SyncSwitching(face, driver, window, width, height);
}

void OnSwitchTimer(FaceState& face, Driver& driver, HWND window, int width, int height) noexcept {
    if (!Switches(face)) {
        StopSwitching(face, driver, window, width, height);
        return;
    }
    // After the first switch the timer keeps the period.
    if (face.firstSwitch) SetTimer(window, kSwitchTimer, SwitchPeriodMs(face), nullptr);
    BeginSwitch(face);
    SetTimer(window, kScrollTimer, kScrollStepMs, nullptr);
}

void OnScrollTimer(FaceState& face, HWND window, int width, int height) noexcept {
    if (ScrollStep(face, width, height)) KillTimer(window, kScrollTimer);
}

}  // namespace face
