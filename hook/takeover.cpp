#include <windows.h>
#include <gdiplus.h>

#include "hook/clock_parts.h"
#include "hook/dll_module.h"
#include "hook/residence.h"
#include "hook/shared_data.h"
#include "protocol/clock_messages.h"
#include "win/taskbar_windows.h"

namespace zentick {
namespace {

// Per-process state of the library (each process has its own copy).
bool g_takenOver = false;
HWND g_announcedTray = nullptr;  // the tray window told of the clock
WNDPROC g_shellProcedure = nullptr;
ULONG_PTR g_gdiplusToken = 0;
bool g_gdiplusStarted = false;
int g_gdiplusUsers = 0;
bool g_takingOver = false;
bool g_hadDoubleClicks = false;  // the clock's class had CS_DBLCLKS before the takeover
long g_hookCalls = 0;            // in this process, for the tests: does a hook of ours remain?

}  // namespace

// GDI+ for as long as any clock of ours draws; without it the clock draws no
// icon (WeatherIcon refuses to load).
bool HoldGdiplus() noexcept {
    if (g_gdiplusUsers++ == 0) {
        Gdiplus::GdiplusStartupInput input;  // version 1, no callback, nothing suppressed
        g_gdiplusStarted = Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) == Gdiplus::Ok;
    }
    return g_gdiplusStarted;
}

// GDI+ objects cannot outlive GDI+: called after the clock's state is gone.
void ReleaseGdiplus() noexcept {
    if (g_gdiplusUsers == 0 || --g_gdiplusUsers > 0) return;
    if (g_gdiplusStarted) Gdiplus::GdiplusShutdown(g_gdiplusToken);
    g_gdiplusStarted = false;
    g_gdiplusToken = 0;
}

namespace {

bool IsOurProcess(HWND hwnd) noexcept {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid == GetCurrentProcessId();
}

bool RunsACopyOfOurs(HWND clock) noexcept {
    const UINT question = MessageId(ClockMessage::kClockIsOurs);
    return question && SendMessageW(clock, question, 0, 0) == kClockIsOursAnswer;
}

// The clock back from a copy of this library that runs it (sent before our
// procedure goes in, so it is that copy that answers).
void GiveBackOtherCopy(HWND clock) noexcept {
    if (!RunsACopyOfOurs(clock)) return;
    SendMessageW(clock, MessageId(ClockMessage::kRestoreClock), 0, 0);
    if (RunsACopyOfOurs(clock)) SendMessageW(clock, kRestoreClockOfProtocol2, 0, 0);
}

}  // namespace

WNDPROC ShellClockProcedure() noexcept { return g_shellProcedure; }

bool TakenOver() noexcept { return g_takenOver; }

long HookCalls() noexcept { return g_hookCalls; }

// The clock is taken over only when a HookStart asks for it, never by any
// other message that meets the hook: after a restore, the shell lays itself
// out and asks the clock for its size at once, while the hook that gave the
// clock back is still installed, and that must not take it again.
LRESULT CALLBACK HookProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (++g_hookCalls == 1) NoteFirstHookCall();
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message && message->hwnd && !g_takingOver &&
        IsMessage(message->message, ClockMessage::kTakeOver) && IsOurProcess(message->hwnd)) {
        const HWND clock = message->hwnd;
        const HWND tray = reinterpret_cast<HWND>(message->lParam);
        // The caller's shared section may not be ours: an upgrade renames a
        // library the shell still holds, and the loader then gives the new
        // hook this older copy. The request itself says who asks.
        g_shared.trayWindow = tray;
        g_shared.clockWindow = clock;
        if (!g_takenOver) {
            g_takingOver = true;  // the takeover's own messages to the clock pass this hook too
            TakeOver(clock);
            g_takingOver = false;
        } else if (g_shellProcedure && tray && tray != g_announcedTray) {
            // A tray program that started after its predecessor died without
            // giving the clock back: tell it which window is the clock.
            g_announcedTray = tray;
            PostMessageW(tray, MessageId(ClockMessage::kClockHandle), 0, reinterpret_cast<LPARAM>(clock));
            if (ClockState* state = State()) {
                state->tray = tray;
                state->painted = false;
            }
            ServeTray(tray);
        }
        // The request is the requester's alone: its hook, the newest, comes
        // first, and an older hook of ours left in place (a tray program that
        // died, another install) must not take the clock back from it.
        return 0;
    }
    // A child clock asked for a taskbar of this shell, on that taskbar's
    // own thread; the tray program tells the clocks of a new look itself.
    if (code == HC_ACTION && message && message->hwnd && IsMessage(message->message, ClockMessage::kMakeClock) &&
        IsOurProcess(message->hwnd)) {
        const HWND tray = reinterpret_cast<HWND>(message->lParam);
        g_shared.trayWindow = tray;
        MakeChildClock(message->hwnd, tray);
        return 0;
    }
    return CallNextHookEx(g_shared.hook, code, wParam, lParam);
}

