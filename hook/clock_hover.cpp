// The pointer on one of our clocks, and the clock's text for screen readers.
#include "face/reader.h"
#include "hook/clock_parts.h"
#include "hook/shared_data.h"
#include "protocol/clock_messages.h"

namespace zentick {

// The first move onto the clock tells the tray program and asks the system
// for WM_MOUSELEAVE; the moves after it cost nothing.
void TrackHover(ClockState& state, HWND clock) noexcept {
    if (state.hovered) return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, clock, 0};
    if (!TrackMouseEvent(&track)) return;
    state.hovered = true;
    PostMessageW(g_shared.trayWindow, MessageId(ClockMessage::kClockHover), 1, reinterpret_cast<LPARAM>(clock));
}

void EndHover(ClockState& state, HWND clock) noexcept {
    if (!state.hovered) return;
    state.hovered = false;
    PostMessageW(g_shared.trayWindow, MessageId(ClockMessage::kClockHover), 0, reinterpret_cast<LPARAM>(clock));
}

void ShowTextToReaders(ClockState& state, HWND clock) noexcept {
    try {
        std::wstring text = face::ReaderText(state.face);
        if (text == state.readerText) return;
        state.readerText = std::move(text);
        SetWindowTextW(clock, state.readerText.c_str());
    } catch (...) {
        // Out of memory: the old text stays.
    }
}

}  // namespace zentick
