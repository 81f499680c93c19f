// The display-settings record the clock gets (CLOCKDATA_SETTINGS), built in
// one place from settings in memory.
#pragma once

#include <windows.h>

#include "common/clock_protocol.h"
#include "config/app_settings.h"

namespace config {

// The record for `settings`: the format (cut to its slot), the switch period
// in milliseconds, the direction and the weather-face switch.
ClockSettingsRecord SettingsRecord(const AppSettings& settings);
// The clock text size record for `settings`.
ClockTextSizeRecord TextSizeRecord(const AppSettings& settings);
// Sends the text size record and then the settings record for `settings`
// to the clock, if the clock is known.
void SendSettingsRecord(HWND from, const AppSettings& settings);
// Sends the in-memory settings; an empty format becomes the default one
// first, in memory too.
void SendSettingsToClock(HWND from);

}  // namespace config
