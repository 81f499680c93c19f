#include "clocks/clock_place.h"

#include <algorithm>
#include <string>

#include "clocks/uia_clock.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/taskbar_windows.h"

namespace clocks {
namespace {

constexpr int kClockPadding = 8;  // left and right of the system's texts
constexpr const wchar_t* kClockButtonClass = L"ClockButton";
constexpr const wchar_t* kShowDesktopClass = L"TrayShowDesktopButtonWClass";

int Scaled(int px, int dpi) { return win::Scale(px, static_cast<UINT>(dpi)); }

// A visible descendant of `parent` of `cls`, or null.
HWND FindVisibleDescendant(HWND parent, const wchar_t* cls) {
    for (HWND child = FindWindowExW(parent, nullptr, nullptr, nullptr); child;
         child = FindWindowExW(parent, child, nullptr, nullptr)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (std::wstring(name) == cls && IsWindowVisible(child)) return child;
        if (const HWND deeper = FindVisibleDescendant(child, cls)) return deeper;
    }
    return nullptr;
}

bool NonEmpty(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

// The room the system's own clock texts take: the time above the short date,
// in the icon-title font, padded.
SIZE SystemClockTextSize(int dpi) {
    wchar_t time[64] = {}, date[64] = {};
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time, 64);
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 64, nullptr);
    LOGFONTW lf{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    lf.lfHeight = -Scaled(12, dpi);
    const win::Font font(CreateFontIndirectW(&lf));
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    SIZE t{}, d{};
    if (dc && font) {
        const win::SelectGuard select(dc.get(), font.get());
        GetTextExtentPoint32W(dc.get(), time, static_cast<int>(wcslen(time)), &t);
        GetTextExtentPoint32W(dc.get(), date, static_cast<int>(wcslen(date)), &d);
    }
    return {std::max(t.cx, d.cx) + 2 * Scaled(kClockPadding, dpi), t.cy + d.cy + Scaled(kClockPadding, dpi)};
}

RECT EstimatedClockRect(HWND bar, const RECT& barRect) {
    const int dpi = static_cast<int>(win::WindowDpi(bar));
    RECT area = barRect;
    if (const HWND notify = FindWindowExW(bar, nullptr, taskbar::kNotifyAreaClass, nullptr)) {
        RECT n{};
        if (GetWindowRect(notify, &n) && NonEmpty(n)) area = n;
    }
    const bool horizontal = IsHorizontalBar(barRect);
    // The far end: up to the show-desktop button, or short of its strip.
    int end = horizontal ? area.right : area.bottom;
    RECT button{};
    if (const HWND show = FindVisibleDescendant(bar, kShowDesktopClass); show && GetWindowRect(show, &button))
        end = horizontal ? button.left : button.top;
    else
        end -= Scaled(kShowDesktopStrip, dpi);
    const SIZE size = SystemClockTextSize(dpi);
    if (horizontal) return {end - size.cx, barRect.top, end, barRect.bottom};
    return {barRect.left, end - size.cy, barRect.right, end};
}

}  // namespace

bool IsHorizontalBar(const RECT& r) { return r.right - r.left >= r.bottom - r.top; }

RECT MonitorRectOf(HWND hwnd) {
    MONITORINFO info{sizeof(info)};
    if (const HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST); GetMonitorInfoW(monitor, &info))
        return info.rcMonitor;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT ShellClockRect(HWND bar, ClockSource* source) {
    RECT barRect{};
    if (!GetWindowRect(bar, &barRect) || !NonEmpty(barRect)) return {};
    RECT r{};
    for (const wchar_t* cls : {kClockButtonClass, taskbar::kClockClass}) {
        if (const HWND clock = FindVisibleDescendant(bar, cls); clock && GetWindowRect(clock, &r) && NonEmpty(r)) {
            if (source) *source = ClockSource::kWindow;
            return r;
        }
    }
    // Windows 11: the clock element of the taskbar's composition content,
    // where the system gives its rectangle.
    if (r = AutomationClockRect(bar, barRect); NonEmpty(r)) {
        if (source) *source = ClockSource::kAutomation;
        return r;
    }
    if (source) *source = ClockSource::kEstimate;
    return EstimatedClockRect(bar, barRect);
}

RECT OurClockRect(const RECT& barRect, const RECT& shellClock, int faceLength) {
    if (IsHorizontalBar(barRect)) {
        const int width = std::max<int>(faceLength, shellClock.right - shellClock.left);
        return {shellClock.right - width, barRect.top, shellClock.right, barRect.bottom};
    }
    const int height = std::max<int>(faceLength, shellClock.bottom - shellClock.top);
    return {barRect.left, shellClock.bottom - height, barRect.right, shellClock.bottom};
}

}  // namespace clocks
