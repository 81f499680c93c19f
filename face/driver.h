// The one clock driver every clock of ours runs its face with (the taken-over
// clock, the library's child clocks, the tray program's fallback windows):
// the repaint check as seldom as the format allows, the face switch and its
// scroll on the window's timers, running only while there is a weather face
// to switch to. The caller repaints.
#pragma once

#include <windows.h>

#include "face/clock_face.h"

namespace face {

enum DriverTimer : UINT_PTR {
    kRepaintTimer = 1,  // when the lines may next have changed (ArmRepaint)
    kSwitchTimer = 2,   // the switch period
    kScrollTimer = 3,   // kScrollStepMs while a face switch scrolls
};

struct Driver {
    bool switching = false;    // kSwitchTimer runs
    ULONGLONG repaintDue = 0;  // GetTickCount64() when kRepaintTimer comes; 0 unset
};

// kRepaintTimer, due just after the lines may next differ: the next second
// for a format that shows seconds, else the next minute. Set again at every
// check.
void ArmRepaint(const FaceState& face, Driver& driver, HWND window) noexcept;
// After a paint: the check comes sooner when what was drawn needs it (a
// format with seconds now, the clock set forward), else stays as it is, so
// the paints of a scroll never put it off.
void ArmRepaintSooner(const FaceState& face, Driver& driver, HWND window) noexcept;
// Starts or stops the switch timer as the face has a weather face or not; a
// scroll cut short ends where it would have (`width` x `height`: the window).
void SyncSwitching(FaceState& face, Driver& driver, HWND window, int width, int height) noexcept;
// New settings: the switch starts over.
void RestartSwitching(FaceState& face, Driver& driver, HWND window, int width, int height) noexcept;
// kSwitchTimer: a switch begins, or switching stops when there is nothing
// to switch to any more.
void OnSwitchTimer(FaceState& face, Driver& driver, HWND window, int width, int height) noexcept;
// kScrollTimer: one step; the scroll timer stops at the end.
void OnScrollTimer(FaceState& face, HWND window, int width, int height) noexcept;

}  // namespace face
