// Moving the settings between the settings file and memory.
#pragma once

#include <windows.h>

#include <string>

namespace config {

class XmlConfig;

// The user's own place, as the settings file keeps it; an empty city means
// none is set.
struct UserPlace {
    std::wstring province;
    std::wstring city;
    std::wstring region;
};

// Reads the settings and the autostart state into memory, writing the
// defaults of missing numbers and switches, and returns the user's place.
// Once, at start-up, before the clock and the weather run.
UserPlace LoadSettings(XmlConfig& settingsDocument);

// What the settings dialog holds when OK or Apply stores.
struct DialogChoice {
    HWND dialog = nullptr;      // the sender of the clock's settings record
    bool customFormat = false;  // "用户自定义格式：" is selected
    std::wstring customText;    // the user-defined format box
    std::wstring presetText;    // the selected entry of the preset list
    int switchSeconds = 0;      // the seconds box
    bool fromBelow = true;      // "从下向上切换" is selected
    int textSizePercent = 100;  // the clock text size chosen
    UserPlace place;            // the place the dialog has just set
    bool allTaskbars = true;    // "在所有任务栏上显示" is ticked
    bool holidayUpdate = true;  // "自动获取节假日安排" is ticked
};

// Sends the chosen settings to the clock, writes every changed value to the
// settings file, and asks the main window for a weather update
// (kMsgStartWeather) when a city is set.
void StoreSettings(const DialogChoice& choice, XmlConfig& settingsDocument);

}  // namespace config
