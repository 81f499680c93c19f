#include "common/taskbar_windows.h"
#include "hook/clock_parts.h"

namespace zentick {

// Every record changes what the clock shows; new settings change its width
// and its switch period too, weather may give it a face to switch to, and a
// new text size changes its font and width.
void StoreRecord(ClockState& state, HWND clock, const COPYDATASTRUCT* data) noexcept {
    switch (face::StoreRecord(state.face, data)) {
        case face::Record::kNone: return;
        case face::Record::kSettings:
            if (const HWND taskbarWindow = taskbar::FindTaskbar()) PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
            RestartSwitchTimer(state, clock);
            break;
        case face::Record::kTextSize:
            if (RefreshLook(state, clock).font) Relayout(clock);
            break;
        default: SyncSwitchTimer(state, clock); break;
    }
    InvalidateRect(clock, nullptr, FALSE);
}

}  // namespace zentick
