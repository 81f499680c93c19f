// Whether the taskbar is light or dark, and the colour clock text takes on
// it. Both programs draw clocks on the taskbar and follow the user's choice.
#pragma once

#include <windows.h>

namespace taskbar {

// The user's Personalize key, under HKEY_CURRENT_USER.
constexpr const wchar_t* kPersonalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// "SystemUsesLightTheme" = 1 under that key (Windows 10 1903 and later,
// Windows 11); false when the value is missing, as on every older system,
// whose taskbars are dark.
bool UsesLightTheme() noexcept;

// White on a dark taskbar, near-black on a light one.
constexpr COLORREF kTextOnDark = RGB(255, 255, 255);
constexpr COLORREF kTextOnLight = RGB(26, 26, 26);
constexpr COLORREF ClockTextColour(bool light) noexcept { return light ? kTextOnLight : kTextOnDark; }

}  // namespace taskbar
