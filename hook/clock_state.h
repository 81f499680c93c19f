// Everything the taken-over clock knows, in the shell process: the settings
// and weather from the tray program and the drawing state.
#pragma once

#include <windows.h>

#include <string>

#include "common/win_handles.h"
#include "core/clock_format.h"
#include "hook/weather_icon.h"

namespace zentick {

enum ClockTimer : UINT_PTR {
    kRepaintTimer = 1,  // 1 s
    kSwitchTimer = 2,   // the switch period
    kScrollTimer = 3,   // 100 ms while a face switch scrolls
};

constexpr UINT kRepaintMs = 1000;
constexpr UINT kFirstSwitchMs = 3000;
constexpr UINT kScrollStepMs = 100;
constexpr int kScrollStepPx = 4;
constexpr int kIconSize = 25;
constexpr int kWeatherIndent = 30;
constexpr int kStackedWeatherGap = 5;
// A face switch that comes round faster than its scroll can finish would keep
// restarting the scroll and flicker between faces.
constexpr int kShortestSwitchMs = 1000;

struct ClockState {
    // From CLOCKDATA_SETTINGS.
    core::ClockFormat format;
    std::wstring rawFormat;
    int switchPeriodMs = 0;
    int direction = 0;  // 1 = vertical, anything else = horizontal
    int weatherFaceOn = 0;
    // From CLOCKDATA_WEATHER.
    std::wstring temperature;
    std::wstring weather;
    int iconNumber = 0;
    bool weatherHeld = false;
    bool iconReload = false;
    // From CLOCKDATA_FOLDER.
    std::wstring resourceFolder;
    // From CLOCKDATA_TEXTSIZE; the standard size until one arrives.
    int textSizePercent = 100;

    UINT isOursMessage = 0;  // kClockIsOursMessage, registered at the takeover

    // Drawing state, from takeover to restore.
    bool gdiplusReady = false;  // GDI+ started in this process: icons may load
    win::Font font;
    UINT dpi = 96;             // the DPI the font was made for
    int fontSizePercent = 0;   // the text size the font was made for
    bool lightTaskbar = false;  // "SystemUsesLightTheme" when last read
    WeatherIcon icon;
    bool phase = true;  // true: the date face leads
    bool firstSwitch = true;
    int verticalOffset = 0;
    int horizontalOffset = 0;
};

// The clock's state, created at the takeover and destroyed at the restore;
// null outside them.
ClockState* State() noexcept;
ClockState* CreateState() noexcept;
void DestroyState() noexcept;

}  // namespace zentick
