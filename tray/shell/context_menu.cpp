#include "shell/context_menu.h"

#include "res/resource_ids.h"
#include "ui/png_resource.h"
#include "win/dpi.h"
#include "win/handles.h"

namespace shell {

win::Menu BuildContextMenu(bool switching) {
    const win::Menu bar(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDM_CONTEXT)));
    if (!bar) return {};
    win::Menu popup(GetSubMenu(bar.get(), 0));
    // The popup outlives the bar it came from.
    RemoveMenu(bar.get(), 0, MF_BYPOSITION);
    if (popup && switching) CheckMenuItem(popup.get(), ID_SWITCH_WEATHER, MF_BYCOMMAND | MF_CHECKED);
    return popup;
}

POINT MenuPosition(POINT cursor) {
    if (MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL)) return cursor;
    MONITORINFO info{sizeof(info)};
    if (!GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info)) return cursor;
    if (cursor.x < info.rcWork.left) cursor.x = info.rcWork.left;
    if (cursor.x > info.rcWork.right) cursor.x = info.rcWork.right;
    return cursor;
}

win::Bitmap SetSettingsGear(HMENU menu, UINT dpi) {
    // Transparent parts become ARGB 0, so the menu's own colour shows through.
    win::Bitmap gear(ui::PngResourceAtScale(ui::kGearPicture, win::PictureScaleAtMost(dpi)).ToHbitmap(0));
    if (gear) SetMenuItemBitmaps(menu, ID_SETTINGS, MF_BYCOMMAND, gear.get(), gear.get());
    return gear;
}

void ShowContextMenu(HWND owner, bool switching) {
    const win::Menu menu = BuildContextMenu(switching);
    if (!menu) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const POINT at = MenuPosition(cursor);
    const win::Bitmap gear =
        SetSettingsGear(menu.get(), win::MonitorDpi(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST)));
    // Without the foreground, a click elsewhere would not close the menu.
    SetForegroundWindow(owner);
    TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
}

}  // namespace shell
