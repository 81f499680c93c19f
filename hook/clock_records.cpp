#include "common/taskbar_windows.h"
#include "hook/clock_parts.h"

namespace zentick {

// Every record changes what the clock shows; new settings change its width
// and its switch period too, and weather may give it a face to switch to.
void StoreRecord(ClockState& state, HWND clock, const COPYDATASTRUCT* data) noexcept {
    const face::Record record = face::StoreRecord(state.face, data);
    if (record == face::Record::kNone) return;
    InvalidateRect(clock, nullptr, FALSE);
    if (record != face::Record::kSettings) {
        SyncSwitchTimer(state, clock);
        return;
    }
    if (const HWND taskbarWindow = taskbar::FindTaskbar()) PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
    RestartSwitchTimer(state, clock);
}

}  // namespace zentick
