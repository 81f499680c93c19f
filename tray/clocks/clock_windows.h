// The clocks on the taskbars that have no clock the hook library can take
// over: the primary taskbar when its clock is not a TrayClockWClass window
// (Windows 11), and, when the user wants them, the taskbars of the other
// monitors. Each gets the library's child clock, made on the taskbar's own
// thread; only a taskbar whose thread the hook cannot reach gets a clock
// window of the tray program's (the fallback). Win events from the shell
// tell where to place them; no polling.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "clocks/hook_library.h"
#include "clocks/taskbar_clock.h"
#include "win/handles.h"

namespace clocks {

class CClockWindows {
public:
    CClockWindows() = default;
    ~CClockWindows();
    CClockWindows(const CClockWindows&) = delete;
    CClockWindows& operator=(const CClockWindows&) = delete;

    // Makes the set of clocks match the taskbars there are now: `primary`
    // for the primary taskbar, `secondaries` for every other one. New
    // taskbars are asked for a child clock through `hook`. True when a
    // fallback clock was added (it needs the records now; a child gets them
    // when it is announced).
    bool Sync(HWND owner, const HookLibrary& hook, bool primary, bool secondaries);
    // Every child clock destroyed (under a hook of its own), every fallback
    // window closed.
    void Clear();
    bool empty() const { return bars_.empty(); }

    // The library announced its child clock on `bar`; false when no request
    // of ours waits for it (the caller then leaves it alone).
    bool OnChildClock(HWND bar, HWND child);
    // A request that has had no answer in time: that taskbar gets a fallback
    // clock. True when one was added.
    bool FallBackUnanswered();
    // Requests still waiting for the library's answer.
    bool Pending() const;
    // True (once) when `clock` is a child that we destroyed ourselves.
    bool GaveBack(HWND clock);

    // Every clock window: the children and the fallbacks.
    std::vector<HWND> Windows() const;
    // The taskbar of our clock `clock`, or null when it is none of ours.
    HWND BarOf(HWND clock) const;
    bool primaryBar(HWND bar) const;

    // Every clock follows its taskbar again (a display change, a new look).
    void PlaceAll();
    // The children once more, a moment after the shell has drawn (their
    // background is the bar's pixels beside them), and once more a while
    // later, for a shell slow to draw after a move.
    void PlaceChildren();
    void PlaceChildrenSoon();
    // Every fallback clock back above its taskbar.
    void RaiseAll();

    // From the win event hooks.
    void OnWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD thread);

private:
    struct BarClock {
        HWND bar = nullptr;
        bool primary = false;
        HWND child = nullptr;  // the library's, once announced
        bool asked = false;    // a child requested, not yet announced
        std::unique_ptr<CTaskbarClock> fallback;
    };

    void WatchShell(DWORD shellProcess);
    void WatchForeground(HWND foreground);
    void CheckFullScreen();
    HMONITOR CoveredMonitor(HWND window) const;
    BarClock* EntryOf(HWND bar);
    bool IsOurs(HWND hwnd) const;
    bool HasFallback() const;
    bool AddFallback(BarClock& entry);
    void PlaceChild(const BarClock& entry);
    void PlaceBar(BarClock& entry);
    void DestroyChild(HWND child);
    void Remove(std::vector<BarClock>::iterator first);

    HWND owner_ = nullptr;
    const HookLibrary* hook_ = nullptr;
    bool primary_ = false;
    bool secondaries_ = false;
    std::vector<BarClock> bars_;
    std::vector<HWND> givenBack_;   // children we destroyed, until their notice comes
    bool placedAgainOnce_ = false;  // app::kPlaceChildrenTimer's first round is done
    DWORD shellProcess_ = 0;
    DWORD foregroundThread_ = 0;
    win::WinEventHook shellObjects_;     // create .. reorder of the shell's windows
    win::WinEventHook shellLocations_;   // their moves
    win::WinEventHook foreground_;       // whoever comes to the front (fallbacks only)
    win::WinEventHook foregroundMoves_;  // the front window's moves (a window going full screen)
};

}  // namespace clocks
