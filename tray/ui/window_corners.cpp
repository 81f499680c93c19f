#include "ui/window_corners.h"

#include <dwmapi.h>

namespace ui {
namespace {

// Newer than the headers the build targets; Windows 11 brought them.
constexpr DWORD kCornerPreference = 33;  // DWMWA_WINDOW_CORNER_PREFERENCE
constexpr int kRound = 2;                // DWMWCP_ROUND

}  // namespace

bool RoundCorners(HWND window) noexcept {
    const int preference = kRound;
    return SUCCEEDED(DwmSetWindowAttribute(window, kCornerPreference, &preference, sizeof(preference)));
}

}  // namespace ui
