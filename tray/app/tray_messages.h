// Private messages inside the tray program, and the names and texts every
// part of it shows. (The tooltip's query is the window layer's: ui/tooltip.h.)
#pragma once

#include <windows.h>

namespace app {

constexpr UINT kMsgWeatherUpdate = WM_USER + 300;  // a weather update ended; lParam: its outcome, while sent
constexpr UINT kMsgShowSettings = WM_USER + 302;   // show the settings dialog
constexpr WPARAM kSettingsAtLocation = 1;          // its wParam: with the focus on the location pickers
constexpr UINT kMsgStartWeather = WM_USER + 303;   // start the weather worker
constexpr UINT kMsgCreateDialogs = WM_USER + 304;  // create the dialogs and the calendar page
constexpr UINT kMsgSyncClocks = WM_USER + 305;     // taskbars came or went: match our clock windows to them
constexpr UINT kMsgHolidaysTaken = WM_USER + 320;  // a holiday worker stored new years: take them (holiday_update.h)
constexpr UINT kMsgHoverByCursor = WM_USER + 14;   // show or hide the panel by the cursor position
constexpr UINT kMsgPanelLeft = WM_USER + 306;      // the pointer left the panel

constexpr const wchar_t* kMainWindowClass = L"_Vexmo_LunarCalendar";
constexpr const wchar_t* kMainWindowTitle = L"Tindra 1.0 Beta1 - Corvale";
constexpr const wchar_t* kMessageCaption = L"Tindra";
constexpr const wchar_t* kDefaultFormat = L"yyyy-mm-dd  HH:ff\\nMD ddd";

}  // namespace app
