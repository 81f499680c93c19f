#include "shell/context_menu.h"

#include "res/resource_ids.h"
#include "ui/png_resource.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/taskbar_windows.h"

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

MenuPlace PlaceMenu(const RECT& barRect, const RECT& clock, POINT cursor) {
    const RECT bar = IsRectEmpty(&barRect) ? clock : barRect;
    MONITORINFO info{sizeof(info)};
    if (!GetMonitorInfoW(MonitorFromRect(&bar, MONITOR_DEFAULTTONEAREST), &info))
        info.rcMonitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT& m = info.rcMonitor;
    const RECT inMonitor{bar.left - m.left, bar.top - m.top, bar.right - m.left, bar.bottom - m.top};
    const taskbar::Edge edge = taskbar::TaskbarEdge(inMonitor, m.right - m.left, m.bottom - m.top);
    // Level with the pointer while it is on the bar (a keyboard's menu key
    // has no pointer there), else with the clock.
    const POINT middle{(clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2};
    const POINT level = PtInRect(&bar, cursor) ? cursor : middle;
    // (TPM_LEFTALIGN, TPM_TOPALIGN and TPM_HORIZONTAL are the zero defaults.)
    MenuPlace place;
    place.exclude = clock;
    switch (edge) {
        case taskbar::Edge::kBottom:
            place.at = {level.x, bar.top};
            place.flags = TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_VERTICAL;
            break;
        case taskbar::Edge::kTop:
            place.at = {level.x, bar.bottom};
            place.flags = TPM_TOPALIGN | TPM_VERTICAL;
            break;
        case taskbar::Edge::kLeft:
            place.at = {bar.right, level.y};
            place.flags = TPM_BOTTOMALIGN | TPM_HORIZONTAL;
            break;
        case taskbar::Edge::kRight:
            place.at = {bar.left, level.y};
            place.flags = TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_HORIZONTAL;
            break;
    }
    return place;
}

win::Bitmap SetSettingsGear(HMENU menu, UINT dpi) {
    // Transparent parts become ARGB 0, so the menu's own colour shows through.
    win::Bitmap gear(ui::PngResourceAtScale(ui::kGearPicture, win::PictureScaleAtMost(dpi)).ToHbitmap(0));
    if (gear) SetMenuItemBitmaps(menu, ID_SETTINGS, MF_BYCOMMAND, gear.get(), gear.get());
    return gear;
}

void ShowContextMenu(HWND owner, bool switching, const RECT& bar, const RECT& clock) {
    const win::Menu menu = BuildContextMenu(switching);
    if (!menu) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const MenuPlace place = PlaceMenu(bar, clock, cursor);
    const win::Bitmap gear =
        SetSettingsGear(menu.get(), win::MonitorDpi(MonitorFromPoint(place.at, MONITOR_DEFAULTTONEAREST)));
    // The documented pattern for a menu of a program without a window in
    // sight: its owner in the foreground while it is up (the keyboard reaches
    // it, a click elsewhere closes it), and a message after it, so that the
    // next click on the clock opens it again.
    SetForegroundWindow(owner);
    TPMPARAMS params{sizeof(params), place.exclude};
    TrackPopupMenuEx(menu.get(), place.flags | TPM_RIGHTBUTTON, place.at.x, place.at.y, owner, &params);
    PostMessageW(owner, WM_NULL, 0, 0);
}

}  // namespace shell
