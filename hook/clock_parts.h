// The pieces of the taken-over clock, all running on the taskbar's thread in
// the shell process. Nothing here throws.
#pragma once

#include <windows.h>

#include "hook/clock_state.h"

namespace zentick {

// takeover.cpp: the hook procedure and what it starts and undoes; GDI+,
// which the child clocks share.
LRESULT CALLBACK HookProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept;
// How often the hook procedure has run in this process.
long HookCalls() noexcept;
// GDI+ while any clock draws; true when it runs.
bool HoldGdiplus() noexcept;
void ReleaseGdiplus() noexcept;
void TakeOver(HWND clock) noexcept;
void Restore(HWND clock) noexcept;
// Makes the taskbar lay itself out again, which asks the clock for its size;
// Relayout also has the notification area and the bands lay out and repaint.
void AskForLayout(HWND clock) noexcept;
void Relayout(HWND clock) noexcept;
// The clock's procedure before the takeover; null when not taken over.
WNDPROC ShellClockProcedure() noexcept;
// Whether the classic clock runs our procedure.
bool TakenOver() noexcept;

// clock_window.cpp: the clock's window procedure, and the messages every
// clock of ours handles alike.
LRESULT CALLBACK ClockWindowProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
LRESULT DispatchClock(ClockState& state, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// child_clock.cpp: the library's own clock window inside a taskbar without a
// classic clock. Made (or, when it is there already, announced again) on the
// taskbar's thread; it destroys itself on ClockMessage::kRestoreClock.
void MakeChildClock(HWND bar, HWND tray) noexcept;
int ChildClockCount() noexcept;
// The child clocks' window class goes, once no child clock is left.
void UnregisterChildClass() noexcept;
LRESULT CALLBACK ChildClockProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
// In the room the last CLOCKDATA_PLACE gave, across the bar, the face fitted
// to it, above the taskbar's other children.
void PlaceChild(ClockState& state, HWND clock) noexcept;
// The clock's size may have changed (a new font, new settings): the taskbar
// lays itself out again around the classic clock; a child places itself.
void Resize(ClockState& state, HWND clock) noexcept;
// A bar at least as long as it is thick (null: horizontal).
bool IsHorizontalBar(HWND bar) noexcept;

// clock_hover.cpp: the pointer on a clock window, told to the tray program
// as it comes and goes (ClockMessage::kClockHover); no timer.
void TrackHover(ClockState& state, HWND clock) noexcept;
void EndHover(ClockState& state, HWND clock) noexcept;
// The window text is the line the clock shows, for screen readers.
void ShowTextToReaders(ClockState& state, HWND clock) noexcept;

// clock_look.cpp: reads the DPI and the theme again and gives them to the
// face, which makes its font again when the DPI or the text size changed.
face::LookChange RefreshLook(ClockState& state, HWND clock) noexcept;
// Starts watching the user's Personalize key; ThemeKeyChanged says whether it
// changed since the last look (and watches on).
void WatchTheme(ClockState& state) noexcept;
bool ThemeKeyChanged(ClockState& state) noexcept;

// clock_records.cpp: WM_COPYDATA from the tray program.
void StoreRecord(ClockState& state, HWND clock, const COPYDATASTRUCT* data) noexcept;

// clock_paint.cpp
void PaintClock(ClockState& state, HWND clock, HDC paintDc) noexcept;
// The next paint copies the notification area's drawing again (the theme or
// the colours changed).
void ForgetBackground(ClockState& state) noexcept;

// clock_switching.cpp: timers 2 and 3, which run only while there is a
// weather face to switch to.
void StartFaceSwitch(ClockState& state, HWND clock) noexcept;
void ScrollStep(ClockState& state, HWND clock) noexcept;
void RestartSwitchTimer(ClockState& state, HWND clock) noexcept;
// Starts or stops the switch timer as the face has a weather face or not.
void SyncSwitchTimer(ClockState& state, HWND clock) noexcept;

// clock_size.cpp: the answer to WMU_CLOCKSIZE.
LRESULT ClockSize(ClockState& state, HWND clock) noexcept;

}  // namespace zentick
