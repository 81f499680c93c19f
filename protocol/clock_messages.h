// The messages of ours that cross between the tray program and the shell:
// sent or posted to the clocks in the shell, or from the library to the tray
// program. Each is registered by name, so no window of the shell can mean
// anything else by its number; the shell's own messages to its clock keep the
// shell's numbers.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>

enum class ClockMessage : int {
    kClockHandle,    // clock -> tray, posted; lParam = clock window
    kHookFailed,     // HookStart -> tray, sent; lParam = stage 1..5 (HookFailStage)
    kRestoreClock,   // tray -> clock, sent: the clock given back (a child clock destroys itself)
    kClockClick,     // clock -> tray, posted; as WM_xBUTTONDOWN
    kClockHover,     // clock -> tray, posted: the pointer came onto (wParam 1) or left (0) the clock lParam
    kChildClock,     // library -> tray, posted: the child clock lParam stands on taskbar wParam
    kClockRestored,  // library -> tray, posted: the clock lParam has been given back to the shell;
                     // the tray program ends on it only when it did not ask for that restore
    // Sent by HookStart to the clock once the hook is in place (lParam: the
    // tray window): the hook takes the clock over on this message only, or,
    // when the clock is ours already, tells the tray window which window it is.
    kTakeOver,
    // Sent by HookAddClock to a taskbar window once the hook is in place
    // (lParam: the tray window): the hook makes the library's child clock on
    // that taskbar, or announces the one it has already.
    kMakeClock,
    // Asked of a clock to learn whether it still runs our procedure: ours
    // answers kClockIsOursAnswer, the shell's own clock (default processing) 0.
    kClockIsOurs,
    // Clock -> tray, posted: the clock lParam has shown our face for the first
    // time since this tray program claimed it.
    kClockPainted,
    // Posted by a clock of ours to itself with its first settings record: it
    // paints at once then, after the layout that record asked the shell for
    // and before the shell's own windows repaint.
    kFirstPaint,
    kCount,
};

// The name each is registered by.
constexpr const wchar_t* ClockMessageName(ClockMessage which) noexcept {
    switch (which) {
        case ClockMessage::kClockHandle: return L"Zentick_ClockHandle";
        case ClockMessage::kHookFailed: return L"Zentick_HookFailed";
        case ClockMessage::kRestoreClock: return L"Zentick_RestoreClock";
        case ClockMessage::kClockClick: return L"Zentick_ClockClick";
        case ClockMessage::kClockHover: return L"Zentick_ClockHover";
        case ClockMessage::kChildClock: return L"Zentick_ChildClock";
        case ClockMessage::kClockRestored: return L"Zentick_ClockRestored";
        case ClockMessage::kTakeOver: return L"Zentick_TakeOver";
        case ClockMessage::kMakeClock: return L"Zentick_MakeClock";
        case ClockMessage::kClockIsOurs: return L"Zentick_ClockIsOurs";
        case ClockMessage::kClockPainted: return L"Zentick_ClockPainted";
        case ClockMessage::kFirstPaint: return L"Zentick_FirstPaint";
        case ClockMessage::kCount: break;
    }
    return nullptr;
}

constexpr LRESULT kClockIsOursAnswer = 0x5A544B;  // 'ZTK'

// The shell's own messages to its classic clock, which the library answers
// for the clock it took over: the taskbar asks the clock its size, or tells it
// to repaint. Their numbers are the shell's, not ours to choose.
constexpr UINT WMU_CLOCKSIZE = WM_USER + 100;
constexpr UINT WMU_CLOCKREFRESH = WM_USER + 101;

// How a library of protocol 2 still took a restore (a copy an upgrade left
// in the shell): sent to its clock only when the registered restore did not
// give it back.
constexpr UINT kRestoreClockOfProtocol2 = WM_USER + 9;

// The number of `which` in this session; 0 when it could not be registered
// (then it matches no message). Registered once per module, on first use and
// on the thread that first uses it: in the shell, on the shell's own thread,
// never in DllMain.
inline UINT MessageId(ClockMessage which) noexcept {
    constexpr std::size_t kCount = static_cast<std::size_t>(ClockMessage::kCount);
    static std::atomic<UINT> ids[kCount];
    const auto index = static_cast<std::size_t>(which);
    if (index >= kCount) return 0;
    std::atomic<UINT>& id = ids[index];
    UINT known = id.load(std::memory_order_relaxed);
    if (!known) {
        // Any thread that races here registers the same name: the same number.
        const wchar_t* const name = ClockMessageName(which);
        known = name ? RegisterWindowMessageW(name) : 0;
        id.store(known, std::memory_order_relaxed);
    }
    return known;
}

// Whether `msg` is `which`.
inline bool IsMessage(UINT msg, ClockMessage which) noexcept {
    const UINT id = MessageId(which);
    return id != 0 && msg == id;
}