void TakeOver(HWND clock) noexcept {
    ClockState* state = CreateState();
    if (!state) return;
    state->face.weatherHeld = false;
    state->face.iconReload = false;
    state->face.format.oneLine = false;
    g_takenOver = true;

    state->face.gdiplusReady = HoldGdiplus();
    state->clock = clock;
    RefreshLook(*state, clock);
    WatchTheme(*state);

    g_announcedTray = g_shared.trayWindow;
    PostMessageW(g_announcedTray, MessageId(ClockMessage::kClockHandle), 0, reinterpret_cast<LPARAM>(clock));

    state->tray = g_announcedTray;
    ServeTray(g_announcedTray);

    // Another copy of this library (another install, or the one an upgrade
    // renamed) may still run the clock for a tray program that died: it
    // gives the clock back first, so ours takes over from the shell's own
    // procedure and gives that back at the end, not a dead program's.
    GiveBackOtherCopy(clock);

    Pin();
    g_shellProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(clock, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClockWindowProcedure)));
    // Without double-click messages, a double click arrives as two presses.
    const ULONG_PTR style = GetClassLongPtrW(clock, GCL_STYLE);
    g_hadDoubleClicks = (style & CS_DBLCLKS) != 0;
    SetClassLongPtrW(clock, GCL_STYLE, static_cast<LONG_PTR>(style & ~static_cast<ULONG_PTR>(CS_DBLCLKS)));
    // The taskbar asks the clock its size again, as after new settings; the
    // settings records right behind the request ask once more, and the clock
    // paints after that layout (kFirstPaint).
    AskForLayout(clock);

    // The face switch waits for a weather face to switch to.
    face::ArmRepaint(state->face, state->driver, clock);
}

void Restore(HWND clock) noexcept {
    ClockState* state = State();
    if (!state || !g_shellProcedure) return;
    // The restore makes the taskbar lay itself out, and a real shell asks the
    // clock for its size at once, while the hook is still installed: it must
    // not take the clock over again. Clearing the clock in the shared section
    // disarms every copy of the hook; only a new HookStart names it again. A
    // HookStart may meanwhile have named another clock: that one stays.
    InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&g_shared.clockWindow), nullptr, clock);
    // The font and the icon go with the state; GDI+ objects cannot outlive GDI+.
    DestroyState();
    ReleaseGdiplus();
    // The face switch and its scroll end with us; kRepaintTimer is left to
    // the shell's procedure, which may use that id for its own repaint, at
    // the period it had while we drew.
    SetTimer(clock, kRepaintTimer, face::kRepaintMs, nullptr);
    KillTimer(clock, kSwitchTimer);
    KillTimer(clock, kScrollTimer);
    SetWindowLongPtrW(clock, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_shellProcedure));
    g_shellProcedure = nullptr;
    // The class is the shell's: its style as the shell made it.
    if (g_hadDoubleClicks)
        SetClassLongPtrW(
            clock, GCL_STYLE,
            static_cast<LONG_PTR>(GetClassLongPtrW(clock, GCL_STYLE) | static_cast<ULONG_PTR>(CS_DBLCLKS)));
    g_hadDoubleClicks = false;
    // A later HookStart in this same shell may take the clock over again.
    g_takenOver = false;
    Relayout(clock);
    // The tray program ends on this unless it asked for the restore itself
    // (another copy took the clock): a restore that comes late never ends a
    // program that has taken a new taskbar over meanwhile.
    PostMessageW(g_shared.trayWindow, MessageId(ClockMessage::kClockRestored), 0, reinterpret_cast<LPARAM>(clock));
    ClockGone();
}

void AskForLayout(HWND clock) noexcept {
    if (const HWND taskbarWindow = GetAncestor(clock, GA_ROOT)) PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
}

void Relayout(HWND clock) noexcept {
    const HWND notifyArea = GetParent(clock);
    const HWND taskbarWindow = notifyArea ? GetParent(notifyArea) : nullptr;
    const HWND bandBar = taskbar::FindBandBar(taskbarWindow);
    if (notifyArea) {
        InvalidateRect(notifyArea, nullptr, TRUE);
        PostMessageW(notifyArea, WM_SIZE, 0, 0);
    }
    if (bandBar) {
        InvalidateRect(bandBar, nullptr, TRUE);
        for (HWND band = GetWindow(bandBar, GW_CHILD); band; band = GetWindow(band, GW_HWNDNEXT))
            InvalidateRect(band, nullptr, TRUE);
        PostMessageW(bandBar, WM_SIZE, 0, 0);
    }
    if (taskbarWindow) {
        InvalidateRect(taskbarWindow, nullptr, TRUE);
        PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
    }
}

}  // namespace zentick
