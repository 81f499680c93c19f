#include "shell/clock_windows.h"

#include <algorithm>
#include <string>

#include "app/app_globals.h"
#include "app/tray_messages.h"
#include "common/taskbar_windows.h"
#include "shell/clock_place.h"

namespace shell {
namespace {

CClockWindows* g_watcher = nullptr;  // the one whose hooks run; UI thread only

void CALLBACK WinEventProc(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD thread, DWORD) {
    if (g_watcher && hwnd && idObject == OBJID_WINDOW && idChild == CHILDID_SELF) {
        try {
            g_watcher->OnWinEvent(event, hwnd, idObject, idChild, thread);
        } catch (...) {
        }
    }
}

HWINEVENTHOOK Hook(DWORD first, DWORD last, DWORD process, DWORD thread, DWORD flags = 0) {
    return SetWinEventHook(first, last, nullptr, &WinEventProc, process, thread, WINEVENT_OUTOFCONTEXT | flags);
}

bool HasClass(HWND hwnd, const wchar_t* cls) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return std::wstring(name) == cls;
}

BOOL CALLBACK CollectSecondary(HWND hwnd, LPARAM list) {
    if (HasClass(hwnd, kSecondaryTaskbarClass) && IsWindowVisible(hwnd))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

bool IsTaskbar(HWND hwnd) { return HasClass(hwnd, taskbar::kTaskbarClass) || HasClass(hwnd, kSecondaryTaskbarClass); }

}  // namespace

CClockWindows::~CClockWindows() { Clear(); }

void CClockWindows::Clear() {
    if (g_watcher == this) g_watcher = nullptr;
    shellObjects_.reset();
    shellLocations_.reset();
    foreground_.reset();
    foregroundMoves_.reset();
    shellProcess_ = 0;
    foregroundThread_ = 0;
    clocks_.clear();
    app::App().ownClocks.clear();
}

bool CClockWindows::Sync(HWND owner, bool primary, bool secondaries) {
    owner_ = owner;
    primary_ = primary;
    secondaries_ = secondaries;
    std::vector<HWND> bars;
    const HWND main = taskbar::FindTaskbar();
    if (primary && main && IsWindowVisible(main)) bars.push_back(main);
    if (secondaries) EnumWindows(&CollectSecondary, reinterpret_cast<LPARAM>(&bars));

    // Clocks whose taskbar went, then the new taskbars' clocks.
    clocks_.erase(std::remove_if(clocks_.begin(), clocks_.end(),
                                 [&](const std::unique_ptr<CTaskbarClock>& c) {
                                     return std::find(bars.begin(), bars.end(), c->bar()) == bars.end();
                                 }),
                  clocks_.end());
    bool added = false;
    for (const HWND bar : bars) {
        if (ClockOf(bar)) continue;
        auto clock = std::make_unique<CTaskbarClock>(bar, bar == main);
        if (!clock->CreateClock(owner)) continue;
        clocks_.push_back(std::move(clock));
        added = true;
    }
    app::App().ownClocks.clear();
    for (const auto& c : clocks_) app::App().ownClocks.push_back(c->hwnd());

    if (clocks_.empty()) {
        Clear();
        return false;
    }
    DWORD shell = 0;
    GetWindowThreadProcessId(clocks_.front()->bar(), &shell);
    if (shell != shellProcess_ || !shellObjects_) WatchShell(shell);
    PlaceAll();
    CheckFullScreen();
    // A taskbar that went may have passed the activation to another, which
    // then comes to the front.
    RaiseAll();
    return added;
}

// Filtered to the shell's process, without WINEVENT_SKIPOWNPROCESS: the
// filter already leaves ours out (and Wine delivers nothing with both).
void CClockWindows::WatchShell(DWORD shellProcess) {
    g_watcher = this;
    shellProcess_ = shellProcess;
    shellObjects_.reset(Hook(EVENT_OBJECT_CREATE, EVENT_OBJECT_REORDER, shellProcess, 0));
    shellLocations_.reset(Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, shellProcess, 0));
    if (!foreground_) foreground_.reset(Hook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, 0, 0));
    WatchForeground(GetForegroundWindow());
}

