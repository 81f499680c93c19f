#include "clocks/clock_windows.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/main_timers.h"
#include "app/tray_messages.h"
#include "clocks/clock_place.h"
#include "protocol/clock_messages.h"
#include "protocol/clock_protocol.h"
#include "win/dpi.h"
#include "win/taskbar_windows.h"
#include "win/trace.h"

namespace clocks {
namespace {

CClockWindows* g_watcher = nullptr;  // the one whose hooks run; UI thread only

// A send into the shell must not hold the tray program if the shell hangs.
constexpr UINT kClockSendTimeoutMs = 2000;
// The shell has drawn itself by then, and laid out what a move moves after it.
constexpr UINT kPlaceAgainMs = 300;
// And by then on a loaded machine: a bar drawn late was sampled half drawn.
constexpr UINT kPlaceLastMs = 1500;

// A taskbar in a trace line.
unsigned long BarCode(HWND bar) { return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(bar)); }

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
    if (HasClass(hwnd, taskbar::kSecondaryTaskbarClass) && IsWindowVisible(hwnd))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

bool IsTaskbar(HWND hwnd) {
    return HasClass(hwnd, taskbar::kTaskbarClass) || HasClass(hwnd, taskbar::kSecondaryTaskbarClass);
}

}  // namespace

CClockWindows::~CClockWindows() { Clear(); }

// Asked without a hook: the library holds itself while the clock lives, and
// leaves the shell once its last clock is gone. The notice it posts is ours.
void CClockWindows::DestroyChild(HWND child) {
    if (!child || !IsWindow(child)) return;
    givenBack_.push_back(child);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(child, MessageId(ClockMessage::kRestoreClock), 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                        kClockSendTimeoutMs, &ignored);
}

// The hook goes first when no request waits for it: the last clock's going
// then leaves nothing of ours on the shell's thread.
void CClockWindows::Remove(std::vector<BarClock>::iterator first) {
    const bool destroying = std::any_of(first, bars_.end(), [](const BarClock& c) { return c.child != nullptr; });
    if (!destroying) {
        bars_.erase(first, bars_.end());
        return;
    }
    if (hook_ && !std::any_of(bars_.begin(), first, [](const BarClock& c) { return c.asked; })) hook_->Release();
    for (auto it = first; it != bars_.end(); ++it)
        if (it->child) DestroyChild(it->child);
    bars_.erase(first, bars_.end());
}

void CClockWindows::Clear() {
    if (g_watcher == this) g_watcher = nullptr;
    shellObjects_.reset();
    shellLocations_.reset();
    foreground_.reset();
    foregroundMoves_.reset();
    shellProcess_ = 0;
    foregroundThread_ = 0;
    Remove(bars_.begin());
}

bool CClockWindows::AddFallback(BarClock& entry) {
    auto clock = std::make_unique<CTaskbarClock>(entry.bar);
    if (!clock->CreateClock(owner_)) return false;
    entry.fallback = std::move(clock);
    trace::Note(L"clock windows", L"a clock window of the program's own over a taskbar", BarCode(entry.bar));
    return true;
}

bool CClockWindows::Sync(HWND owner, const HookLibrary& hook, bool primary, bool secondaries) {
    owner_ = owner;
    hook_ = &hook;
    primary_ = primary;
    secondaries_ = secondaries;
    std::vector<HWND> bars;
    const HWND main = taskbar::FindTaskbar();
    if (primary && main && IsWindowVisible(main)) bars.push_back(main);
    if (secondaries) EnumWindows(&CollectSecondary, reinterpret_cast<LPARAM>(&bars));

    // Clocks whose taskbar went, then the new taskbars' clocks.
    Remove(std::stable_partition(bars_.begin(), bars_.end(), [&](const BarClock& c) {
        return std::find(bars.begin(), bars.end(), c.bar) != bars.end();
    }));
    bool added = false;
    for (const HWND bar : bars) {
        if (EntryOf(bar)) continue;
        BarClock entry;
        entry.bar = bar;
        entry.primary = bar == main;
        if (hook.AddClock(owner, bar)) {
            entry.asked = true;
            trace::Note(L"clock windows", L"the library's clock asked for a taskbar", BarCode(bar));
        } else if (AddFallback(entry)) {
            added = true;
        } else {
            continue;
        }
        bars_.push_back(std::move(entry));
    }

    if (bars_.empty()) {
        Clear();
        return false;
    }
    DWORD shell = 0;
    GetWindowThreadProcessId(bars_.front().bar, &shell);
    if (shell != shellProcess_ || !shellObjects_) WatchShell(shell);
    PlaceAll();
    CheckFullScreen();
    // A taskbar that went may have passed the activation to another, which
    // then comes to the front.
    RaiseAll();
    return added;
}

