// Every clock the tray program draws through: the shell's clock taken over
// by the library, the library's child clocks and the program's own fallback
// windows. The one owner of their handles; records and refreshes go to all
// of them from here.
#pragma once

#include <windows.h>

#include <vector>

#include "clocks/clock_windows.h"

namespace shell {

// One WM_COPYDATA record to `clock`, the send bounded in time (the shell's
// clocks copy it before they return).
void SendRecordTo(HWND clock, HWND from, ULONG_PTR code, const void* record, DWORD bytes);

class ClockTargets {
public:
    HWND taken() const { return taken_; }
    void SetTaken(HWND clock);
    clocks::CClockWindows& windows() { return windows_; }
    const clocks::CClockWindows& windows() const { return windows_; }
    bool empty() const { return !taken_ && windows_.empty(); }

    // A WM_COPYDATA record to every clock, each send bounded in time (the
    // shell's clocks copy it before they return).
    void Send(HWND from, ULONG_PTR code, const void* record, DWORD bytes) const;
    // A new theme, colours or settings (broadcasts that reach only top-level
    // windows, and the hook no longer passes them on): every clock takes its
    // look again.
    void Refresh() const;

private:
    std::vector<HWND> All() const;

    HWND taken_ = nullptr;
    clocks::CClockWindows windows_;
};

}  // namespace shell
