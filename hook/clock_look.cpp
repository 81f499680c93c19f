// What the clock's look depends on besides the records: the DPI of its
// window (the shell is per-monitor aware, so that is its monitor's) and the
// taskbar's light or dark theme.
#include "hook/clock_parts.h"
#include "win/dpi.h"
#include "win/taskbar_theme.h"

namespace zentick {
namespace {

void ArmThemeWatch(ClockState& state) noexcept {
    if (!state.themeKey || !state.themeChanged) return;
    if (RegNotifyChangeKeyValue(state.themeKey.get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, state.themeChanged.get(),
                                TRUE) != ERROR_SUCCESS)
        state.themeChanged.reset();
}

}  // namespace

face::LookChange RefreshLook(ClockState& state, HWND clock) noexcept {
    return face::SetLook(state.face, static_cast<int>(win::WindowDpi(clock)), taskbar::UsesLightTheme());
}

void WatchTheme(ClockState& state) noexcept {
    // Systems before Windows 10 1903 have no such key: nothing to watch.
    state.themeKey = win::OpenRegistryKey(HKEY_CURRENT_USER, taskbar::kPersonalizeKey, KEY_NOTIFY | KEY_QUERY_VALUE);
    if (!state.themeKey) return;
    state.themeChanged.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ArmThemeWatch(state);
}

bool ThemeKeyChanged(ClockState& state) noexcept {
    if (!state.themeChanged || WaitForSingleObject(state.themeChanged.get(), 0) != WAIT_OBJECT_0) return false;
    ArmThemeWatch(state);
    return true;
}

}  // namespace zentick
