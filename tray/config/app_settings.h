// The tray program's settings as they are in memory.
#pragma once

#include <string>

namespace config {

// The user's own place, as the settings file keeps it; an empty city means
// none is set.
struct UserPlace {
    std::wstring province;
    std::wstring city;
    std::wstring region;
};

// Whether the program starts with Windows is not here: the Run key holds it
// (config/autostart.h).
struct AppSettings {
    std::wstring formatText;    // the clock format; empty until one is chosen
    int formatIndex = -1;       // preset index, -1 for a user-defined format
    int switchSeconds = 3;      // how long each face shows
    int switchOrder = 1;        // 1: from below, 2: from the right
    bool showWeather = true;    // alternate the date and the weather face
    int textSizePercent = 100;  // the clock text: 85 (小), 100 (标准) or 120 (大)
    bool allTaskbars = true;    // our clock on the other monitors' taskbars too
    UserPlace place;            // the place the weather is for, when set
    bool holidayUpdate = true;  // ask the published holiday arrangements
    bool panelAlmanac = false;  // the panel shows today's 宜 and 忌
};

// The settings in use; UI thread only. The shell sets them, from the load
// and from each commit of the settings dialog; the menu's switch changes
// them in memory only.
AppSettings& Settings();

}  // namespace config
