// Resource ids of the tray program, shared by the resource script and the code.
#pragma once

#define IDI_PROGRAM 128
#define IDD_ABOUT 100
#define IDD_SETTINGS 129
#define IDM_CONTEXT 202
#define IDR_PANEL_BACKGROUND 201
#define IDR_GEAR 207
#define IDR_ABOUT_LOGO 209
#define IDR_CITY_TREE 208
#define IDR_CITY_LIST 206
#define IDR_CALENDAR_PAGE 211

// Custom resource types.
#define RT_PNG_NAME L"PNG"
#define RT_XML_NAME L"XML"
#define RT_INI_NAME L"INI"
#define RT_CALENDAR_NAME L"LunarCalendar"
