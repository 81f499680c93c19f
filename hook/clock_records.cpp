#include "common/taskbar_windows.h"
#include "hook/clock_parts.h"

namespace zentick {

// New settings change the clock's width and its switch period.
void StoreRecord(ClockState& state, HWND clock, const COPYDATASTRUCT* data) noexcept {
    if (face::StoreRecord(state.face, data) != face::Record::kSettings) return;
    if (const HWND taskbarWindow = taskbar::FindTaskbar()) PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
    RestartSwitchTimer(state, clock);
}

}  // namespace zentick
