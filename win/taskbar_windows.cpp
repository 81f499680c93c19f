#include "win/taskbar_windows.h"

namespace taskbar {

HWND FindTaskbar() noexcept { return FindWindowW(kTaskbarClass, L""); }

HWND FindNotifyArea(HWND taskbar) noexcept {
    return taskbar ? FindWindowExW(taskbar, nullptr, kNotifyAreaClass, L"") : nullptr;
}

HWND FindClock(HWND notifyArea) noexcept {
    return notifyArea ? FindWindowExW(notifyArea, nullptr, kClockClass, nullptr) : nullptr;
}

HWND FindBandBar(HWND taskbar) noexcept {
    return taskbar ? FindWindowExW(taskbar, nullptr, kBandBarClass, nullptr) : nullptr;
}

HWND FindClockWindow() noexcept { return FindClock(FindNotifyArea(FindTaskbar())); }

Edge TaskbarEdge(const RECT& r, int screenWidth, int screenHeight) noexcept {
    const bool vertical = (r.right - r.left) < (r.bottom - r.top);
    if (vertical) return r.right >= screenWidth / 2 ? Edge::kRight : Edge::kLeft;
    return r.bottom >= screenHeight / 2 ? Edge::kBottom : Edge::kTop;
}

}  // namespace taskbar
