// The tray program's private messages, one table from WM_APP: the window
// layer's tooltip query first (ui/tooltip.h), then the program's own. They go
// only to windows of this process (below WM_APP the system's dialog and
// control classes have messages of their own); what crosses into the shell is
// registered by name (protocol/clock_messages.h).
#pragma once

#include <windows.h>

#include "ui/tooltip.h"

namespace app {

enum TrayMessage : UINT {
    kMsgTooltipQuery = ui::kMsgTooltipQuery,  // the window layer's: ui/tooltip.h
    kMsgWeatherUpdate,  // a weather update ended; lParam: its outcome, owned (app/posted_result.h)
    kMsgShowSettings,   // show the settings dialog
    kMsgStartWeather,   // start the weather worker
    kMsgSyncClocks,     // taskbars came or went: match our clock windows to them
    kMsgHolidaysTaken,  // a holiday worker stored new years; lParam: them, owned (online/holiday_update.h)
    kMsgHoverByCursor,  // show or hide the panel by the cursor position
    kMsgPanelLeft,      // the pointer left the panel
    kMsgEnd,            // past the last
};
static_assert(ui::kMsgTooltipQuery == WM_APP, "the table starts at WM_APP, with the window layer's message");
static_assert(kMsgEnd <= 0xC000, "and ends below the registered messages");

constexpr WPARAM kSettingsAtLocation = 1;  // kMsgShowSettings's wParam: with the focus on the location pickers

constexpr const wchar_t* kDefaultFormat = L"yyyy-mm-dd  HH:ff\\nMD ddd";

}  // namespace app
