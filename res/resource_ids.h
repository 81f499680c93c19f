// The tray program's resource, control and command ids: the resource script,
// the code and the tests all take them from here. Plain numbers only, so
// that the resource compiler reads this file too.
#pragma once

// Resources.
#define IDD_ABOUT 100
#define IDI_PROGRAM 128
#define IDD_SETTINGS 129
#define IDD_ANNIVERSARIES 130
#define IDR_PANEL_BACKGROUND 201
#define IDM_CONTEXT 202
#define IDR_CITY_LIST 206
#define IDR_GEAR 207
#define IDR_CITY_TREE 208
#define IDR_ABOUT_LOGO 209
#define IDR_CALENDAR_PAGE 211
// The same pictures drawn for 150 % and 200 % (ui::PngResourceForDpi).
#define IDR_PANEL_BACKGROUND_150 221
#define IDR_PANEL_BACKGROUND_200 222
#define IDR_GEAR_150 223
#define IDR_GEAR_200 224
#define IDR_ABOUT_LOGO_150 225
#define IDR_ABOUT_LOGO_200 226
// The panel's card and gear for the dark look, at 100, 150 and 200 %.
#define IDR_PANEL_BACKGROUND_DARK 227
#define IDR_PANEL_BACKGROUND_DARK_150 228
#define IDR_PANEL_BACKGROUND_DARK_200 229
#define IDR_GEAR_DARK 230
#define IDR_GEAR_DARK_150 231
#define IDR_GEAR_DARK_200 232

// Custom resource types.
#define RT_PNG_NAME L"PNG"
#define RT_XML_NAME L"XML"
#define RT_INI_NAME L"INI"
#define RT_CALENDAR_NAME L"LunarCalendar"

// The about dialog's controls.
#define IDC_ABOUT_VERSION 1001
#define IDC_ABOUT_TAGLINE 1002
#define IDC_ABOUT_COPYRIGHT 1003
#define IDC_ABOUT_CREDIT 1004
#define IDC_ABOUT_HOLIDAY_CREDIT 1005

// The settings dialog's controls.
#define IDC_RESTORE_DEFAULTS 3
#define IDC_PRESET_LIST 1002
#define IDC_PROVINCE_LIST 1003
#define IDC_CITY_LIST 1004
#define IDC_REGION_LIST 1005
#define IDC_SWITCHING 1009
#define IDC_CUSTOM_FORMAT 1010
#define IDC_AUTOSTART 1012
#define IDC_INTERVAL 1013
#define IDC_FROM_BELOW 1014
#define IDC_FROM_RIGHT 1015
#define IDC_INTERVAL_LABEL 1017
#define IDC_SECONDS_LABEL 1018
#define IDC_PREVIEW 1020
#define IDC_APPLY 1021
#define IDC_PRESET_MODE 1024
#define IDC_CUSTOM_MODE 1025
#define IDC_FORMAT_GROUP 1026
#define IDC_WEATHER_GROUP 1027
#define IDC_LOCATION_LABEL 1028
#define IDC_TEXT_SIZE 1029
#define IDC_TEXT_SIZE_LABEL 1030
#define IDC_ALL_TASKBARS 1031
#define IDC_HOLIDAY_UPDATE 1040
#define IDC_PANEL_ALMANAC 1041
#define IDC_FORMAT_KEY 1045

// The dialog of the user's days.
#define IDC_DAY_LIST 1101
#define IDC_DAY_ADD 1102
#define IDC_DAY_EDIT 1103
#define IDC_DAY_DELETE 1104
#define IDC_DAY_EXPORT 1105
#define IDC_DAY_FORM 1106
#define IDC_DAY_NAME 1107
#define IDC_DAY_LUNAR 1108
#define IDC_DAY_SOLAR 1109
#define IDC_DAY_MONTH 1110
#define IDC_DAY_DAY 1111
#define IDC_DAY_FIRST_YEAR 1112
#define IDC_DAY_NOTICE 1113
#define IDC_DAY_PREVIEW 1114
#define IDC_DAY_NAME_LABEL 1115
#define IDC_DAY_DATE_LABEL 1116
#define IDC_DAY_YEAR_LABEL 1117
#define IDC_DAY_NOTICE_LABEL 1118
#define IDC_DAY_KIND 1119
#define IDC_DAY_KIND_LABEL 1120

// The main window's commands (WM_COMMAND): the clock menu's items, and the
// launchers and others that any sender may give though no menu carries them.
#define ID_EXIT 32784
#define ID_ABOUT 32785
#define ID_SETTINGS 32786
#define ID_SHOW_DESKTOP 32787
#define ID_TASK_MANAGER 32790
#define ID_DATE_TIME 32791
#define ID_SIBLING_PRODUCT 32792
#define ID_PROGRAMS 32798
#define ID_DISPLAY 32799
#define ID_INTERNET_OPTIONS 32800
#define ID_REGION 32801
#define ID_NETWORK 32803
#define ID_USER_ACCOUNTS 32805
#define ID_POWER_OPTIONS 32807
#define ID_SYSTEM_PROPERTIES 32809
#define ID_AUTOMATIC_UPDATES 32811
#define ID_ADD_HARDWARE 32813
#define ID_SYSTEM_CONFIGURATION 32816
#define ID_SWITCH_WEATHER 32818
#define ID_FEEDBACK 32822
#define ID_WEBSITE 32823
#define ID_ANNIVERSARIES 32824
