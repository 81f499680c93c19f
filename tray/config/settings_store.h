// Moving the settings between the settings file and memory.
#pragma once

#include <windows.h>

#include <string>

namespace config {

class XmlConfig;

// Reads the settings, the autostart state and the user's location into
// memory, writing the defaults of missing numbers and switches, then the
// stored forecast. Once, at start-up, before the clock and the weather run.
void LoadSettings(XmlConfig& settingsDocument, XmlConfig& weatherDocument);

// What the settings dialog holds when OK or Apply stores.
struct DialogChoice {
    HWND dialog = nullptr;      // the sender of the clock's settings record
    bool customFormat = false;  // "用户自定义格式：" is selected
    std::wstring customText;    // the user-defined format box
    std::wstring presetText;    // the selected entry of the preset list
    int switchSeconds = 0;      // the seconds box
    bool fromBelow = true;      // "从下向上切换" is selected
};

// Sends the chosen settings to the clock, writes every changed value to the
// settings file, and starts a weather update when a city is set.
void StoreSettings(const DialogChoice& choice, XmlConfig& settingsDocument);

}  // namespace config
