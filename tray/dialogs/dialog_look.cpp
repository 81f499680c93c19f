#include "dialogs/dialog_look.h"

#include <dwmapi.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <clocale>

#include "res/resource_ids.h"

namespace dialogs {

void ApplyRegularFont(HWND dialog, win::Font& font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!font && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        font.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    if (font) {
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    _wsetlocale(LC_ALL, L"chs");
}

void CentreInWorkArea(HWND dialog) {
    RECT r{};
    GetWindowRect(dialog, &r);
    MONITORINFO info{sizeof(info)};
    if (!GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &info)) return;
    const RECT& work = info.rcWork;
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - w) / 2,
                 work.top + (work.bottom - work.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetSmallIcon(HWND dialog, win::Icon& icon) {
    icon.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
    if (icon) SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.get()));
}

bool CompositionEnabled() {
    BOOL enabled = FALSE;
    return SUCCEEDED(DwmIsCompositionEnabled(&enabled)) && enabled;
}

bool PaintBackground(HWND dialog, HDC dc, const RECT& client) {
    if (!CompositionEnabled()) {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return false;
    }
    if (HTHEME theme = OpenThemeData(dialog, L"WINDOW")) {
        DrawThemeBackground(theme, dc, WP_DIALOG, 0, &client, nullptr);
        CloseThemeData(theme);
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    return true;
}

LRESULT TransparentStatic(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

}  // namespace dialogs
