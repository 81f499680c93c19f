// The one clock driver every clock of ours runs its face with (the taken-over
// clock, the library's child clocks, the tray program's fallback windows):
// the face switch and its scroll on the window's timers, running only while
// there is a weather face to switch to. The caller repaints.
#pragma once

#include <windows.h>

#include "common/clock_face.h"

namespace face {

enum DriverTimer : UINT_PTR {
    kRepaintTimer = 1,  // kRepaintMs: the lines may have changed
    kSwitchTimer = 2,   // the switch period
    kScrollTimer = 3,   // kScrollStepMs while a face switch scrolls
};

struct Driver {
    bool switching = false;  // kSwitchTimer runs
};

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
