// Where a clock of ours goes on a taskbar that has no clock we can take
// over: inside the shell's own clock (its slot), or, on a bar without one,
// in free space at the bar's far end beside the notification area; never
// over anything else of the shell's, always across the bar's whole thickness.
// Read from the bar as it is now, at every placing.
#pragma once

#include <windows.h>

namespace clocks {

// Windows 11's show-desktop strip at the taskbar's far end, at 96 dpi.
constexpr int kShowDesktopStrip = 12;

// How the room was found.
enum class ClockSource {
    kWindow,      // the shell's clock window ("ClockButton" or TrayClockWClass)
    kAutomation,  // the shell's clock element in UI Automation
    kEstimate,    // where a bar that draws its clock itself (Windows 11) has it
    kFreeSpace,   // no clock on the bar: the free space beside the notification area
};

// The room a clock of ours may take on a bar: a screen rectangle across the
// bar's whole thickness. In a slot ours covers all of it (it hides the
// shell's clock); in free space ours is as long as its face needs, up to
// the room, flush with the room's far end (the notification area's side).
struct ClockRoom {
    RECT rect{};  // empty: no room on the bar
    bool slot = false;
    ClockSource source = ClockSource::kFreeSpace;
};

// The room on `bar` now. `ours` is where a clock of ours stands on it (empty:
// none yet): its pixels say nothing of the bar's.
ClockRoom FindClockRoom(HWND bar, const RECT& ours = {});

// The screen rectangle of the shell's own clock on `bar`: its clock window
// ("ClockButton" or TrayClockWClass) when it has one, else its element in UI
// Automation where the system gives that element's rectangle, else, on a bar
// that draws its clock itself (a composition bridge), an estimate: the far
// end of the notification area (or of the bar), short of the show-desktop
// strip, as wide as the system's own time and date texts need. Empty when the
// bar has no size or shows no clock of the shell's.
RECT ShellClockRect(HWND bar, ClockSource* source = nullptr);

// Ours in `room` on a bar at `barRect`, for a face `faceLength` long along the
// bar: all of a slot, else as long as the face, up to the room, flush with
// its far end; never outside the bar. Empty for an empty room.
RECT OurClockRect(const RECT& barRect, const ClockRoom& room, int faceLength);

// The work area's monitor of a window, as a rectangle.
RECT MonitorRectOf(HWND hwnd);
bool IsHorizontalBar(const RECT& barRect);

}  // namespace clocks
