// The look the program's dialogs share: the regular font, themed and
// buffered background painting, transparent static texts.
#pragma once

#include <windows.h>

#include "common/win_handles.h"

namespace dialogs {

// The dialog font on the dialog and every child; sets the C runtime locale
// to Chinese (simplified) as the dialogs' text handling expects.
void ApplyRegularFont(HWND dialog, win::Font& font);
// Centres `dialog` in the work area of its monitor (its owner is hidden).
void CentreInWorkArea(HWND dialog);
// The small icon of the program; the dialog keeps `icon` alive.
void SetSmallIcon(HWND dialog, win::Icon& icon);
// Paints the client background: the themed dialog texture while desktop
// composition is on, plain white otherwise. Returns whether composition is on.
bool PaintBackground(HWND dialog, HDC dc, const RECT& client);
// For WM_CTLCOLORSTATIC: static texts draw over the painted background.
LRESULT TransparentStatic(HDC dc);
bool CompositionEnabled();

}  // namespace dialogs