// A window that goes full screen without coming to the front again (a video
// player's full-screen key) only moves: watch the front window's thread.
void CClockWindows::WatchForeground(HWND foreground) {
    DWORD process = 0;
    const DWORD thread = foreground ? GetWindowThreadProcessId(foreground, &process) : 0;
    if (thread == foregroundThread_) return;
    foregroundThread_ = thread;
    foregroundMoves_.reset();
    if (thread && process != shellProcess_ && process != GetCurrentProcessId())
        foregroundMoves_.reset(Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, process, thread));
}

CTaskbarClock* CClockWindows::ClockOf(HWND bar) {
    for (const auto& c : clocks_)
        if (c->bar() == bar) return c.get();
    return nullptr;
}

bool CClockWindows::IsOurs(HWND hwnd) const {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    return process == GetCurrentProcessId();
}

const CTaskbarClock* CClockWindows::ClockAt(POINT at) const {
    for (const auto& c : clocks_)
        if (c->shown() && PtInRect(&c->rect(), at)) return c.get();
    return nullptr;
}

void CClockWindows::DropDeadBars() {
    for (const auto& c : clocks_)
        if (!IsWindow(c->bar())) {
            PostMessageW(owner_, app::kMsgSyncClocks, 0, 0);
            return;
        }
}

void CClockWindows::RaiseAll() {
    for (const auto& c : clocks_) c->Raise();
}

void CClockWindows::PlaceAll() {
    for (const auto& c : clocks_) c->Place();
}

void CClockWindows::OnWinEvent(DWORD event, HWND hwnd, LONG, LONG, DWORD) {
    switch (event) {
        case EVENT_SYSTEM_FOREGROUND:
            if (IsOurs(hwnd)) return;
            WatchForeground(hwnd);
            CheckFullScreen();
            RaiseAll();
            return;
        case EVENT_OBJECT_REORDER: RaiseAll(); return;
        case EVENT_OBJECT_LOCATIONCHANGE:
            if (CTaskbarClock* clock = ClockOf(hwnd)) {
                clock->Place();
                clock->Raise();
            } else if (GetAncestor(hwnd, GA_ROOT) == hwnd) {
                CheckFullScreen();
            }
            return;
        case EVENT_OBJECT_CREATE:
        case EVENT_OBJECT_DESTROY:
        case EVENT_OBJECT_SHOW:
        case EVENT_OBJECT_HIDE:
            // A taskbar came or went: sort the clocks out once the events
            // have settled (a destroyed window's class can no longer be read).
            if (ClockOf(hwnd) || IsTaskbar(hwnd))
                PostMessageW(owner_, app::kMsgSyncClocks, 0, 0);
            else if (event != EVENT_OBJECT_CREATE)
                CheckFullScreen();
            return;
        default: return;
    }
}

// The monitor `window` covers whole (a game, a video), or null.
HMONITOR CClockWindows::CoveredMonitor(HWND window) const {
    RECT r{};
    if (!window || window == GetDesktopWindow() || window == GetShellWindow() || IsTaskbar(window) || IsOurs(window) ||
        !IsWindowVisible(window) || !GetWindowRect(window, &r))
        return nullptr;
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
    MONITORINFO info{sizeof(info)};
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return nullptr;
    const RECT& m = info.rcMonitor;
    return r.left <= m.left && r.top <= m.top && r.right >= m.right && r.bottom >= m.bottom ? monitor : nullptr;
}

// A full-screen window hides our clocks on its monitor until it goes or
// stops covering it: the front window, or the window on top in the middle
// of the clock's monitor (one that covers a monitor without the focus).
void CClockWindows::CheckFullScreen() {
    const HMONITOR front = CoveredMonitor(GetForegroundWindow());
    for (const auto& c : clocks_) {
        const HMONITOR mine = MonitorFromWindow(c->bar(), MONITOR_DEFAULTTONEAREST);
        MONITORINFO info{sizeof(info)};
        bool covered = front && front == mine;
        if (!covered && GetMonitorInfoW(mine, &info)) {
            const POINT middle{(info.rcMonitor.left + info.rcMonitor.right) / 2,
                               (info.rcMonitor.top + info.rcMonitor.bottom) / 2};
            const HWND top = WindowFromPoint(middle);
            covered = top && CoveredMonitor(GetAncestor(top, GA_ROOT)) == mine;
        }
        c->SetSuppressed(covered);
    }
}

}  // namespace shell
