// The records the clock gets for the settings (CLOCKDATA_TEXTSIZE,
// CLOCKDATA_SETTINGS), built in one place; whoever holds the clocks sends
// them.
#pragma once

#include "config/app_settings.h"
#include "protocol/clock_protocol.h"

namespace config {

// The record for `settings`: the format (the standard one for an empty
// format, cut to its slot), the switch period in milliseconds, the direction
// and the weather-face switch.
ClockSettingsRecord SettingsRecord(const AppSettings& settings);
// The clock text size record for `settings`.
ClockTextSizeRecord TextSizeRecord(const AppSettings& settings);

}  // namespace config
