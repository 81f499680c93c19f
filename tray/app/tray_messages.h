// Private messages inside the tray program, and the names and texts every
// part of it shows. (The tooltip's query is the window layer's: ui/tooltip.h.)
#pragma once

#include <windows.h>

namespace app {

constexpr UINT kMsgPushWeather = WM_USER + 300;    // send today's weather to the clock
constexpr UINT kMsgReloadIcons = WM_USER + 301;    // the panel reloads its weather icons
constexpr UINT kMsgShowSettings = WM_USER + 302;   // show the settings dialog
constexpr WPARAM kSettingsAtLocation = 1;          // its wParam: with the focus on the location pickers
constexpr UINT kMsgStartWeather = WM_USER + 303;   // start the weather worker
constexpr UINT kMsgCreateDialogs = WM_USER + 304;  // create the dialogs and the calendar page
constexpr UINT kMsgSyncClocks = WM_USER + 305;     // taskbars came or went: match our clock windows to them
constexpr UINT kMsgNothing = WM_USER + 13;         // answered, never sent by this system
constexpr UINT kMsgHoverByCursor = WM_USER + 14;   // show or hide the panel by the cursor position
constexpr UINT kMsgPanelLeft = WM_USER + 306;      // the pointer left the panel

constexpr const wchar_t* kMainWindowClass = L"_Vexmo_LunarCalendar";
constexpr const wchar_t* kMainWindowTitle = L"Tindra 1.0 Beta1 - Corvale";
constexpr const wchar_t* kMessageCaption = L"Tindra";
constexpr const wchar_t* kDefaultFormat = L"yyyy-mm-dd  HH:ff\\nMD ddd";

}  // namespace app
