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

// White on a dark taskbar, black on a light one: the one DarkTextReads
// chooses is 7:1 or more against any bar but a mid-grey one (luminance 0.1
// to 0.3), where no colour reaches it.
constexpr COLORREF kTextOnDark = RGB(255, 255, 255);
constexpr COLORREF kTextOnLight = RGB(0, 0, 0);
constexpr COLORREF ClockTextColour(bool light) noexcept { return light ? kTextOnLight : kTextOnDark; }

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(COLORREF colour) noexcept;
// Whether the near-black text reads better than the white on a background of
// `luminance`: the one of higher contrast. Where both contrast about alike
// the theme decides, so a mid-grey bar keeps the colour the user's theme gives.
bool DarkTextReads(double luminance, bool lightTheme) noexcept;
// The mean luminance of what `dc` holds in (0, 0, width, height), from a grid
// of samples; -1 when nothing could be read.
double MeanLuminance(HDC dc, int width, int height) noexcept;

}  // namespace taskbar
