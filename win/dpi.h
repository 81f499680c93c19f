// Dots per inch of windows and monitors, on every Windows the programs run
// on: the per-monitor calls where the system has them, the system's DPI
// otherwise. Layouts are written for 96 DPI and scaled with Scale().
#pragma once

#include <windows.h>

namespace win {

constexpr UINT kDefaultDpi = 96;
// The messages of a DPI change, newer than the headers the build targets.
constexpr UINT kMsgDpiChanged = 0x02E0;             // WM_DPICHANGED, to top-level windows
constexpr UINT kMsgDpiChangedAfterParent = 0x02E3;  // WM_DPICHANGED_AFTERPARENT, to child windows

// The DPI `hwnd` is drawn at (GetDpiForWindow), else the system's.
UINT WindowDpi(HWND hwnd) noexcept;
// The DPI of `monitor` (GetDpiForMonitor), else the system's. For a window
// about to be placed on that monitor; the tray program only (it loads shcore).
UINT MonitorDpi(HMONITOR monitor) noexcept;
// The system's DPI (the screen's LOGPIXELSY).
UINT SystemDpi() noexcept;

// `pixels` at 96 DPI scaled to `dpi`, rounded to the nearest pixel.
constexpr int Scale(int pixels, UINT dpi) noexcept {
    const long long scaled = static_cast<long long>(pixels) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kDefaultDpi / 2) / kDefaultDpi
                                        : -((-scaled + kDefaultDpi / 2) / kDefaultDpi));
}

// The picture scale drawn by the build that suits `dpi`: 100, 150 or 200
// (per cent), the smallest at least as large as the DPI needs, so a picture
// is only ever scaled down.
constexpr int PictureScale(UINT dpi) noexcept { return dpi <= 96 ? 100 : dpi <= 144 ? 150 : 200; }
// The largest of them no larger than the DPI needs, for a picture used as it
// is, unscaled (a menu item's bitmap is cut to the check-mark size).
constexpr int PictureScaleAtMost(UINT dpi) noexcept { return dpi >= 192 ? 200 : dpi >= 144 ? 150 : 100; }

}  // namespace win
