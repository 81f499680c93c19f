// The library's exports, called by the tray program on its UI thread. The
// window hook is there only to load the library into the shell and to carry
// requests (a takeover, a child clock): the tray program removes it with
// HookRelease once every request is answered. A restore needs none: the
// clocks hold the library themselves until the last is given back, and then
// it leaves the shell.
#include "hook/clock_parts.h"
#include "hook/dll_module.h"
#include "hook/shared_data.h"
#include "protocol/clock_messages.h"
#include "protocol/clock_protocol.h"
#include "win/taskbar_windows.h"
#include "win/trace.h"

namespace {

// A send into the shell must not hang the tray program forever if the
// taskbar does not answer.
constexpr UINT kRestoreTimeoutMs = 5000;

const wchar_t* StageText(HookFailStage stage) noexcept {
    switch (stage) {
        case kHookNoTaskbar: return L"no taskbar";
        case kHookNoNotifyArea: return L"no notification area";
        case kHookNoClock: return L"no clock";
        case kHookNoThread: return L"no taskbar thread";
        case kHookInstallFailed: return L"SetWindowsHookEx failed";
    }
    return L"failed";
}

int Fail(HWND tray, HookFailStage stage) noexcept {
    trace::Failure(L"HookStart", StageText(stage), stage == kHookInstallFailed ? GetLastError() : 0);
    SendMessageW(tray, MessageId(ClockMessage::kHookFailed), 0, stage);
    return 0;
}

void Unhook() noexcept {
    if (const HHOOK hook = g_shared.hook) {
        g_shared.hook = nullptr;
        g_shared.hookThread = 0;
        UnhookWindowsHookEx(hook);
    }
}

// The hook on `thread`, kept when it is there already. One hook at a time:
// two of ours on one thread would both take part in every message, and a
// hook left by an earlier HookStart without HookEnd goes first.
bool Arm(DWORD thread) noexcept {
    if (g_shared.hook && g_shared.hookThread == thread) return true;
    Unhook();
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &zentick::HookProcedure, zentick::ModuleInstance(), thread);
    if (!hook) return false;
    g_shared.hook = hook;
    g_shared.hookThread = thread;
    return true;
}

bool IsTaskbarWindow(HWND bar) noexcept {
    wchar_t name[64] = {};
    if (!bar || !GetClassNameW(bar, name, 64)) return false;
    return lstrcmpW(name, taskbar::kTaskbarClass) == 0 || lstrcmpW(name, taskbar::kSecondaryTaskbarClass) == 0;
}

}  // namespace

extern "C" __declspec(dllexport) int HookVersion() { return kProtocolVersion; }

extern "C" __declspec(dllexport) int HookStart(HWND trayWindow) {
    g_shared.trayWindow = trayWindow;
    const HWND taskbarWindow = taskbar::FindTaskbar();
    if (!taskbarWindow) return Fail(trayWindow, kHookNoTaskbar);
    const HWND notifyArea = taskbar::FindNotifyArea(taskbarWindow);
    if (!notifyArea) return Fail(trayWindow, kHookNoNotifyArea);
    const HWND clock = taskbar::FindClock(notifyArea);
    g_shared.clockWindow = clock;
    if (!clock) return Fail(trayWindow, kHookNoClock);
    const DWORD thread = GetWindowThreadProcessId(taskbarWindow, nullptr);
    if (thread == 0) return Fail(trayWindow, kHookNoThread);
    if (!Arm(thread)) return Fail(trayWindow, kHookInstallFailed);
    // The takeover request goes through the hook as the first message it
    // sees for the clock, without waiting for the shell to handle it.
    SendNotifyMessageW(clock, MessageId(ClockMessage::kTakeOver), 0, reinterpret_cast<LPARAM>(trayWindow));
    PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
    return 1;
}

// Asks for the library's child clock on `bar` (a taskbar without a classic
// clock); the answer is ClockMessage::kChildClock. 0 when the bar's thread cannot be
// hooked: the tray program then shows a clock window of its own there.
extern "C" __declspec(dllexport) int HookAddClock(HWND trayWindow, HWND bar) {
    if (!IsTaskbarWindow(bar)) return 0;
    const DWORD thread = GetWindowThreadProcessId(bar, nullptr);
    if (thread == 0) return 0;
    // Another taskbar's request still waits on another thread's hook.
    if (g_shared.hook && g_shared.hookThread != thread) return 0;
    g_shared.trayWindow = trayWindow;
    if (!Arm(thread)) {
        trace::Failure(L"HookAddClock", L"SetWindowsHookEx failed", GetLastError());
        return 0;
    }
    SendNotifyMessageW(bar, MessageId(ClockMessage::kMakeClock), 0, reinterpret_cast<LPARAM>(trayWindow));
    return 1;
}

// Every request is answered and the clocks hold the library themselves.
extern "C" __declspec(dllexport) void HookRelease() { Unhook(); }

// The classic clock given back, the hook gone first: with the clock back,
// nothing of ours stays on the shell's thread, and the library leaves it.
extern "C" __declspec(dllexport) void HookEnd() {
    Unhook();
    const HWND clock = g_shared.clockWindow;
    if (!clock || !IsWindow(clock)) return;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(clock, MessageId(ClockMessage::kRestoreClock), 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                        kRestoreTimeoutMs, &ignored);
}

// Diagnostics for tests and benchmarks: GDI objects this library holds now
// in the calling process (the font, and nothing else between paints).
extern "C" __declspec(dllexport) long ZentickLiveGdiObjects() { return win::g_liveGdiObjects; }
// The hook procedure's calls in the calling process, for the tests.
extern "C" __declspec(dllexport) long ZentickHookCalls() { return zentick::HookCalls(); }
