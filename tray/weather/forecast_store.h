// The stored forecast: the dated records in the weather document.
#pragma once

namespace config {
class XmlConfig;
}

namespace weather {

// Fills the forecast from the records dated today, tomorrow and the day
// after; sets today cached when today's record is there.
void LoadCachedForecast(config::XmlConfig& weatherDocument);

}  // namespace weather
