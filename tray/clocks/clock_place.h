// Where a clock window of ours goes on a taskbar that has no clock we can
// take over: over the shell's own clock, as wide as our face needs, across
// the taskbar's whole thickness.
#pragma once

#include <windows.h>

namespace clocks {

// Windows 11's show-desktop strip at the taskbar's far end, at 96 dpi.
constexpr int kShowDesktopStrip = 12;

// How the shell's clock rectangle was found.
enum class ClockSource { kWindow, kAutomation, kEstimate };

// The screen rectangle of the shell's own clock on `bar`: its clock window
// ("ClockButton" or TrayClockWClass) when it has one, else its element in UI
// Automation where the system gives that element's rectangle, else an estimate: the
// far end of the notification area (or of the bar), short of the
// show-desktop strip, as wide as the system's own time and date texts need.
// Empty when the bar has no size.
RECT ShellClockRect(HWND bar, ClockSource* source = nullptr);

// Ours, given the shell clock's rectangle and the width (horizontal bar) or
// height (vertical bar) our face needs: flush with the shell clock's far
// end, never smaller than it, across the whole bar.
RECT OurClockRect(const RECT& barRect, const RECT& shellClock, int faceLength);

// The work area's monitor of a window, as a rectangle.
RECT MonitorRectOf(HWND hwnd);
bool IsHorizontalBar(const RECT& barRect);

}  // namespace clocks
