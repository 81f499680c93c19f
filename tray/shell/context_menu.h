// The clock's right-click menu.
#pragma once

#include <windows.h>

#include "common/win_handles.h"

namespace shell {

// Menu IDM_CONTEXT's popup, with the switching item checked when `switching`
// is on.
win::Menu BuildContextMenu(bool switching);
// Where the menu goes for a cursor at `cursor`: x kept when the point lies on
// a monitor, else clamped into the nearest monitor's work area; y unchanged.
POINT MenuPosition(POINT cursor);
// Shows the menu at the cursor, owned by `owner`; the choice comes back as
// WM_COMMAND.
void ShowContextMenu(HWND owner, bool switching);

}  // namespace shell
