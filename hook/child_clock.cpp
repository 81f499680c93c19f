// The library's own clock window on a taskbar without a classic clock: a
// child of the taskbar window, on the taskbar's thread, drawn with the
// taskbar (in its band of the z-order, moving and hiding with it), from the
// same records and the same face as the taken-over clock.
#include <algorithm>
#include <new>

#include "face/fit.h"
#include "hook/clock_parts.h"
#include "hook/dll_module.h"
#include "hook/residence.h"
#include "hook/shared_data.h"
#include "protocol/clock_messages.h"
#include "protocol/product_names.h"
#include "win/dpi.h"
#include "win/taskbar_theme.h"

namespace zentick {
namespace {

int g_children = 0;
bool g_classRegistered = false;

// A class left by an earlier load of the library at the same address (every
// window of it was gone before that copy unloaded) is replaced, so that its
// procedure is this copy's.
bool RegisterChildClass() noexcept {
    if (g_classRegistered) return true;
    UnregisterClassW(kChildClockClass, ModuleInstance());
    WNDCLASSEXW wc{sizeof(wc)};
    wc.lpfnWndProc = &ChildClockProcedure;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kChildClockClass;
    g_classRegistered = RegisterClassExW(&wc) != 0;
    return g_classRegistered;
}

bool IsOurModule(HWND hwnd) noexcept {
    return reinterpret_cast<HINSTANCE>(GetClassLongPtrW(hwnd, GCLP_HMODULE)) == ModuleInstance();
}

ClockState* StateOf(HWND hwnd) noexcept {
    return reinterpret_cast<ClockState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The clock answers to `tray` from now on.
void Announce(HWND bar, HWND clock, HWND tray) noexcept {
    if (ClockState* state = StateOf(clock)) {
        state->tray = tray;
        state->painted = false;
    }
    ServeTray(tray);
    PostMessageW(tray, MessageId(ClockMessage::kChildClock), reinterpret_cast<WPARAM>(bar),
                 reinterpret_cast<LPARAM>(clock));
}

// WM_CREATE: the state, the library's pin and GDI+ for as long as the window lives.
bool Start(HWND hwnd) noexcept {
    auto* state = new (std::nothrow) ClockState();
    if (!state) return false;
    state->child = true;
    state->clock = hwnd;
    state->face.weatherHeld = false;
    state->face.iconReload = false;
    state->face.format.oneLine = false;
    state->face.gdiplusReady = HoldGdiplus();
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    ++g_children;
    Pin();
    RefreshLook(*state, hwnd);
    WatchTheme(*state);
    face::ArmRepaint(state->face, state->driver, hwnd);
    return true;
}

void Finish(HWND hwnd) noexcept {
    ClockState* state = StateOf(hwnd);
    if (!state) return;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    delete state;
    ReleaseGdiplus();
    --g_children;
    ClockGone();
}

}  // namespace

int ChildClockCount() noexcept { return g_children; }

void UnregisterChildClass() noexcept {
    if (g_classRegistered && g_children == 0) g_classRegistered = !UnregisterClassW(kChildClockClass, ModuleInstance());
}

bool IsHorizontalBar(HWND bar) noexcept {
    RECT r{};
    if (!bar || !GetClientRect(bar, &r)) return true;
    return r.right - r.left >= r.bottom - r.top;
}

void MakeChildClock(HWND bar, HWND tray) noexcept {
    // One clock per taskbar: a copy from another folder (its own module)
    // gives its clock up first; ours, left by a tray program that died,
    // stays and is told to the new one.
    for (HWND child = FindWindowExW(bar, nullptr, kChildClockClass, nullptr); child;) {
        const HWND next = FindWindowExW(bar, child, kChildClockClass, nullptr);
        if (IsOurModule(child)) {
            Announce(bar, child, tray);
            return;
        }
        SendMessageW(child, MessageId(ClockMessage::kRestoreClock), 0, 0);
        // A copy of protocol 2 knows the restore by its old number only.
        if (IsWindow(child)) SendMessageW(child, kRestoreClockOfProtocol2, 0, 0);
        child = next;
    }
    if (!RegisterChildClass()) return;
    const HWND clock = CreateWindowExW(0, kChildClockClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, bar, nullptr,
                                       ModuleInstance(), nullptr);
    if (clock) Announce(bar, clock, tray);
}

// In the room the tray program found, counted from the bar's far end: all
// of a slot, or as long as the face needs, flush with the room's far end;
// the face fitted to it. A room that no longer lies wholly on the bar (it
// became shorter since) is cut to it; with no room left the clock hides.
void PlaceChild(ClockState& state, HWND clock) noexcept {
    const HWND bar = GetParent(clock);
    RECT client{};
    if (!state.placeKnown || !bar || !GetClientRect(bar, &client)) return;
    const bool horizontal = IsHorizontalBar(bar);
    const int barLength = horizontal ? client.right : client.bottom;
    const int across = horizontal ? client.bottom : client.right;
    const int end = std::clamp(barLength - state.roomFarOffset, 0, barLength);
    const int room = std::min(state.roomLength, end);
    if (room <= 0 || across <= 0) {
        ShowWindow(clock, SW_HIDE);
        return;
    }
    const face::FitRoom fit{horizontal ? room : across, horizontal ? across : room, horizontal,
                            static_cast<int>(win::WindowDpi(clock)), taskbar::UsesLightTheme()};
    const int need = face::FitInto(state.face, state.chosenTextSize, fit);
    if (need <= 0) return;
    const int length = state.roomIsSlot ? room : std::min(need, room);
    const RECT r = horizontal ? RECT{end - length, 0, end, across} : RECT{0, end - length, across, end};
    RECT now{};
    GetWindowRect(clock, &now);
    MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&now), 2);
    if (!EqualRect(&now, &r)) ForgetBackground(state);
    // Above the taskbar's other children, every time: the shell may have
    // brought one of its own forward.
    SetWindowPos(clock, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(clock, nullptr, FALSE);
}

LRESULT CALLBACK ChildClockProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    if (IsMessage(msg, ClockMessage::kRestoreClock)) {
        // Whoever did not ask for it learns that the clock is gone.
        PostMessageW(g_shared.trayWindow, MessageId(ClockMessage::kClockRestored), 0, reinterpret_cast<LPARAM>(hwnd));
        DestroyWindow(hwnd);
        return 0;
    }
    switch (msg) {
        case WM_CREATE: return Start(hwnd) ? 0 : -1;
        case WM_NCDESTROY: Finish(hwnd); return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_ERASEBKGND: return 1;
        case WMU_CLOCKSIZE: return 0;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        default: break;
    }
    ClockState* state = StateOf(hwnd);
    if (!state) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // The shell must never see an exception, whatever went wrong in here.
    try {
        return DispatchClock(*state, hwnd, msg, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

}  // namespace zentick
