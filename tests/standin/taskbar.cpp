// The primary taskbar, "Shell_TrayWnd", in the classic look (task bands, the
// notification area with its TrayClockWClass clock) or Windows 11's (one
// bridge window draws it all; the notification area has no clock window).
#include <algorithm>
#include <cstdlib>

#include "standin.h"
#include "win/handles.h"

namespace standin {
namespace {

constexpr int kNotifyPadding = 6;      // room left of (or above) the clock
constexpr UINT_PTR kRefreshTimer = 7;  // sends 1125 to the clock now and then
constexpr UINT kRefreshMs = 5000;
constexpr UINT_PTR kBusyTimer = 8;  // --busy: a message to itself each time
constexpr UINT kBusyMs = 33;
constexpr UINT kClockSizeMessage = WM_USER + 100;
constexpr UINT kClockRefreshMessage = WM_USER + 101;

Taskbar* g_taskbar = nullptr;

// WM_PAINT: `paint` fills the whole client area.
template <typename Paint>
LRESULT PaintClient(HWND hwnd, Paint&& paint) {
    const win::PaintScope scope(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    paint(scope.dc(), r);
    return 0;
}

LRESULT CALLBACK TaskbarProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SIZE:
            if (g_taskbar) g_taskbar->Layout();
            return 0;
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (!g_taskbar || !data || data->dwData != kControlCode || !data->lpData) return 0;
            std::wstring commands(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
            while (!commands.empty() && commands.back() == L'\0') commands.pop_back();
            return g_taskbar->Control(commands);
        }
        case WM_SETTINGCHANGE:
        case WM_THEMECHANGED:
            // As the shell's taskbar does, the clock hears of it too.
            if (g_taskbar && g_taskbar->clock()) SendMessageW(g_taskbar->clock(), msg, wParam, lParam);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_TIMER:
            if (wParam == kRefreshTimer && g_taskbar && g_taskbar->clock())
                SendMessageW(g_taskbar->clock(), kClockRefreshMessage, 0, 0);
            if (wParam == kBusyTimer) SendMessageW(hwnd, WM_NULL, 0, 0);
            return 0;
        case kStallMessage: Sleep(static_cast<DWORD>(wParam)); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            return PaintClient(hwnd, [](HDC dc, const RECT& r) {
                FillSolid(dc, r, LightBackground() ? RGB(238, 240, 244) : RGB(20, 28, 40));
            });
        case WM_DESTROY:
            // The shell's other taskbars go with it.
            if (g_taskbar) g_taskbar->EndSecondaries();
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK NotifyProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SIZE:
            if (g_taskbar) g_taskbar->Layout();
            return 0;
        case WM_PRINTCLIENT:
            if (lParam & PRF_CLIENT) {
                RECT r;
                GetClientRect(hwnd, &r);
                PaintNotifyBackground(reinterpret_cast<HDC>(wParam), r);
            }
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: return PaintClient(hwnd, [](HDC dc, const RECT& r) { PaintNotifyBackground(dc, r); });
        default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK BandBarProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE) {
        if (g_taskbar) g_taskbar->Layout();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Children of the band bar: coloured blocks where the task buttons would be.
LRESULT CALLBACK BandProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(hwnd, &r);
        const auto shade = static_cast<BYTE>(60 + 30 * (GetWindowLongPtrW(hwnd, GWLP_ID) % 3));
        FillSolid(reinterpret_cast<HDC>(wParam), r, RGB(shade, shade, shade + 20));
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

Taskbar::Taskbar(const Options& options)
    : Bar(0, options.edge, options.thickness, options.layout == Layout::kWin11), options_(options) {
    g_taskbar = this;
    SetLightBackground(options.light);
}

Taskbar::~Taskbar() {
    if (g_taskbar == this) g_taskbar = nullptr;
}

void Taskbar::EndSecondaries() { secondaries_.clear(); }

bool Taskbar::Create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterClassOnce(L"Shell_TrayWnd", TaskbarProcedure) ||
        !RegisterClassOnce(L"ReBarWindow32", BandBarProcedure, 0, CreateSolidBrush(RGB(20, 28, 40))) ||
        !RegisterClassOnce(L"StandinBand", BandProcedure) || !RegisterClassOnce(L"TrayNotifyWnd", NotifyProcedure) ||
        !RegisterClassOnce(L"TrayClockWClass", ShellClockProcedure, CS_DBLCLKS) || !RegisterBridge())
        return false;
    // Topmost, so that FindWindow meets it before any hidden taskbar of the desktop.
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                              100, 40, nullptr, nullptr, instance, nullptr);
    if (!window_) return false;
    // Windows 11 keeps the band bar and the notification area as windows,
    // but the bridge draws what the user sees.
    const DWORD shown = win11() ? 0 : WS_VISIBLE;
    bandBar_ = CreateWindowExW(0, L"ReBarWindow32", nullptr, WS_CHILD | shown | WS_CLIPCHILDREN, 0, 0, 10, 10, window_,
                               nullptr, instance, nullptr);
    for (int i = 0; i < 3; ++i)
        CreateWindowExW(0, L"StandinBand", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, bandBar_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
    if (options_.withNotifyArea) {
        notify_ = CreateWindowExW(0, L"TrayNotifyWnd", L"", WS_CHILD | shown | WS_CLIPCHILDREN, 0, 0, 10, 10, window_,
                                  nullptr, instance, nullptr);
        if (options_.withClock && !win11())
            clock_ = CreateWindowExW(0, L"TrayClockWClass", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, notify_, nullptr,
                                     instance, nullptr);
    }
    if (win11()) bridge_ = CreateBridge(*this);
    Layout();
    if (options_.eagerLayout && !InstallEagerLayout(*this)) return false;
    for (const SecondarySpec& spec : options_.secondaries)
        if (AddSecondary(spec) < 0) return false;
    // Last, so that whoever waits for this bar finds every other one there.
    ShowWindowTold(window_, true);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SetTimer(window_, kRefreshTimer, kRefreshMs, nullptr);
    if (options_.busy) SetTimer(window_, kBusyTimer, kBusyMs, nullptr);
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    return true;
}

int Taskbar::AddSecondary(const SecondarySpec& spec) {
    auto bar = std::make_unique<SecondaryTaskbar>(spec);
    if (!bar->Create()) return -1;
    secondaries_.push_back(std::move(bar));
    return static_cast<int>(secondaries_.size());
}

void Taskbar::Layout() {
    if (layingOut_ || !window_) return;
    layingOut_ = true;
    if (retired_) SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    // The classic bar comes back on top whenever it lays itself out; Windows
    // 11's keeps its place in the z-order.
    PlaceWindow(retired_ ? HWND_BOTTOM : win11() ? nullptr : HWND_TOPMOST);
    RECT client{};
    GetClientRect(window_, &client);
    if (win11())
        LayoutWin11(client.right, client.bottom);
    else
        LayoutClassic(client.right, client.bottom);
    layingOut_ = false;
}

void Taskbar::LayoutClassic(int bw, int bh) {
    int clockW = 0, clockH = 0;
    RECT notifyRect{bw, bh, bw, bh};
    if (notify_) {
        // The notification area's own size first, so the clock's answer can use it.
        if (horizontal())
            MoveWindow(notify_, bw - 80, 0, 80, bh, FALSE);
        else
            MoveWindow(notify_, 0, bh - 80, bw, 80, FALSE);
        if (clock_) {
            lastSizeAnswer_ = SendMessageW(clock_, kClockSizeMessage, 0, 0);
            clockW = LOWORD(lastSizeAnswer_);
            clockH = HIWORD(lastSizeAnswer_);
        }
        if (horizontal()) {
            const int nw = clockW + kNotifyPadding;
            notifyRect = {bw - nw, 0, bw, bh};
            MoveWindowTold(notify_, notifyRect.left, 0, nw, bh, TRUE);
            if (clock_)
                MoveWindowTold(clock_, kNotifyPadding, clockH >= bh ? 0 : (bh - clockH) / 2, clockW,
                               std::min(clockH, static_cast<int>(bh)), TRUE);
        } else {
            const int nh = clockH + kNotifyPadding;
            notifyRect = {0, bh - nh, bw, bh};
            MoveWindowTold(notify_, 0, notifyRect.top, bw, nh, TRUE);
            if (clock_) MoveWindowTold(clock_, 0, kNotifyPadding, std::min(clockW, bw), clockH, TRUE);
        }
    }
    // The bands fill what is left.
    const RECT bands = horizontal() ? RECT{0, 0, notifyRect.left - 2, bh} : RECT{0, 0, bw, notifyRect.top - 2};
    MoveWindow(bandBar_, bands.left, bands.top, bands.right - bands.left, bands.bottom - bands.top, TRUE);
    int i = 0;
    for (HWND band = GetWindow(bandBar_, GW_CHILD); band; band = GetWindow(band, GW_HWNDNEXT), ++i) {
        if (horizontal())
            MoveWindow(band, 4 + i * 124, 4, 120, bh - 8, TRUE);
        else
            MoveWindow(band, 4, 4 + i * 44, bw - 8, 40, TRUE);
    }
}

// The notification area keeps the room of the tray icons, the clock and the
// show-desktop strip, though nothing of it is drawn by its own windows.
void Taskbar::LayoutWin11(int bw, int bh) {
    const RECT client{0, 0, bw, bh};
    if (bridge_) MoveWindowTold(bridge_, 0, 0, bw, bh, TRUE);
    const RECT clock = BridgeClockRect(*this, client);
    const int trayRoom = LookScaled(3 * (16 + 8) + 8);
    const RECT tray = horizontal() ? RECT{clock.left - trayRoom, 0, bw, bh} : RECT{0, clock.top - trayRoom, bw, bh};
    if (notify_) MoveWindowTold(notify_, tray.left, tray.top, tray.right - tray.left, tray.bottom - tray.top, FALSE);
    const RECT bands = horizontal() ? RECT{0, 0, tray.left, bh} : RECT{0, 0, bw, tray.top};
    MoveWindow(bandBar_, bands.left, bands.top, bands.right - bands.left, bands.bottom - bands.top, FALSE);
    if (bridge_) InvalidateRect(bridge_, nullptr, FALSE);
}

RECT Taskbar::ShellClockRect() const { return ClockRectOf(clock_, bridge_); }

}  // namespace standin
