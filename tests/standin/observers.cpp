// Hooks of the stand-in on its own thread: what a real shell does that the
// plain stand-in does not (laying out at once when asked), and counters of
// what reaches the clock, for tests of the takeover's real timers.
#include <map>

#include "standin.h"

namespace standin {
namespace {

constexpr UINT kClockSizeMessage = WM_USER + 100;

Taskbar* g_owner = nullptr;
HHOOK g_eager = nullptr;
HHOOK g_counter = nullptr;
std::map<UINT_PTR, long> g_timerCounts;
long g_paintCount = 0;

// Carries out, at once, a layout request that reached the taskbar while the
// clock handled a message (the restore posts WM_SIZE), so the size query
// meets the clock while whoever sent the message (HookEnd) still holds its
// hook. A window procedure, not a hook: messages sent from inside a hook
// procedure pass no hooks themselves.
WNDPROC g_belowEager = nullptr;

LRESULT CALLBACK EagerClockProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(g_belowEager, hwnd, msg, wParam, lParam);
    if (g_owner && !g_owner->layingOut() && msg != kClockSizeMessage) {
        MSG pending;
        bool asked = false;
        for (HWND window : {g_owner->taskbar(), g_owner->notifyArea(), g_owner->bandBar()})
            // Posted messages only: messages other threads send (a test's
            // commands, a restore) are not taken in the middle of this one.
            while (window &&
                   PeekMessageW(&pending, window, WM_SIZE, WM_SIZE, PM_REMOVE | PM_NOYIELD | PM_QS_POSTMESSAGE))
                asked = true;
        if (asked) g_owner->Layout();
    }
    return result;
}

// Whenever someone else's procedure runs the clock (a takeover), the eager
// procedure goes above it.
LRESULT CALLBACK WatchClockProcedure(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message && g_owner && message->hwnd == g_owner->clock()) {
        const LONG_PTR current = GetWindowLongPtrW(message->hwnd, GWLP_WNDPROC);
        // Not over the spy either: it goes above the eager procedure, which
        // would then run twice in the chain.
        if (current != reinterpret_cast<LONG_PTR>(&EagerClockProcedure) &&
            current != reinterpret_cast<LONG_PTR>(&ShellClockProcedure) && !IsSpyProcedure(current))
            g_belowEager = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(message->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EagerClockProcedure)));
    }
    return CallNextHookEx(g_eager, code, wParam, lParam);
}

LRESULT CALLBACK CountClockMessages(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message && g_owner && message->hwnd == g_owner->clock()) {
        if (message->message == WM_TIMER) ++g_timerCounts[message->wParam];
        if (message->message == WM_PAINT) ++g_paintCount;
    }
    return CallNextHookEx(g_counter, code, wParam, lParam);
}

}  // namespace

bool InstallEagerLayout(Taskbar& taskbar) {
    g_owner = &taskbar;
    if (!g_eager) g_eager = SetWindowsHookExW(WH_CALLWNDPROCRET, &WatchClockProcedure, nullptr, GetCurrentThreadId());
    return g_eager != nullptr;
}

bool StartCounting(Taskbar& taskbar) {
    g_owner = &taskbar;
    g_timerCounts.clear();
    g_paintCount = 0;
    if (!g_counter) g_counter = SetWindowsHookExW(WH_GETMESSAGE, &CountClockMessages, nullptr, GetCurrentThreadId());
    return g_counter != nullptr;
}

long TimerCount(UINT_PTR id) {
    const auto found = g_timerCounts.find(id);
    return found == g_timerCounts.end() ? 0 : found->second;
}

long PaintCount() { return g_paintCount; }

}  // namespace standin
