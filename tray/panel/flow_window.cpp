#include "flow_window.h"

#include "taskbar_windows.h"

namespace panel {
namespace {

constexpr ui::WindowClass kClass{L"_Vexmo_LunarCalendar_FlowWindow", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                                 reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr};

}  // namespace

POINT PopupPosition(const RECT* taskbarRect, int sw, int sh) {
    if (!taskbarRect) return {0, 0};
    const RECT& t = *taskbarRect;
    const int w = t.right - t.left, h = t.bottom - t.top;
    if (w >= h) {  // horizontal
        const int x = sw - CFlowWindow::kWidth;
        return t.bottom >= sh / 2 ? POINT{x, sh - h - CFlowWindow::kHeight} : POINT{x, t.bottom};
    }
    const int y = sh - CFlowWindow::kHeight;
    return t.right >= sw / 2 ? POINT{t.left - CFlowWindow::kWidth, y} : POINT{t.right, y};
}

bool CFlowWindow::CreatePanel() {
    const RECT r{0, 0, kWidth, kHeight};
    if (!Create(kClass, nullptr, r, L"", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                WS_EX_TOOLWINDOW))
        return false;
    Hide();
    return true;
}

void CFlowWindow::PlaceNearTaskbar() {
    RECT bar{};
    const HWND taskbarWindow = taskbar::FindTaskbar();
    const bool found = taskbarWindow && GetWindowRect(taskbarWindow, &bar);
    const POINT p = PopupPosition(found ? &bar : nullptr, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(hwnd(), p.x, p.y, kWidth, kHeight, FALSE);
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
}

bool CFlowWindow::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return ui::Dispatch<CFlowWindow>(this,
                                     {
                                         {WM_CREATE, &CFlowWindow::OnCreate},
                                         {WM_PAINT, &CFlowWindow::OnPaint},
                                         {WM_NCHITTEST, &CFlowWindow::OnHitTest},
                                     },
                                     msg, wParam, lParam, result);
}

LRESULT CFlowWindow::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    PlaceNearTaskbar();
    return 0;
}

// A plain card until the real drawing arrives.
LRESULT CFlowWindow::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    ui::PaintBuffered(hwnd(), dc, [](HDC memory, const RECT& client) {
        FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    });
    EndPaint(hwnd(), &ps);
    return 0;
}

LRESULT CFlowWindow::OnHitTest(UINT, WPARAM, LPARAM, bool&) { return HTCLIENT; }

}  // namespace panel
