#include "clocks/clock_place.h"

#include <algorithm>
#include <string>
#include <vector>

#include "clocks/uia_clock.h"
#include "protocol/product_names.h"
#include "win/bar_backdrop.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/taskbar_windows.h"

namespace clocks {
namespace {

constexpr int kClockPadding = 8;  // left and right of the system's texts
constexpr const wchar_t* kClockButtonClass = L"ClockButton";
// A child at least this share of the bar long holds others (the task
// bands, the composition content): it is no neighbour of its own.
constexpr int kContainerPercent = 90;

int Scaled(int px, int dpi) { return win::Scale(px, static_cast<UINT>(dpi)); }

bool HasClass(HWND hwnd, const wchar_t* cls) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return std::wstring(name) == cls;
}

// A visible descendant of `parent` of `cls`, or null.
HWND FindVisibleDescendant(HWND parent, const wchar_t* cls) {
    for (HWND child = FindWindowExW(parent, nullptr, nullptr, nullptr); child;
         child = FindWindowExW(parent, child, nullptr, nullptr)) {
        if (HasClass(child, cls) && IsWindowVisible(child)) return child;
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
    if (const HWND show = FindVisibleDescendant(bar, taskbar::kShowDesktopClass); show && GetWindowRect(show, &button))
        end = horizontal ? button.left : button.top;
    else
        end -= Scaled(kShowDesktopStrip, dpi);
    const SIZE size = SystemClockTextSize(dpi);
    if (horizontal) return {end - size.cx, barRect.top, end, barRect.bottom};
    return {barRect.left, end - size.cy, barRect.right, end};
}

// A stretch along the bar, in screen pixels: [from, to).
struct Span {
    int from = 0;
    int to = 0;
};

Span AlongOf(const RECT& r, bool horizontal) { return horizontal ? Span{r.left, r.right} : Span{r.top, r.bottom}; }

// The bar's visible children that stand on it beside others: not ours, not
// one that holds the others.
std::vector<Span> Neighbours(HWND bar, const Span& length, bool horizontal) {
    std::vector<Span> found;
    const int most = (length.to - length.from) * kContainerPercent / 100;
    for (HWND child = GetWindow(bar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        if (!IsWindowVisible(child) || HasClass(child, kChildClockClass) || !GetWindowRect(child, &r) || !NonEmpty(r))
            continue;
        Span s = AlongOf(r, horizontal);
        s.from = std::max(s.from, length.from);
        s.to = std::min(s.to, length.to);
        if (s.to > s.from && s.to - s.from < most) found.push_back(s);
    }
    return found;
}

// The free space at the bar's far end beside its notification area: the
// area's near edge from its window ("TrayNotifyWnd", else a child of the
// shell's at the far end), moved past the icons drawn on the bar beside it;
// the space runs back from there to the nearest child or drawing before it.
ClockRoom FreeRoom(HWND bar, const RECT& barRect, const RECT& ours) {
    const bool horizontal = IsHorizontalBar(barRect);
    const Span length = AlongOf(barRect, horizontal);
    const int thickness = horizontal ? barRect.bottom - barRect.top : barRect.right - barRect.left;
    int end = length.to;
    RECT r{};
    if (const HWND show = FindVisibleDescendant(bar, taskbar::kShowDesktopClass); show && GetWindowRect(show, &r))
        end = std::min(end, AlongOf(r, horizontal).from);
    // Icons lie closer together than half the bar's thickness.
    const int gapMost = thickness / 2;
    const std::vector<Span> neighbours = Neighbours(bar, length, horizontal);
    int notify = end;
    if (const HWND area = taskbar::FindNotifyArea(bar);
        area && IsWindowVisible(area) && GetWindowRect(area, &r) && NonEmpty(r)) {
        notify = std::min(notify, AlongOf(r, horizontal).from);
    } else {
        for (const Span& s : neighbours)
            if (s.to >= end - gapMost && s.from < end) notify = std::min(notify, s.from);
    }
    const std::vector<taskbar::Along> along = taskbar::BarAlong(bar, horizontal, ours);
    const auto drawn = [&](int at) {
        const int i = at - length.from;
        return i >= 0 && i < static_cast<int>(along.size()) &&
               along[static_cast<std::size_t>(i)] == taskbar::Along::kDrawn;
    };
    for (int at = notify - 1, gap = 0; at >= length.from && gap <= gapMost; --at) {
        if (drawn(at)) {
            notify = at;
            gap = 0;
        } else {
            ++gap;
        }
    }
    int from = length.from;
    for (const Span& s : neighbours)
        if (s.to <= notify) from = std::max(from, s.to);
    for (int at = notify - 1; at >= from; --at) {
        if (drawn(at)) {
            from = at + 1;
            break;
        }
    }
    ClockRoom room;
    room.source = ClockSource::kFreeSpace;
    if (notify > from)
        room.rect = horizontal ? RECT{from, barRect.top, notify, barRect.bottom}
                               : RECT{barRect.left, from, barRect.right, notify};
    return room;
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
    // where the system gives its rectangle, else where it is drawn.
    if (!FindWindowExW(bar, nullptr, taskbar::kBridgeClass, nullptr)) return {};
    if (r = AutomationClockRect(bar, barRect); NonEmpty(r)) {
        if (source) *source = ClockSource::kAutomation;
        return r;
    }
    if (source) *source = ClockSource::kEstimate;
    return EstimatedClockRect(bar, barRect);
}

ClockRoom FindClockRoom(HWND bar, const RECT& ours) {
    RECT barRect{};
    if (!GetWindowRect(bar, &barRect) || !NonEmpty(barRect)) return {};
    ClockRoom room;
    const RECT shell = ShellClockRect(bar, &room.source);
    if (!NonEmpty(shell)) return FreeRoom(bar, barRect, ours);
    // Across the bar's whole thickness, and on it.
    const RECT across = IsHorizontalBar(barRect) ? RECT{shell.left, barRect.top, shell.right, barRect.bottom}
                                                 : RECT{barRect.left, shell.top, barRect.right, shell.bottom};
    IntersectRect(&room.rect, &across, &barRect);
    room.slot = true;
    return room;
}

RECT OurClockRect(const RECT& barRect, const ClockRoom& room, int faceLength) {
    const RECT& r = room.rect;
    if (!NonEmpty(r)) return {};
    RECT ours{};
    if (IsHorizontalBar(barRect)) {
        const int width = room.slot ? r.right - r.left : std::clamp<int>(faceLength, 0, r.right - r.left);
        ours = {r.right - width, barRect.top, r.right, barRect.bottom};
    } else {
        const int height = room.slot ? r.bottom - r.top : std::clamp<int>(faceLength, 0, r.bottom - r.top);
        ours = {barRect.left, r.bottom - height, barRect.right, r.bottom};
    }
    RECT inside{};
    IntersectRect(&inside, &ours, &barRect);
    return inside;
}

}  // namespace clocks
