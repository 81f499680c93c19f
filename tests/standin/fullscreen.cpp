// A window over one whole monitor, as a game or a video: foreground, not
// topmost. The bars of that monitor step down below it, as the shell's
// taskbars do for a full-screen window.
#include "standin.h"

namespace standin {
namespace {

constexpr const wchar_t* kFullScreenClass = L"StandinFullScreen";
HWND g_window = nullptr;
int g_monitor = -1;

LRESULT CALLBACK FullScreenProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(hwnd, &r);
        FillSolid(reinterpret_cast<HDC>(wParam), r, kFullScreenColour);
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

bool OpenFullScreen(int monitor, const std::vector<Bar*>& bars) {
    RECT m{};
    if (g_window || !MonitorRect(monitor, m) || !RegisterClassOnce(kFullScreenClass, &FullScreenProcedure))
        return false;
    for (Bar* bar : bars)
        if (bar->monitor() == monitor) bar->SetRude(true);
    g_window = CreateWindowExW(0, kFullScreenClass, L"全屏", WS_POPUP, m.left, m.top, m.right - m.left,
                               m.bottom - m.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!g_window) return false;
    g_monitor = monitor;
    ShowWindow(g_window, SW_SHOW);
    SetWindowPos(g_window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(g_window);
    UpdateWindow(g_window);
    RaiseWindowEvent(EVENT_OBJECT_SHOW, g_window);
    RaiseWindowEvent(EVENT_OBJECT_LOCATIONCHANGE, g_window);
    RaiseWindowEvent(EVENT_SYSTEM_FOREGROUND, g_window);
    return true;
}

void CloseFullScreen(const std::vector<Bar*>& bars) {
    if (!g_window) return;
    RaiseWindowEvent(EVENT_OBJECT_HIDE, g_window);
    DestroyWindowTold(g_window);
    g_window = nullptr;
    for (Bar* bar : bars)
        if (bar->monitor() == g_monitor) bar->SetRude(false);
    g_monitor = -1;
    if (const HWND now = GetForegroundWindow()) RaiseWindowEvent(EVENT_SYSTEM_FOREGROUND, now);
}

}  // namespace standin
