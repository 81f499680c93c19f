// What the clock's look depends on besides the records: the DPI of its
// window (the shell is per-monitor aware, so that is its monitor's) and the
// taskbar's light or dark theme.
#include "common/dpi.h"
#include "common/taskbar_theme.h"
#include "hook/clock_parts.h"

namespace zentick {

face::LookChange RefreshLook(ClockState& state, HWND clock) noexcept {
    return face::SetLook(state.face, static_cast<int>(win::WindowDpi(clock)), taskbar::UsesLightTheme());
}

}  // namespace zentick
