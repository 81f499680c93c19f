// Rounded corners for the program's popups where the system draws them
// (Windows 11); elsewhere the request fails and the corners stay square.
#pragma once

#include <windows.h>

namespace ui {

// Asks the window manager to round `window`'s corners
// (DWMWA_WINDOW_CORNER_PREFERENCE, DWMWCP_ROUND); false where it cannot.
bool RoundCorners(HWND window) noexcept;

}  // namespace ui
