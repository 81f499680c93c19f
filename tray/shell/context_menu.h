// The clock's right-click menu.
#pragma once

#include <windows.h>

namespace shell {

// Menu 202's popup, with the switching item checked when `switching` is on.
// The caller destroys it.
HMENU BuildContextMenu(bool switching);
// Where the menu goes for a cursor at `cursor`: x kept when the point lies on
// a monitor, else clamped into the nearest monitor's work area; y unchanged.
POINT MenuPosition(POINT cursor);
// Shows the menu at the cursor, owned by `owner`; the choice comes back as
// WM_COMMAND.
void ShowContextMenu(HWND owner, bool switching);

}  // namespace shell
