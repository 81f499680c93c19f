#include "hook/residence.h"

#include <new>
#include <utility>

#include "hook/clock_parts.h"
#include "hook/dll_module.h"
#include "protocol/clock_messages.h"
#include "protocol/product_names.h"
#include "win/handles.h"
#include "win/trace.h"

namespace zentick {
namespace {

// A tray program that ended without giving its clocks back leaves them this
// long to a successor.
constexpr UINT kOrphanMs = 10000;
constexpr UINT_PTR kOrphanTimer = 1;
// How long the unloading thread waits for the shell's thread to be back in
// its own loop.
constexpr UINT kBackInTheLoopMs = 60000;

// The watch window's own messages.
constexpr UINT kMsgTrayEnded = WM_APP + 1;
constexpr UINT kMsgServe = WM_APP + 2;  // lParam: the tray window
constexpr UINT kMsgLeave = WM_APP + 3;

// The process of the tray program our clocks answer to, and the wait on it.
struct TrayWatch {
    win::Handle process;
    win::RegisteredWait wait;  // declared after the handle: ended before it closes
    DWORD pid = 0;
};

HMODULE g_pin = nullptr;
// Wine's hook dispatcher loads a hook's library into a process that lacks it
// and never frees that reference (the one it takes on a library already
// there it frees after each call); on Windows the system drops its own with
// the hook. Under Wine the library loaded by its first hook call makes that
// reference its pin, and so frees it when it leaves.
bool g_loadersReference = false;
HWND g_window = nullptr;    // the watch window, on the thread of the first clock
UINT_PTR g_leaveTimer = 0;  // the thread timer that runs Leave
bool g_classRegistered = false;
TrayWatch* g_watch = nullptr;  // a pointer: nothing of it goes while the loader holds its lock

struct Departure {
    HMODULE pin;
    HWND shellWindow;  // a window of the shell's own on the watch window's thread
};

bool RunsOnWine() noexcept {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool IsOurs(HWND hwnd) noexcept {
    return reinterpret_cast<HINSTANCE>(GetClassLongPtrW(hwnd, GCLP_HMODULE)) == ModuleInstance();
}

bool AnyClockLeft() noexcept { return TakenOver() || ChildClockCount() > 0; }

// On a thread of the pool: only a word to the watch window.
void CALLBACK TrayEnded(void* window, BOOLEAN) noexcept {
    PostMessageW(static_cast<HWND>(window), kMsgTrayEnded, 0, 0);
}

void Serve(HWND tray) noexcept {
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(tray, &pid) || (g_watch && g_watch->pid == pid)) return;
    delete std::exchange(g_watch, nullptr);
    auto* watch = new (std::nothrow) TrayWatch();
    if (!watch) return;
    watch->pid = pid;
    watch->process.reset(OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (!watch->process || !RegisterWaitForSingleObject(watch->wait.put(), watch->process.get(), &TrayEnded, g_window,
                                                        INFINITE, WT_EXECUTEONLYONCE))
        trace::Failure(L"library", L"the tray program's end cannot be watched", GetLastError());
    g_watch = watch;
}

void GiveBackIfOrphan(HWND clock, const ClockState* state) noexcept {
    if (clock && state && !IsWindow(state->tray)) PostMessageW(clock, MessageId(ClockMessage::kRestoreClock), 0, 0);
}

BOOL CALLBACK GiveBackOrphanChildren(HWND top, LPARAM) noexcept {
    DWORD pid = 0;
    GetWindowThreadProcessId(top, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    for (HWND c = FindWindowExW(top, nullptr, kChildClockClass, nullptr); c;
         c = FindWindowExW(top, c, kChildClockClass, nullptr))
        if (IsOurs(c)) GiveBackIfOrphan(c, reinterpret_cast<const ClockState*>(GetWindowLongPtrW(c, GWLP_USERDATA)));
    return TRUE;
}

// Every clock whose tray program is gone, given back as that program's exit
// would have: each on its own thread, where the last one makes us leave.
void GiveBackOrphans() noexcept {
    if (const ClockState* state = State(); TakenOver() && state) GiveBackIfOrphan(state->clock, state);
    EnumWindows(&GiveBackOrphanChildren, 0);
}

BOOL CALLBACK FindShellWindow(HWND hwnd, LPARAM found) noexcept {
    if (IsOurs(hwnd)) return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

// The shell's thread answers a message of its own only from its own loop,
// once it has returned from the procedure that started this thread: no code
// of ours runs there any more, and the last reference can go.
DWORD WINAPI Depart(void* parameter) noexcept {
    const Departure departure = *static_cast<Departure*>(parameter);
    delete static_cast<Departure*>(parameter);
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(departure.shellWindow, WM_NULL, 0, 0, SMTO_NORMAL, kBackInTheLoopMs, &ignored)) {
        // Never unload under a thread that may still be in our code: stay.
        trace::Failure(L"library", L"the shell's thread never came back to its loop", GetLastError());
        return 0;
    }
    FreeLibraryAndExitThread(departure.pin, 0);
}

// A thread timer's procedure, called from the shell's own loop: no window
// procedure of ours is on this thread's stack, so the watch window and both
// classes of ours go at once.
void CALLBACK Leave(HWND, UINT, UINT_PTR timer, DWORD) noexcept {
    KillTimer(nullptr, timer);
    if (timer == g_leaveTimer) g_leaveTimer = 0;
    if (AnyClockLeft() || !g_window) return;
    delete std::exchange(g_watch, nullptr);  // a callback that runs is waited for
    HWND shellWindow = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindShellWindow, reinterpret_cast<LPARAM>(&shellWindow));
    // Its timer and what was posted to it go with it.
    DestroyWindow(std::exchange(g_window, nullptr));
    if (UnregisterClassW(kLibraryWatchClass, ModuleInstance())) g_classRegistered = false;
    UnregisterChildClass();
    const HMODULE pin = std::exchange(g_pin, nullptr);
    if (!pin) return;
    auto* departure = new (std::nothrow) Departure{pin, shellWindow};
    const HANDLE thread = departure && shellWindow ? CreateThread(nullptr, 0, &Depart, departure, 0, nullptr) : nullptr;
    if (!thread) {
        delete departure;
        g_pin = pin;  // a later departure takes it
        return;
    }
    trace::Note(L"library", L"leaves the shell process");
    CloseHandle(thread);
}

LRESULT CALLBACK WatchProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    switch (msg) {
        case kMsgServe: Serve(reinterpret_cast<HWND>(lParam)); return 0;
        // Late news of a program a successor has replaced finds that one alive.
        case kMsgTrayEnded:
            if (g_watch && g_watch->process && WaitForSingleObject(g_watch->process.get(), 0) == WAIT_OBJECT_0)
                SetTimer(hwnd, kOrphanTimer, kOrphanMs, nullptr);
            return 0;
        case WM_TIMER:
            if (wParam == kOrphanTimer) {
                KillTimer(hwnd, kOrphanTimer);
                GiveBackOrphans();
            }
            return 0;
        case kMsgLeave:
            if (!g_leaveTimer) g_leaveTimer = SetTimer(nullptr, 0, 0, &Leave);
            return 0;
        default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

bool HaveWindow() noexcept {
    if (g_window) return true;
    if (!g_classRegistered) {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.lpfnWndProc = &WatchProcedure;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = kLibraryWatchClass;
        // Still there when a window of it outlived the last departure: ours.
        g_classRegistered = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
        if (!g_classRegistered) return false;
    }
    g_window =
        CreateWindowExW(0, kLibraryWatchClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr);
    return g_window != nullptr;
}

}  // namespace

void NoteFirstHookCall() noexcept {
    if (GetCurrentThreadId() == LoaderThread() && RunsOnWine()) g_loadersReference = true;
}

void Pin() noexcept {
    if (g_pin) return;
    if (std::exchange(g_loadersReference, false)) {
        g_pin = ModuleInstance();
        return;
    }
    HMODULE self = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&Pin), &self))
        g_pin = self;
}

void ServeTray(HWND tray) noexcept {
    if (!tray || !HaveWindow()) return;
    if (GetWindowThreadProcessId(g_window, nullptr) == GetCurrentThreadId())
        Serve(tray);
    else
        PostMessageW(g_window, kMsgServe, 0, reinterpret_cast<LPARAM>(tray));
}

void ClockGone() noexcept {
    if (!AnyClockLeft() && g_window) PostMessageW(g_window, kMsgLeave, 0, 0);
}

}  // namespace zentick
