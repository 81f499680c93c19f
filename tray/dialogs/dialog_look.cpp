/*
 * Sets a dialog's font, icon, position, title bar and background, and keeps them right when the
 * DPI or the app theme changes. TakeOverDpiScaling turns off the system's rescaling and reports
 * the starting DPI; the caller keeps that number and its font, and hands both to FollowDpiChange,
 * which scales the children and has ApplyRegularFont make the font again. The painting helpers
 * work together: PaintBackground fills the client area, and TransparentStatic lets it show through
 * the texts.
 */
#include "dialogs/dialog_look.h"

#include <dwmapi.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <clocale>

#include "res/resource_ids.h"
#include "win/app_theme.h"
#include "win/dpi.h"

namespace dialogs {

namespace {

// Looked up at run time: Windows 10 1607 and 1703 brought them.
using MetricsForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using DialogBehaviourFn = BOOL(WINAPI*)(HWND, int, int);
constexpr int kDialogScalingOff = 1;  // DDC_DISABLE_ALL
// DWMWA_USE_IMMERSIVE_DARK_MODE from Windows 10 20H1 on, and the number the
// builds before it (1809 to 1909) took.
constexpr DWORD kDarkModeAttribute = 20;
constexpr DWORD kDarkModeAttributeBefore20H1 = 19;

template <typename Fn>
Fn User32(const char* name) {
    // Null where the running system lacks the function, so callers test the result before calling
    // it.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Leaves `font` untouched and returns false when the metrics can't be read. The fallback scales
// the height only: -12 on a system at 96 DPI becomes -18 for 144.
bool MessageFont(UINT dpi, LOGFONTW& font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    static const auto forDpi = User32<MetricsForDpiFn>("SystemParametersInfoForDpi");
    const bool ok = forDpi ? forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi) != FALSE
                           : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) != FALSE;
    if (!ok) return false;
    font = metrics.lfMessageFont;
    // Without the call for a DPI the system's DPI is what the metrics are for.
    if (!forDpi) font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(win::SystemDpi()));
    return true;
}

}  // namespace

UINT TakeOverDpiScaling(HWND dialog) {
    static const auto behaviour = User32<DialogBehaviourFn>("SetDialogDpiChangeBehavior");
    // The first flag is the mask and the second the value, so this one behaviour bit changes and
    // others stay as they are.
    if (behaviour) behaviour(dialog, kDialogScalingOff, kDialogScalingOff);
    return win::WindowDpi(dialog);
}

void FollowDpiChange(HWND dialog, win::Font& font, UINT& dpi, WPARAM wParam, LPARAM lParam) {
    const UINT newDpi = HIWORD(wParam);
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    // A repeated message for the current DPI must stop here, or the children would be scaled
    // twice.
    if (newDpi == 0 || newDpi == dpi || !suggested) return;
    const int from = static_cast<int>(dpi), to = static_cast<int>(newDpi);
    // All children move at once, after the dialog has its new size.
    SetWindowPos(dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        // GetWindowRect answers in screen coordinates, but a child is placed in its parent's
        // client coordinates; the count of 2 converts both corners.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        // From 96 to 144, a child at left 20 and 75 wide goes to 30 and becomes 113 wide (112.5
        // rounded). The rounded rectangle is what the next change starts from.
        SetWindowPos(child, nullptr, MulDiv(r.left, to, from), MulDiv(r.top, to, from),
                     MulDiv(r.right - r.left, to, from), MulDiv(r.bottom - r.top, to, from),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Both steps come before ApplyRegularFont: it makes a font only when `font` is empty, and
    // makes it for the DPI passed in.
    dpi = newDpi;
    font.reset();
    ApplyRegularFont(dialog, font, dpi);
    InvalidateRect(dialog, nullptr, TRUE);
}

void ApplyRegularFont(HWND dialog, win::Font& font, UINT dpi) {
    LOGFONTW logFont{};
    // An existing font is reused whatever `dpi` says. WM_SETFONT doesn't hand over ownership, so
    // `font` has to outlive its use by the controls.
    if (!font && MessageFont(dpi, logFont)) font.reset(CreateFontIndirectW(&logFont));
    if (font) {
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    // By default the C locale is shared by the whole process, so this reaches beyond the dialog.
    // It is set even when no font could be made.
    _wsetlocale(LC_ALL, L"chs");
}

void CentreInWorkArea(HWND dialog) {
    RECT r{};
    GetWindowRect(dialog, &r);
    MONITORINFO info{sizeof(info)};
    if (!GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &info)) return;
    const RECT& work = info.rcWork;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Adding the work area's origin matters with a taskbar on the left or on a second monitor: for
    // a work area from 60 to 1920 and a width of 400, left is 60 + 1460 / 2 = 790.
    SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - w) / 2,
                 work.top + (work.bottom - work.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetSmallIcon(HWND dialog, win::Icon& icon, UINT dpi) {
    // The system's small-icon size is for the system's DPI.
    const int system = static_cast<int>(win::SystemDpi()), to = static_cast<int>(dpi);
    // A 16-pixel small icon at a system DPI of 96 is loaded at 24 for 144. Without LR_SHARED the
    // handle belongs to the caller.
    icon.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                                             MulDiv(GetSystemMetrics(SM_CXSMICON), to, system),
                                             MulDiv(GetSystemMetrics(SM_CYSMICON), to, system), 0)));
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
    // There is no theme handle when visual styles are off; the button-face colour stands in. The
    // result is still true, as it reports composition and not the theme.
    if (HTHEME theme = OpenThemeData(dialog, L"WINDOW")) {
        DrawThemeBackground(theme, dc, WP_DIALOG, 0, &client, nullptr);
        CloseThemeData(theme);
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    return true;
}

void DarkTitleBar::Follow(HWND dialog) {
    const int dark = win::AppsUseLightTheme() ? 0 : 1;
    if (dark == applied_) return;
    const BOOL on = dark;
    // A build that knows neither number keeps its own title bar.
    if (FAILED(DwmSetWindowAttribute(dialog, kDarkModeAttribute, &on, sizeof(on))))
        DwmSetWindowAttribute(dialog, kDarkModeAttributeBefore20H1, &on, sizeof(on));
    // On the first call `applied_` is -1 and the frame isn't redrawn; later switches need
    // SWP_FRAMECHANGED to show on a window already drawn.
    if (applied_ >= 0)
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    applied_ = dark;
}

LRESULT TransparentStatic(HDC dc) {
    // Both halves are needed: the mode keeps the text from filling its own box, and the hollow
    // brush keeps the control from erasing what lies behind it.
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

}  // namespace dialogs
