// The in-memory settings of the tray program.
#pragma once

#include <string>

namespace config {

struct AppSettings {
    std::wstring formatText;    // the clock format; empty until one is chosen
    int formatIndex = -1;       // preset index, -1 for a user-defined format
    int switchSeconds = 3;      // how long each face shows
    int switchOrder = 1;        // 1: from below, 2: from the right
    bool showWeather = true;    // alternate the date and the weather face
    bool autostart = false;     // as the Run key says
    int textSizePercent = 100;  // the clock text: 85 (小), 100 (标准) or 120 (大)
    bool allTaskbars = true;    // our clock on the other monitors' taskbars too
    bool holidayUpdate = true;  // ask the published holiday arrangements
};

// The process-wide settings; UI thread only.
AppSettings& Settings();

}  // namespace config
