// Where the stand-in's bars go, the win events their changes raise, and
// how their backgrounds are drawn.
#include <algorithm>
#include <vector>

#include "standin.h"
#include "win/handles.h"

namespace standin {
namespace {

// Turns a bar's monitor, edge and thickness into a screen rectangle, moves the window there and
// raises win events for the change. Placement runs from MonitorRect through EdgeRect and
// Bar::PlacedRect to Bar::PlaceWindow, while the "Told" helpers serve windows moved, shown or
// destroyed directly. Painting goes through SelfPainting, which gives a paint function an
// off-screen DC and copies the result to the window. The quiet flag, the light flag and the
// measured DPI are shared by the whole process.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    auto* list = reinterpret_cast<std::vector<RECT>*>(param);
    MONITORINFO info{sizeof(info)};
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    // The primary monitor goes to the front whatever the enumeration order, so index 0 means the
    // primary one.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        list->insert(list->begin(), info.rcMonitor);
    else
        list->push_back(info.rcMonitor);
    return TRUE;
}

// Wine is told from Windows by the wine_get_version export of its ntdll; the static keeps the
// first answer.
bool SystemRaisesWindowEvents() {
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return !wine;
}

}  // namespace

// Enumerates afresh on each call, so a changed display layout is seen at once. An index out of
// range returns false and leaves rect untouched.
bool MonitorRect(int index, RECT& rect) {
    std::vector<RECT> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (index < 0 || index >= static_cast<int>(monitors.size())) return false;
    rect = monitors[static_cast<std::size_t>(index)];
    return true;
}

bool IsHorizontal(Edge edge) { return edge == Edge::kBottom || edge == Edge::kTop; }

// pushedOut moves the rectangle off the screen across its edge without changing its size. With a
// monitor bottom of 1080, t = 40 and pushedOut = 38, a bottom bar spans 1078 to 1118, so 2 px stay
// visible.
RECT EdgeRect(const RECT& m, Edge edge, int t, int pushedOut) {
    switch (edge) {
        case Edge::kBottom: return {m.left, m.bottom - t + pushedOut, m.right, m.bottom + pushedOut};
        case Edge::kTop: return {m.left, m.top - pushedOut, m.right, m.top + t - pushedOut};
        case Edge::kLeft: return {m.left - pushedOut, m.top, m.left + t - pushedOut, m.bottom};
        case Edge::kRight: return {m.right - t + pushedOut, m.top, m.right + pushedOut, m.bottom};
    }
    return m;
}

namespace {
bool g_quiet = false;
}  // namespace

void SetQuiet(bool quiet) { g_quiet = quiet; }

// Silent where the system raises these events itself, as a second one would count the change
// twice.
void RaiseWindowEvent(DWORD event, HWND hwnd) {
    if (!g_quiet && !SystemRaisesWindowEvents() && hwnd) NotifyWinEvent(event, hwnd, OBJID_WINDOW, CHILDID_SELF);
}

void MoveWindowTold(HWND hwnd, int x, int y, int width, int height, bool repaint) {
    RECT before{};
    GetWindowRect(hwnd, &before);
    MoveWindow(hwnd, x, y, width, height, repaint);
    RECT after{};
    GetWindowRect(hwnd, &after);
    // Compares the real rectangles, so a move to the same place raises nothing.
    if (!EqualRect(&before, &after)) RaiseWindowEvent(EVENT_OBJECT_LOCATIONCHANGE, hwnd);
}

void ShowWindowTold(HWND hwnd, bool show) {
    const bool was = IsWindowVisible(hwnd) != FALSE;
    ShowWindow(hwnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (was != show) RaiseWindowEvent(show ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, hwnd);
}

void DestroyWindowTold(HWND hwnd) {
    if (!hwnd) return;
    // Raised first, while the handle still names a window.
    RaiseWindowEvent(EVENT_OBJECT_DESTROY, hwnd);
    DestroyWindow(hwnd);
}

// Scales a length given at 96 DPI, rounding to the nearest pixel: 48 becomes 60 at 120 DPI. The
// DPI is read once, and 96 stands in when it cannot be read.
int LookScaled(int pixels) {
    static const int dpi = [] {
        const win::WindowDc screen(nullptr);
        const int caps = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
        return caps > 0 ? caps : 96;
    }();
    return MulDiv(pixels, dpi, 96);
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    const win::Brush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush.get());
}