bool CClockWindows::OnChildClock(HWND bar, HWND child) {
    BarClock* entry = EntryOf(bar);
    if (!entry || !child) return false;
    // A fallback stood in for a late answer: the child takes over from it.
    entry->fallback.reset();
    entry->asked = false;
    entry->child = child;
    trace::Note(L"clock windows", L"the library's clock inside a taskbar", BarCode(bar));
    PlaceChild(*entry);
    PlaceChildrenSoon();
    return true;
}

bool CClockWindows::FallBackUnanswered() {
    bool added = false;
    for (BarClock& entry : bars_) {
        if (!entry.asked) continue;
        entry.asked = false;
        trace::Note(L"clock windows", L"no answer from the library for a taskbar", BarCode(entry.bar));
        added = AddFallback(entry) || added;
    }
    if (added) {
        WatchShell(shellProcess_);  // now with the front window, for the fallback's full-screen check
        PlaceAll();
        CheckFullScreen();
    }
    return added;
}

bool CClockWindows::Pending() const {
    return std::any_of(bars_.begin(), bars_.end(), [](const BarClock& c) { return c.asked; });
}

bool CClockWindows::GaveBack(HWND clock) {
    const auto it = std::find(givenBack_.begin(), givenBack_.end(), clock);
    if (it == givenBack_.end()) return false;
    givenBack_.erase(it);
    return true;
}

std::vector<HWND> CClockWindows::Windows() const {
    std::vector<HWND> windows;
    for (const BarClock& c : bars_) {
        if (c.child) windows.push_back(c.child);
        if (c.fallback) windows.push_back(c.fallback->hwnd());
    }
    return windows;
}

HWND CClockWindows::BarOf(HWND clock) const {
    for (const BarClock& c : bars_)
        if (clock && (c.child == clock || (c.fallback && c.fallback->hwnd() == clock))) return c.bar;
    return nullptr;
}

bool CClockWindows::primaryBar(HWND bar) const {
    for (const BarClock& c : bars_)
        if (c.bar == bar) return c.primary;
    return false;
}

bool CClockWindows::HasFallback() const {
    return std::any_of(bars_.begin(), bars_.end(), [](const BarClock& c) { return c.fallback != nullptr; });
}

