#include "forecast_store.h"

namespace weather {

// Records are read once the weather document is written by the updates.
void LoadCachedForecast(config::XmlConfig&) {}

}  // namespace weather