// A window procedure body for windows that draw themselves whole. The paint function must fill the
// client area, since nothing is erased beforehand.
LRESULT SelfPainting(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, PaintFn paint, bool everySecond) {
    constexpr UINT_PTR kRepaintTimer = 1;  // the same id the takeover uses for its repaint
    switch (msg) {
        case WM_CREATE:
            if (everySecond) SetTimer(hwnd, kRepaintTimer, 1000, nullptr);
            return 0;
        case WM_TIMER:  // any: the classic clock is repainted by the takeover's timers after a restore too
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        // Claims the erase is done; the finished picture is copied over in one go, which avoids
        // flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            const win::PaintScope scope(hwnd);
            RECT client;
            GetClientRect(hwnd, &client);
            const win::MemoryDc memory(CreateCompatibleDC(scope.dc()));
            // A client area of zero width or height still asks for a bitmap of at least 1 by 1.
            const win::Bitmap bitmap(
                CreateCompatibleBitmap(scope.dc(), std::max(1L, client.right), std::max(1L, client.bottom)));
            if (!memory || !bitmap) return 0;
            // Declared last, so it is destroyed first, before the bitmap and the memory DC it
            // refers to.
            const win::SelectGuard select(memory.get(), bitmap.get());
            paint(hwnd, memory.get(), client);
            BitBlt(scope.dc(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
            return 0;
        }
        default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

bool RegisterClassOnce(const wchar_t* name, WNDPROC procedure, UINT style, HBRUSH background) {
    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = style;
    wc.hbrBackground = background;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    // A class registered earlier counts as success, and keeps the procedure, style and background
    // it was first given.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

namespace {
bool g_light = false;
}  // namespace

// A vertical gradient, with t running from 0 at the top row to 255 at the bottom one. In the dark
// look a height of 40 goes from RGB(16, 40, 80) at y = 0 to RGB(40, 80, 120) at y = 39.
COLORREF NotifyBackgroundAt(int y, int height) {
    const int t = height > 1 ? y * 255 / (height - 1) : 0;
    if (g_light) return RGB(226 + 20 * t / 255, 230 + 18 * t / 255, 236 + 14 * t / 255);
    return RGB(16 + 24 * t / 255, 40 + 40 * t / 255, 80 + 40 * t / 255);
}

void SetLightBackground(bool light) { g_light = light; }
bool LightBackground() { return g_light; }

void PaintNotifyBackground(HDC dc, const RECT& client) {
    const int height = client.bottom - client.top;
    for (int y = 0; y < height; ++y) {
        FillSolid(dc, {client.left, client.top + y, client.right, client.top + y + 1}, NotifyBackgroundAt(y, height));
    }
}

// Darkens the tint to 160/255 at the first line and leaves it unchanged at the last: a channel of
// 200 runs from 125 to 200. A thickness of 1 or less gives the full tint.
COLORREF ModernBackgroundAt(int at, int thickness, COLORREF tint) {
    const int t = thickness > 1 ? at * 255 / (thickness - 1) : 255;
    auto shade = [t](int c) { return static_cast<BYTE>(c * (160 + 95 * t / 255) / 255); };
    return RGB(shade(GetRValue(tint)), shade(GetGValue(tint)), shade(GetBValue(tint)));
}

// The offset and thickness let a window that covers part of a bar paint the matching slice of the
// bar's gradient. A thickness of 0 or less takes the client area as the whole bar.
void PaintModernBackground(HDC dc, const RECT& client, bool horizontal, COLORREF tint, POINT offset, int thickness) {
    if (thickness <= 0) thickness = horizontal ? client.bottom - client.top : client.right - client.left;
    const int across = horizontal ? client.bottom - client.top : client.right - client.left;
    for (int i = 0; i < across; ++i) {
        const COLORREF c = ModernBackgroundAt(i + (horizontal ? offset.y : offset.x), thickness, tint);
        const RECT line = horizontal ? RECT{client.left, client.top + i, client.right, client.top + i + 1}
                                     : RECT{client.left + i, client.top, client.left + i + 1, client.bottom};
        FillSolid(dc, line, c);
    }
}

// Bar ------------------------------------------------------------------------

Bar::Bar(int monitor, Edge edge, int thickness, bool win11Look)
    : monitor_(monitor), edge_(edge), thickness_(thickness), win11Look_(win11Look) {}

// An explicit thickness wins and is used unscaled; otherwise the default depends on the look and
// the direction, and only the Windows 11 look scales with the DPI.
int Bar::thickness() const {
    if (thickness_ > 0) return thickness_;
    if (!horizontal()) return win11Look_ ? LookScaled(62) : 62;
    return win11Look_ ? LookScaled(48) : 40;
}

// A clock window is measured directly; under a bridge the clock is only drawn, so its place is
// computed and mapped to the screen. With neither, the rectangle stays empty.
RECT Bar::ClockRectOf(HWND button, HWND bridge) const {
    RECT r{};
    if (button) {
        GetWindowRect(button, &r);
    } else if (bridge) {
        RECT client{};
        GetClientRect(window_, &client);
        r = BridgeClockRect(*this, client);
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

bool Bar::PlacedRect(RECT& rect) const {
    RECT monitor{};
    if (!MonitorRect(monitor_, monitor)) return false;
    rect = EdgeRect(monitor, edge_, thickness(), pushedOut_);
    return true;
}

void Bar::PlaceWindow(HWND insertAfter) {
    RECT r{};
    if (!window_ || !PlacedRect(r)) return;
    // Under a full-screen window a request for the top becomes one for the non-topmost band. A
    // null insertAfter is left alone, as it means the z-order must not change.
    if (underFullScreen_ && insertAfter) insertAfter = HWND_NOTOPMOST;
    RECT before{};
    GetWindowRect(window_, &before);
    // The neighbour above is noted before the move, so that a reorder event is raised only when it
    // really changed.
    const HWND above = GetWindow(window_, GW_HWNDPREV);
    SetWindowPos(window_, insertAfter, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE | (insertAfter ? 0 : SWP_NOZORDER));
    if (!EqualRect(&before, &r)) RaiseWindowEvent(EVENT_OBJECT_LOCATIONCHANGE, window_);
    if (insertAfter && GetWindow(window_, GW_HWNDPREV) != above) RaiseWindowEvent(EVENT_OBJECT_REORDER, window_);
}

void Bar::MoveTo(Edge edge, int thickness) {
    edge_ = edge;
    // Zero or less keeps the current setting, which may itself be the default for the new
    // direction.
    if (thickness > 0) thickness_ = thickness;
    pushedOut_ = 0;
    Layout();
}

void Bar::Slide(bool away) {
    const int target = away ? thickness() - 2 : 0;
    // In a few steps, as the system animates it.
    constexpr int kSteps = 4;
    const int from = pushedOut_;
    for (int i = 1; i <= kSteps; ++i) {
        // Interpolated from the current position, so the last step lands exactly on the target. A
        // 40 px bar sliding away goes through 9, 19, 28 and 38. The calling thread is blocked for
        // the three pauses between steps.
        pushedOut_ = from + (target - from) * i / kSteps;
        Layout();
        if (i < kSteps) Sleep(15);
    }
}

void Bar::SetTint(COLORREF tint) {
    tint_ = tint;
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Bar::SetStripIcon(COLORREF colour) {
    stripIcon_ = colour;
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Bar::Front() {
    PlaceWindow(HWND_TOPMOST);
    SetForegroundWindow(window_);
    // Raised even when PlaceWindow found the z-order unchanged.
    RaiseWindowEvent(EVENT_OBJECT_REORDER, window_);
    RaiseWindowEvent(EVENT_SYSTEM_FOREGROUND, window_);
}

void Bar::SetRude(bool underFullScreen) {
    // Set before PlaceWindow, which reads it to choose the z-order band.
    underFullScreen_ = underFullScreen;
    PlaceWindow(HWND_TOPMOST);
}

}  // namespace standin