// The room the child may take on its bar as the bar is now (its slot, or
// free space beside the notification area), from the bar's far end, and the
// bar's own pixels beside it, to the child, which places itself there.
void CClockWindows::PlaceChild(const BarClock& entry) {
    if (!entry.child || !IsWindowVisible(entry.bar)) return;
    RECT barRect{}, client{};
    if (!GetWindowRect(entry.bar, &barRect) || !GetClientRect(entry.bar, &client)) return;
    RECT ours{};
    if (IsWindowVisible(entry.child)) GetWindowRect(entry.child, &ours);
    const ClockRoom room = FindClockRoom(entry.bar, ours);
    const bool horizontal = IsHorizontalBar(barRect);
    RECT inBar = room.rect;
    MapWindowPoints(nullptr, entry.bar, reinterpret_cast<POINT*>(&inBar), 2);
    auto record = std::make_unique<ClockPlaceRecord>();
    *record = ClockPlaceRecord{};
    if (!IsRectEmpty(&room.rect)) {
        record->farOffset = horizontal ? client.right - inBar.right : client.bottom - inBar.bottom;
        record->length = horizontal ? inBar.right - inBar.left : inBar.bottom - inBar.top;
    }
    record->slot = room.slot ? 1 : 0;
    // The bar's pixels away from what covers them: the shell's clock in a
    // slot, our own clock in free space (none yet: a line across the bar at
    // the room's far end), for the free space itself is the bar's own.
    RECT beside = room.slot ? room.rect : ours;
    if (IsRectEmpty(&beside))
        beside = horizontal ? RECT{room.rect.right, barRect.top, room.rect.right, barRect.bottom}
                            : RECT{barRect.left, room.rect.bottom, barRect.right, room.rect.bottom};
    const std::vector<COLORREF> line =
        BarLineBeside(entry.bar, beside, horizontal, static_cast<int>(win::WindowDpi(entry.bar)));
    record->lineLength = static_cast<std::int32_t>(std::min<std::size_t>(line.size(), kPlaceLineMost));
    for (int i = 0; i < record->lineLength; ++i) {
        const COLORREF c = line[static_cast<std::size_t>(i)];
        record->line[i] = (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    COPYDATASTRUCT data{CLOCKDATA_PLACE, sizeof(ClockPlaceRecord), record.get()};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(entry.child, WM_COPYDATA, reinterpret_cast<WPARAM>(owner_), reinterpret_cast<LPARAM>(&data),
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, kClockSendTimeoutMs, &ignored);
}

void CClockWindows::PlaceBar(BarClock& entry) {
    if (entry.fallback) entry.fallback->Place();
    if (entry.child) {
        PlaceChild(entry);
        PlaceChildrenSoon();
    }
}

void CClockWindows::PlaceChildrenSoon() {
    if (owner_ && std::any_of(bars_.begin(), bars_.end(), [](const BarClock& c) { return c.child != nullptr; })) {
        placedAgainOnce_ = false;
        SetTimer(owner_, app::kPlaceChildrenTimer, kPlaceAgainMs, nullptr);
    }
}

void CClockWindows::PlaceChildren() {
    KillTimer(owner_, app::kPlaceChildrenTimer);
    for (const BarClock& c : bars_) PlaceChild(c);
    if (!placedAgainOnce_) {
        placedAgainOnce_ = true;
        SetTimer(owner_, app::kPlaceChildrenTimer, kPlaceLastMs, nullptr);
    }
}

// Filtered to the shell's process, without WINEVENT_SKIPOWNPROCESS: the
// filter already leaves ours out (and Wine delivers nothing with both).
void CClockWindows::WatchShell(DWORD shellProcess) {
    g_watcher = this;
    shellProcess_ = shellProcess;
    shellObjects_.reset(Hook(EVENT_OBJECT_CREATE, EVENT_OBJECT_REORDER, shellProcess, 0));
    shellLocations_.reset(Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, shellProcess, 0));
    // The front window matters only to a fallback clock: a child goes
    // under a full-screen window with its taskbar.
    if (!HasFallback()) return;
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

CClockWindows::BarClock* CClockWindows::EntryOf(HWND bar) {
    for (BarClock& c : bars_)
        if (c.bar == bar) return &c;
    return nullptr;
}

bool CClockWindows::IsOurs(HWND hwnd) const {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    return process == GetCurrentProcessId();
}

void CClockWindows::RaiseAll() {
    for (const BarClock& c : bars_)
        if (c.fallback) c.fallback->Raise();
}

void CClockWindows::PlaceAll() {
    for (BarClock& c : bars_) PlaceBar(c);
}

void CClockWindows::OnWinEvent(DWORD event, HWND hwnd, LONG, LONG, DWORD) {
    switch (event) {
        case EVENT_SYSTEM_FOREGROUND:
            if (IsOurs(hwnd)) return;
            WatchForeground(hwnd);
            CheckFullScreen();
            RaiseAll();
            return;
        case EVENT_OBJECT_REORDER:
            // The shell may have brought one of its own children over ours.
            if (BarClock* entry = EntryOf(GetAncestor(hwnd, GA_ROOT)); entry && entry->child && hwnd != entry->child)
                PlaceChild(*entry);
            RaiseAll();
            return;
        case EVENT_OBJECT_LOCATIONCHANGE:
            if (BarClock* entry = EntryOf(hwnd)) {
                PlaceBar(*entry);
                if (entry->fallback) entry->fallback->Raise();
            } else if (BarClock* parent = EntryOf(GetAncestor(hwnd, GA_ROOT)); parent && parent->child) {
                // The notification area or the bridge moved inside the bar.
                if (hwnd != parent->child) PlaceBar(*parent);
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
            if (EntryOf(hwnd) || IsTaskbar(hwnd))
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
    if (!HasFallback()) return;
    const HMONITOR front = CoveredMonitor(GetForegroundWindow());
    for (const BarClock& c : bars_) {
        if (!c.fallback) continue;
        const HMONITOR mine = MonitorFromWindow(c.bar, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info{sizeof(info)};
        bool covered = front && front == mine;
        if (!covered && GetMonitorInfoW(mine, &info)) {
            const POINT middle{(info.rcMonitor.left + info.rcMonitor.right) / 2,
                               (info.rcMonitor.top + info.rcMonitor.bottom) / 2};
            const HWND top = WindowFromPoint(middle);
            covered = top && CoveredMonitor(GetAncestor(top, GA_ROOT)) == mine;
        }
        c.fallback->SetSuppressed(covered);
    }
}

}  // namespace clocks
