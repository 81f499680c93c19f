// The look the program's dialogs share: the regular font, themed and
// buffered background painting, transparent static texts, a title bar that
// follows the app theme.
#pragma once

#include <windows.h>

#include "win/handles.h"

namespace dialogs {

// The dialog font made for `dpi` on the dialog and every child; sets the C
// runtime locale to Chinese (simplified) as the dialogs' text handling expects.
void ApplyRegularFont(HWND dialog, win::Font& font, UINT dpi);

// At WM_INITDIALOG: the DPI the template was laid out at. The system's own
// rescaling of dialogs on a DPI change is turned off: it would keep the
// regular font at the old size. FollowDpiChange does it instead.
UINT TakeOverDpiScaling(HWND dialog);
// WM_DPICHANGED (wParam, lParam): every child's rectangle scaled from `dpi`
// to the new DPI, the regular font made again, the dialog moved to the
// rectangle the system suggests. Sets `dpi` to the new DPI.
void FollowDpiChange(HWND dialog, win::Font& font, UINT& dpi, WPARAM wParam, LPARAM lParam);
// Centres `dialog` in the work area of its monitor (its owner is hidden).
void CentreInWorkArea(HWND dialog);
// The small icon of the program at `dpi`; the dialog keeps `icon` alive.
void SetSmallIcon(HWND dialog, win::Icon& icon, UINT dpi);
// Paints the client background: the themed dialog texture while desktop
// composition is on, plain white otherwise. Returns whether composition is on.
bool PaintBackground(HWND dialog, HDC dc, const RECT& client);
// For WM_CTLCOLORSTATIC: static texts draw over the painted background.
LRESULT TransparentStatic(HDC dc);
bool CompositionEnabled();

// The title bar dark while the app theme is ("AppsUseLightTheme" = 0), where
// the system offers it (Windows 10 1809 on); the client area keeps the
// standard controls' light look.
class DarkTitleBar {
public:
    // At WM_INITDIALOG and each WM_SETTINGCHANGE: the title bar as the theme
    // is now, its frame drawn again when that changed.
    void Follow(HWND dialog);

private:
    int applied_ = -1;  // none yet; else 0 light, 1 dark
};

}  // namespace dialogs
