// Whether the taskbar is light or dark, and the colour clock text takes on
// it. Both programs draw clocks on the taskbar and follow the user's choice.
#pragma once

#include <windows.h>

namespace taskbar {

// "SystemUsesLightTheme" = 1 under the user's Personalize key (Windows 10
// 1903 and later, Windows 11); false when the value is missing, as on every
// older system, whose taskbars are dark.
bool UsesLightTheme() noexcept;
constexpr const wchar_t* kPersonalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// White on a dark taskbar, near-black on a light one.
constexpr COLORREF kTextOnDark = RGB(255, 255, 255);
constexpr COLORREF kTextOnLight = RGB(26, 26, 26);
constexpr COLORREF ClockTextColour(bool light) noexcept { return light ? kTextOnLight : kTextOnDark; }

// True for the messages that may follow a change of the light or dark
// choice: WM_THEMECHANGED, and WM_SETTINGCHANGE naming "ImmersiveColorSet".
bool IsThemeChange(UINT msg, LPARAM lParam) noexcept;

}  // namespace taskbar
