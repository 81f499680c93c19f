// The clock's right-click menu.
#pragma once

#include <windows.h>

#include "win/handles.h"

namespace shell {

// Menu IDM_CONTEXT's popup, with the switching item checked when `switching`
// is on.
win::Menu BuildContextMenu(bool switching);
// Where the menu goes for a cursor at `cursor`: x kept when the point lies on
// a monitor, else clamped into the nearest monitor's work area; y unchanged.
POINT MenuPosition(POINT cursor);
// The gear for the settings item of `menu`: the largest picture drawn for no
// more than `dpi`, as the menu cuts its bitmaps to the check-mark size; the
// menu uses it while the returned bitmap lives.
win::Bitmap SetSettingsGear(HMENU menu, UINT dpi);
// Shows the menu at the cursor, owned by `owner`, at the DPI of the monitor
// it opens on; the choice comes back as WM_COMMAND.
void ShowContextMenu(HWND owner, bool switching);

}  // namespace shell
