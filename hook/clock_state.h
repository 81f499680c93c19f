// Everything the taken-over clock knows, in the shell process: the settings
// and weather from the tray program and the drawing state.
#pragma once

#include <windows.h>

#include <string>

#include "common/clock_face.h"

namespace zentick {

enum ClockTimer : UINT_PTR {
    kRepaintTimer = 1,  // 1 s
    kSwitchTimer = 2,   // the switch period
    kScrollTimer = 3,   // 100 ms while a face switch scrolls
};

struct ClockState {
    face::FaceState face;    // settings, weather and drawing state of the face
    UINT isOursMessage = 0;  // kClockIsOursMessage, registered at the takeover
};

// The clock's state, created at the takeover and destroyed at the restore;
// null outside them.
ClockState* State() noexcept;
ClockState* CreateState() noexcept;
void DestroyState() noexcept;

}  // namespace zentick
