// Finding the shell's taskbar windows by class. Both deliverables use these.
#pragma once

#include <windows.h>

namespace taskbar {

constexpr const wchar_t* kTaskbarClass = L"Shell_TrayWnd";
constexpr const wchar_t* kNotifyAreaClass = L"TrayNotifyWnd";
constexpr const wchar_t* kClockClass = L"TrayClockWClass";
constexpr const wchar_t* kBandBarClass = L"ReBarWindow32";
// The taskbar of every other monitor.
constexpr const wchar_t* kSecondaryTaskbarClass = L"Shell_SecondaryTrayWnd";
// Windows 11's composition content, which draws the bar (its clock too).
constexpr const wchar_t* kBridgeClass = L"Windows.UI.Composition.DesktopWindowContentBridge";
constexpr const wchar_t* kShowDesktopClass = L"TrayShowDesktopButtonWClass";

// Top-level "Shell_TrayWnd" with an empty title, or null.
HWND FindTaskbar() noexcept;
// Its "TrayNotifyWnd" child with an empty title, or null.
HWND FindNotifyArea(HWND taskbar) noexcept;
// The notification area's clock child (any title), or null.
HWND FindClock(HWND notifyArea) noexcept;
// The taskbar's band bar, or null.
HWND FindBandBar(HWND taskbar) noexcept;
// taskbar -> notification area -> clock, or null when any step is missing.
HWND FindClockWindow() noexcept;

// The taskbar's edge, from its screen rectangle: vertical when narrower than
// high; bottom or right when its far edge reaches past the screen's middle.
enum class Edge { kBottom, kTop, kLeft, kRight };
Edge TaskbarEdge(const RECT& taskbarRect, int screenWidth, int screenHeight) noexcept;

}  // namespace taskbar
