// The library's two exports, called by the tray program on its UI thread.
#include "common/clock_protocol.h"
#include "common/taskbar_windows.h"
#include "common/trace.h"
#include "hook/clock_parts.h"
#include "hook/dll_module.h"
#include "hook/shared_data.h"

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
    SendMessageW(tray, WMU_HOOKFAILED, 0, stage);
    return 0;
}

}  // namespace

extern "C" __declspec(dllexport) int HookStart(HWND trayWindow) {
    g_shared.trayWindow = trayWindow;
    const HMODULE self = GetModuleHandleW(zentick::kLibraryFileName);
    const HWND taskbarWindow = taskbar::FindTaskbar();
    if (!taskbarWindow) return Fail(trayWindow, kHookNoTaskbar);
    const HWND notifyArea = taskbar::FindNotifyArea(taskbarWindow);
    if (!notifyArea) return Fail(trayWindow, kHookNoNotifyArea);
    const HWND clock = taskbar::FindClock(notifyArea);
    g_shared.clockWindow = clock;
    if (!clock) return Fail(trayWindow, kHookNoClock);
    const DWORD thread = GetWindowThreadProcessId(taskbarWindow, nullptr);
    if (thread == 0) return Fail(trayWindow, kHookNoThread);
    // A hook left by an earlier HookStart without HookEnd goes first: two of
    // ours on one thread would both take part in every message.
    if (const HHOOK previous = g_shared.hook) {
        g_shared.hook = nullptr;
        UnhookWindowsHookEx(previous);
    }
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &zentick::HookProcedure, self, thread);
    g_shared.hook = hook;
    if (!hook) return Fail(trayWindow, kHookInstallFailed);
    // The takeover request goes through the hook as the first message it
    // sees for the clock, without waiting for the shell to handle it.
    SendNotifyMessageW(clock, zentick::TakeOverMessage(), 0, reinterpret_cast<LPARAM>(trayWindow));
    PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
    return 1;
}

extern "C" __declspec(dllexport) void HookEnd() {
    const HWND clock = g_shared.clockWindow;
    if (clock && IsWindow(clock)) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(clock, WMU_RESTORECLOCK, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kRestoreTimeoutMs, &ignored);
    }
    if (HHOOK hook = g_shared.hook) {
        UnhookWindowsHookEx(hook);
        g_shared.hook = nullptr;
    }
}

// Diagnostics for tests and benchmarks: GDI objects this library holds now
// in the calling process (the font, and nothing else between paints).
extern "C" __declspec(dllexport) long ZentickLiveGdiObjects() { return win::g_liveGdiObjects; }
