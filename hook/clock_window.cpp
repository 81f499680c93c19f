#include "hook/clock_parts.h"
#include "hook/shared_data.h"
#include "protocol/clock_messages.h"
#include "win/dpi.h"

namespace zentick {
namespace {

void Invalidate(HWND hwnd) noexcept { InvalidateRect(hwnd, nullptr, FALSE); }

// To the shell's own procedure of a taken-over clock; a child clock has none.
LRESULT PassOn(const ClockState& state, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    WNDPROC shell = state.child ? nullptr : ShellClockProcedure();
    if (shell) return CallWindowProcW(shell, hwnd, msg, wParam, lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT PostToTray(UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    return PostMessageW(g_shared.trayWindow, msg, wParam, lParam);
}

// The shell has just had the user's click: it lets the tray program take the
// foreground for the menu, which then hears the keyboard.
LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam) noexcept {
    DWORD tray = 0;
    if (GetWindowThreadProcessId(g_shared.trayWindow, &tray) && tray) AllowSetForegroundWindow(tray);
    PostToTray(WM_CONTEXTMENU, wParam, lParam);
    return 0;
}

// New colours: the background is copied again at the next paint.
LRESULT OnNewLook(ClockState& state, HWND hwnd) noexcept {
    ForgetBackground(state);
    Invalidate(hwnd);
    return 0;
}

// The theme, the DPI or the icon-title font may have changed: a new font
// needs a new size answer, a new colour only a repaint.
void OnLookChange(ClockState& state, HWND hwnd) noexcept {
    if (RefreshLook(state, hwnd).font) Resize(state, hwnd);
    OnNewLook(state, hwnd);
}

LRESULT OnTimer(ClockState& state, HWND hwnd, UINT_PTR id) noexcept {
    switch (id) {
        // The lines are rendered when they may have changed (each second or
        // each minute); the clock is drawn only when they did, or when the
        // theme did.
        case kRepaintTimer:
            if (ThemeKeyChanged(state))
                OnLookChange(state, hwnd);
            else if (face::NeedsRepaint(state.face))
                Invalidate(hwnd);
            face::ArmRepaint(state.face, state.driver, hwnd);
            break;
        case kSwitchTimer: StartFaceSwitch(state, hwnd); break;
        case kScrollTimer: ScrollStep(state, hwnd); break;
        default: break;
    }
    return 0;
}

LRESULT OnPaint(ClockState& state, HWND hwnd) noexcept {
    {
        win::PaintScope paint(hwnd);
        if (paint.dc()) PaintClock(state, hwnd, paint.dc());
    }
    // The tray program learns when its clock first shows our face.
    if (!state.painted) {
        state.painted = true;
        PostToTray(MessageId(ClockMessage::kClockPainted), 0, reinterpret_cast<LPARAM>(hwnd));
    }
    // The paint knows whether the weather now sits under the date (a taller
    // taskbar) or switches with it, and what format it drew.
    SyncSwitchTimer(state, hwnd);
    face::ArmRepaintSooner(state.face, state.driver, hwnd);
    ShowTextToReaders(state, hwnd);
    return 0;
}

}  // namespace

LRESULT DispatchClock(ClockState& state, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsMessage(msg, ClockMessage::kRestoreClock)) {
        Restore(hwnd);
        return 0;
    }
    if (IsMessage(msg, ClockMessage::kClockIsOurs)) return kClockIsOursAnswer;
    if (IsMessage(msg, ClockMessage::kFirstPaint)) {
        if (!state.painted) UpdateWindow(hwnd);
        return 0;
    }
    switch (msg) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_TIMECHANGE: Invalidate(hwnd); return 0;
        case WM_SYSCOLORCHANGE: return OnNewLook(state, hwnd);
        // From the tray program (a new theme, colours, settings, which reach
        // its top-level window) or the shell's own repaint request.
        case WMU_CLOCKREFRESH:
        case WM_SETTINGCHANGE:
        case win::kMsgDpiChangedAfterParent: OnLookChange(state, hwnd); return 0;
        // The shell's procedure keeps its own theme data up to date too.
        case WM_THEMECHANGED: OnLookChange(state, hwnd); return PassOn(state, hwnd, msg, wParam, lParam);
        case WM_DWMCOLORIZATIONCOLORCHANGED: OnNewLook(state, hwnd); return PassOn(state, hwnd, msg, wParam, lParam);
        case WM_PAINT: return OnPaint(state, hwnd);
        case WM_MOUSEACTIVATE: return MA_ACTIVATE;
        case WM_MOUSEMOVE: TrackHover(state, hwnd); return PassOn(state, hwnd, msg, wParam, lParam);
        case WM_MOUSELEAVE: EndHover(state, hwnd); return PassOn(state, hwnd, msg, wParam, lParam);
        case WM_COPYDATA: StoreRecord(state, hwnd, reinterpret_cast<const COPYDATASTRUCT*>(lParam)); return 0;
        case WM_NOTIFY:
        case WM_NCRBUTTONUP: return 0;
        case WM_CONTEXTMENU: return OnContextMenu(wParam, lParam);
        case WM_NCHITTEST: return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_TIMER: return OnTimer(state, hwnd, wParam);
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN: return PostToTray(MessageId(ClockMessage::kClockClick), wParam, lParam);
        case WM_RBUTTONDOWN: PostToTray(WM_LBUTTONDOWN, wParam, lParam); return 0;
        case WMU_CLOCKSIZE: return state.sizeAnswered = ClockSize(state, hwnd);
        default: return PassOn(state, hwnd, msg, wParam, lParam);
    }
}

void Resize(ClockState& state, HWND clock) noexcept {
    if (state.child)
        PlaceChild(state, clock);
    else
        Relayout(clock);
}

LRESULT CALLBACK ClockWindowProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    ClockState* state = State();
    if (!state) {
        WNDPROC shell = ShellClockProcedure();
        return shell ? CallWindowProcW(shell, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // The shell must never see an exception, whatever went wrong in here.
    try {
        return DispatchClock(*state, hwnd, msg, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

}  // namespace zentick
