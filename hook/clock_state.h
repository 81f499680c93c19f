// Everything the taken-over clock knows, in the shell process: the settings
// and weather from the tray program and the drawing state.
#pragma once

#include <windows.h>

#include <string>

#include "common/clock_face.h"
#include "common/win_handles.h"

namespace zentick {

enum ClockTimer : UINT_PTR {
    kRepaintTimer = 1,  // 1 s
    kSwitchTimer = 2,   // the switch period
    kScrollTimer = 3,   // 100 ms while a face switch scrolls
};

struct ClockState {
    face::FaceState face;    // settings, weather and drawing state of the face
    UINT isOursMessage = 0;  // kClockIsOursMessage, registered at the takeover
    // Signalled when the user's Personalize key changes (light or dark), and
    // looked at on the repaint tick: a shell that passes no WM_SETTINGCHANGE
    // to its clock still gets the new colour within a second.
    win::Key themeKey;
    win::Handle themeChanged;
};

// The clock's state, created at the takeover and destroyed at the restore;
// null outside them.
ClockState* State() noexcept;
ClockState* CreateState() noexcept;
void DestroyState() noexcept;

}  // namespace zentick
