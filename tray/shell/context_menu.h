// The clock's right-click menu.
#pragma once

#include <windows.h>

#include "win/handles.h"

namespace shell {

// Menu IDM_CONTEXT's popup, with the switching item checked when `switching`
// is on.
win::Menu BuildContextMenu(bool switching);

// Where the menu opens for the clock at `clock` on the bar at `bar` (screen
// rectangles; an empty bar: the clock's own) with the pointer at `cursor`:
// from the bar's edge away from the clock (above a bottom bar, below a top
// one, beside a vertical one), level with the pointer where it lies on the
// bar, else with the clock's middle, and the clock kept clear.
struct MenuPlace {
    POINT at{};
    UINT flags = 0;  // TrackPopupMenuEx's alignment
    RECT exclude{};  // TPMPARAMS' rectangle
};
MenuPlace PlaceMenu(const RECT& bar, const RECT& clock, POINT cursor);

// The gear for the settings item of `menu`: the largest picture drawn for no
// more than `dpi`, as the menu cuts its bitmaps to the check-mark size; the
// menu uses it while the returned bitmap lives.
win::Bitmap SetSettingsGear(HMENU menu, UINT dpi);
// Shows the menu for the clock at `clock` on the bar at `bar` (PlaceMenu),
// owned by `owner`, at the DPI of the monitor it opens on; the choice comes
// back as WM_COMMAND. The owner comes to the foreground first, so that the
// menu hears the keyboard and a click elsewhere closes it.
void ShowContextMenu(HWND owner, bool switching, const RECT& bar, const RECT& clock);

}  // namespace shell
