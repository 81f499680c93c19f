#include "common/taskbar_windows.h"
#include "hook/clock_parts.h"

namespace zentick {

// New settings change the clock's width and its switch period; a new text
// size its font and width.
void StoreRecord(ClockState& state, HWND clock, const COPYDATASTRUCT* data) noexcept {
    switch (face::StoreRecord(state.face, data)) {
        case face::Record::kSettings:
            if (const HWND taskbarWindow = taskbar::FindTaskbar()) PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
            RestartSwitchTimer(state, clock);
            break;
        case face::Record::kTextSize:
            if (RefreshLook(state, clock).font) {
                InvalidateRect(clock, nullptr, FALSE);
                Relayout(clock);
            }
            break;
        default: break;
    }
}

}  // namespace zentick
