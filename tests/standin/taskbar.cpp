#include <algorithm>
#include <cstdlib>

#include "common/win_handles.h"
#include "standin.h"

namespace standin {
namespace {

constexpr int kNotifyPadding = 6;     // room left of (or above) the clock
constexpr UINT_PTR kRefreshTimer = 7; // sends 1125 to the clock now and then
constexpr UINT kRefreshMs = 5000;
constexpr UINT kClockSizeMessage = WM_USER + 100;
constexpr UINT kClockRefreshMessage = WM_USER + 101;

Taskbar* g_taskbar = nullptr;
bool g_light = false;

// WM_PAINT: `paint` fills the whole client area.
template <typename Paint>
LRESULT PaintClient(HWND hwnd, Paint&& paint) {
    const win::PaintScope scope(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    paint(scope.dc(), r);
    return 0;
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    const win::Brush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush.get());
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
        case WM_TIMER:
            if (wParam == kRefreshTimer && g_taskbar && g_taskbar->clock())
                SendMessageW(g_taskbar->clock(), kClockRefreshMessage, 0, 0);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            return PaintClient(hwnd, [](HDC dc, const RECT& r) {
                FillSolid(dc, r, g_light ? RGB(238, 240, 244) : RGB(20, 28, 40));
            });
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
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
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            return PaintClient(hwnd, [](HDC dc, const RECT& r) { PaintNotifyBackground(dc, r); });
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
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

bool Register(const wchar_t* name, WNDPROC procedure, UINT style = 0, HBRUSH background = nullptr) {
    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = style;
    wc.hbrBackground = background;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

COLORREF NotifyBackgroundAt(int y, int height) {
    const int t = height > 1 ? y * 255 / (height - 1) : 0;
    if (g_light) return RGB(226 + 20 * t / 255, 230 + 18 * t / 255, 236 + 14 * t / 255);
    return RGB(16 + 24 * t / 255, 40 + 40 * t / 255, 80 + 40 * t / 255);
}

void SetLightBackground(bool light) { g_light = light; }

void PaintNotifyBackground(HDC dc, const RECT& client) {
    const int height = client.bottom - client.top;
    for (int y = 0; y < height; ++y) {
        FillSolid(dc, {client.left, client.top + y, client.right, client.top + y + 1}, NotifyBackgroundAt(y, height));
    }
}

Taskbar::Taskbar(const Options& options) : options_(options) {
    g_taskbar = this;
    g_light = options.light;
}

int Taskbar::thickness() const {
    if (options_.thickness > 0) return options_.thickness;
    return horizontal() ? 40 : 62;
}

bool Taskbar::Create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!Register(L"Shell_TrayWnd", TaskbarProcedure) || !Register(L"ReBarWindow32", BandBarProcedure, 0, CreateSolidBrush(RGB(20, 28, 40))) ||
        !Register(L"StandinBand", BandProcedure) || !Register(L"TrayNotifyWnd", NotifyProcedure) ||
        !Register(L"TrayClockWClass", ShellClockProcedure, CS_DBLCLKS))
        return false;
    // Topmost, so that FindWindow meets it before any hidden taskbar of the desktop.
    taskbar_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP | WS_CLIPCHILDREN,
                               0, 0, 100, 40, nullptr, nullptr, instance, nullptr);
    if (!taskbar_) return false;
    bandBar_ = CreateWindowExW(0, L"ReBarWindow32", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10,
                               taskbar_, nullptr, instance, nullptr);
    for (int i = 0; i < 3; ++i)
        CreateWindowExW(0, L"StandinBand", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, bandBar_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
    if (options_.withNotifyArea) {
        notify_ = CreateWindowExW(0, L"TrayNotifyWnd", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10,
                                  taskbar_, nullptr, instance, nullptr);
        if (options_.withClock)
            clock_ = CreateWindowExW(0, L"TrayClockWClass", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, notify_,
                                     nullptr, instance, nullptr);
    }
    Layout();
    if (options_.eagerLayout && !InstallEagerLayout(*this)) return false;
    ShowWindow(taskbar_, SW_SHOWNOACTIVATE);
    SetTimer(taskbar_, kRefreshTimer, kRefreshMs, nullptr);
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    return true;
}

void Taskbar::Layout() {
    if (layingOut_ || !taskbar_) return;
    layingOut_ = true;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const int t = thickness();
    RECT bar{};
    switch (options_.edge) {
        case Edge::kBottom: bar = {0, sh - t, sw, sh}; break;
        case Edge::kTop: bar = {0, 0, sw, t}; break;
        case Edge::kLeft: bar = {0, 0, t, sh}; break;
        case Edge::kRight: bar = {sw - t, 0, sw, sh}; break;
    }
    const int bw = bar.right - bar.left, bh = bar.bottom - bar.top;
    if (retired_) SetWindowPos(taskbar_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(taskbar_, retired_ ? HWND_BOTTOM : HWND_TOPMOST, bar.left, bar.top, bw, bh, SWP_NOACTIVATE);

    int clockW = 0, clockH = 0;
    RECT notifyRect{bw, bh, bw, bh};
    if (notify_) {
        // The notification area's own size first, so the clock's answer can use it.
        if (horizontal()) MoveWindow(notify_, bw - 80, 0, 80, bh, FALSE);
        else MoveWindow(notify_, 0, bh - 80, bw, 80, FALSE);
        if (clock_) {
            lastSizeAnswer_ = SendMessageW(clock_, kClockSizeMessage, 0, 0);
            clockW = LOWORD(lastSizeAnswer_);
            clockH = HIWORD(lastSizeAnswer_);
        }
        if (horizontal()) {
            const int nw = clockW + kNotifyPadding;
            notifyRect = {bw - nw, 0, bw, bh};
            MoveWindow(notify_, notifyRect.left, 0, nw, bh, TRUE);
            if (clock_) MoveWindow(clock_, kNotifyPadding, clockH >= bh ? 0 : (bh - clockH) / 2, clockW, std::min(clockH, static_cast<int>(bh)), TRUE);
        } else {
            const int nh = clockH + kNotifyPadding;
            notifyRect = {0, bh - nh, bw, bh};
            MoveWindow(notify_, 0, notifyRect.top, bw, nh, TRUE);
            if (clock_) MoveWindow(clock_, 0, kNotifyPadding, std::min(clockW, bw), clockH, TRUE);
        }
    }
    // The bands fill what is left.
    const RECT bands = horizontal() ? RECT{0, 0, notifyRect.left - 2, bh} : RECT{0, 0, bw, notifyRect.top - 2};
    MoveWindow(bandBar_, bands.left, bands.top, bands.right - bands.left, bands.bottom - bands.top, TRUE);
    int i = 0;
    for (HWND band = GetWindow(bandBar_, GW_CHILD); band; band = GetWindow(band, GW_HWNDNEXT), ++i) {
        if (horizontal()) MoveWindow(band, 4 + i * 124, 4, 120, bh - 8, TRUE);
        else MoveWindow(band, 4, 4 + i * 44, bw - 8, 40, TRUE);
    }
    layingOut_ = false;
}

}  // namespace standin
