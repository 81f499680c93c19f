// Moving the settings between the settings file and memory. A store: it
// reads and writes the document and returns values; whoever holds the
// settings applies them.
#pragma once

#include "config/app_settings.h"

namespace config {

class XmlConfig;

// The stored settings, writing the defaults of missing numbers and switches
// (in one save). Once, at start-up, before the clock and the weather run.
AppSettings LoadSettings(XmlConfig& settingsDocument);

// Writes every value of `settings` that differs from the document, in one
// save; nothing when all are as stored.
void SaveSettings(const AppSettings& settings, XmlConfig& settingsDocument);

}  // namespace config
