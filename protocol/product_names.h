// Every name the product shows to the system: its files, its window classes,
// its registry key and values, its Run values, its mutex and the names its
// windows and boxes carry. Whoever uses one of them takes it from here, so a
// name changes in one place. (The messages registered by name are with their
// meanings in protocol/clock_messages.h.)
#pragma once

// The library, beside Ravlo.exe.
constexpr const wchar_t* kHookLibraryFileName = L"Zentick_x64.dll";

// Where the user's files live: <AppData>\Ravlo\Config.
constexpr const wchar_t* kDataFolderName = L"Ravlo";
constexpr const wchar_t* kConfigFolderName = L"Config";

// The documents in the configuration folder, each with its root element.
constexpr const wchar_t* kSettingsFile = L"Horalu.xml";
constexpr const wchar_t* kSettingsRoot = L"Horalu";
constexpr const wchar_t* kWeatherFile = L"Weatherlist.xml";
constexpr const wchar_t* kWeatherRoot = L"WeatherList";
constexpr const wchar_t* kAnniversariesFile = L"Anniversaries.xml";
constexpr const wchar_t* kAnniversariesRoot = L"Anniversaries";
// The published holiday arrangements the program took.
constexpr const wchar_t* kHolidayFile = L"Holidays.json";
// The data files the program carries and writes there.
constexpr const wchar_t* kCityListFile = L"CityList.ini";
constexpr const wchar_t* kCalendarPageFile = L"LunarCalendar.html";

// Window classes. The main window's is also how a second copy finds the first.
constexpr const wchar_t* kMainWindowClass = L"_Vexmo_LunarCalendar";
constexpr const wchar_t* kPanelClass = L"_Vexmo_LunarCalendar_FlowWindow";
constexpr const wchar_t* kCalendarPageClass = L"TabBrowser_TabPageWindow";
constexpr const wchar_t* kReminderClass = L"RavloDayReminder";
// The program's own clock window over a taskbar (the fallback).
constexpr const wchar_t* kFallbackClockClass = L"Ravlo_TaskbarClock";
// The library's own clock window, a child of a taskbar that has no classic
// clock (Windows 11, the taskbars of other monitors).
constexpr const wchar_t* kChildClockClass = L"Zentick_TaskbarClock";
// The library's hidden window in the shell process while a clock of ours
// is there: it hears when the tray program ends and when the library leaves.
constexpr const wchar_t* kLibraryWatchClass = L"Zentick_Watch";

// The program's key under HKEY_CURRENT_USER, and its values there.
constexpr const wchar_t* kRegistryKey = L"Software\\Ravlo";
constexpr const wchar_t* kTraceValue = L"Trace";                  // DWORD 1: failures traced
constexpr const wchar_t* kHolidaysAskedValue = L"HolidaysAsked";  // "yyyymmdd 2027 2028"
// The program's value in the user's Run key, and the value an older release
// wrote, still honoured (and removed with ours).
constexpr const wchar_t* kRunValue = L"Horalu";
constexpr const wchar_t* kOlderRunValue = L"Zentick";

// The instance mutex is the user's logon name followed by this.
constexpr const wchar_t kInstanceSuffix[] = L"_Vexmo_LunarCalendar";

// The name the user reads: the caption of the program's boxes, the start of
// some of its texts, and the main window's title.
constexpr const wchar_t* kProductTitle = L"Tindra";
constexpr const wchar_t* kMainWindowTitle = L"Tindra 1.0 Beta1 - Corvale";
// The product's name in trace lines ("Ravlo HookStart: no clock").
constexpr const wchar_t* kTraceName = L"Ravlo";
