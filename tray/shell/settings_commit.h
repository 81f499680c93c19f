// What happens when the user presses OK or Apply in the settings dialog:
// the dialog hands its edited copy here, and this is the one place that
// stores it, applies it and starts what it needs.
#pragma once

#include <functional>

#include "config/app_settings.h"
#include "config/xml_config.h"
#include "shell/clock_sink.h"

namespace shell {

// Where a commit goes beyond memory.
struct SettingsTargets {
    config::XmlConfig& document;             // "Horalu.xml"
    ClockSink& clocks;                       // every clock the program paints
    std::function<void()> syncClockWindows;  // our clocks on the other taskbars come or go
    std::function<void()> startWeather;      // a weather update, now
    // The panel takes what it shows of them.
    std::function<void(const config::AppSettings&)> showPanel;
};

// `settings` become the ones in use, and their place the weather's (the
// load at start-up, and each commit).
void UseSettings(const config::AppSettings& settings);

// `chosen` becomes the settings in use (and its place the weather's), is
// stored in one save, reaches every clock and the panel, and our clock
// windows follow it; with a city set, the weather is fetched for it at once.
void CommitSettings(const config::AppSettings& chosen, const SettingsTargets& to);

}  // namespace shell
