// The clock windows of the tray program, one per taskbar that has no clock
// the hook library can take over: the primary taskbar when its clock is not
// a TrayClockWClass window (Windows 11), and, when the user wants them, the
// taskbars of the other monitors. Win events from the shell keep them in
// place and above their taskbars; no polling.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "common/win_handles.h"
#include "shell/taskbar_clock.h"

namespace shell {

class CClockWindows {
public:
    CClockWindows() = default;
    ~CClockWindows();
    CClockWindows(const CClockWindows&) = delete;
    CClockWindows& operator=(const CClockWindows&) = delete;

    // Makes the set of clocks match the taskbars there are now: `primary`
    // for the primary taskbar, `secondaries` for every other one. True when
    // a clock was added (it still needs the records).
    bool Sync(HWND owner, bool primary, bool secondaries);
    void Clear();
    bool empty() const { return clocks_.empty(); }

    // The clock of ours under `at`, or null.
    const CTaskbarClock* ClockAt(POINT at) const;
    // Every clock follows its taskbar again (a display change, a new look).
    void PlaceAll();
    // Every clock back above its taskbar.
    void RaiseAll();
    // Drops the clocks whose taskbar window no longer exists.
    void DropDeadBars();

    // From the win event hooks.
    void OnWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD thread);

private:
    void WatchShell(DWORD shellProcess);
    void WatchForeground(HWND foreground);
    void CheckFullScreen();
    HMONITOR CoveredMonitor(HWND window) const;
    CTaskbarClock* ClockOf(HWND bar);
    bool IsOurs(HWND hwnd) const;

    HWND owner_ = nullptr;
    bool primary_ = false;
    bool secondaries_ = false;
    std::vector<std::unique_ptr<CTaskbarClock>> clocks_;
    DWORD shellProcess_ = 0;
    DWORD foregroundThread_ = 0;
    win::WinEventHook shellObjects_;     // create .. reorder of the shell's windows
    win::WinEventHook shellLocations_;   // their moves
    win::WinEventHook foreground_;       // whoever comes to the front
    win::WinEventHook foregroundMoves_;  // the front window's moves (a window going full screen)
};

}  // namespace shell
