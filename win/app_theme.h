// Whether the user's apps are light or dark (the choice Windows 10 1809 and
// later offer), and how far apart two colours read.
#pragma once

#include <windows.h>

namespace win {

// "AppsUseLightTheme" under the user's Personalize key: false only when it
// is 0; a system without the value (before Windows 10 1809) has light apps.
bool AppsUseLightTheme() noexcept;

// Whether a WM_SETTINGCHANGE (its lParam) tells of a new light or dark
// choice ("ImmersiveColorSet").
bool IsThemeChange(LPARAM lParam) noexcept;

// The contrast ratio of two colours by their relative luminance (WCAG 2):
// 1 for the same colour, 21 for black on white.
double ContrastRatio(COLORREF a, COLORREF b) noexcept;

}  // namespace win
