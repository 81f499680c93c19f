/*
 * Builds the clock's fixed-layout records from the settings, bringing numbers into range and
 * switches to 0 or 1.
 */
#include "config/settings_record.h"

#include <algorithm>
#include <climits>

#include "app/tray_messages.h"

namespace config {

ClockSettingsRecord SettingsRecord(const AppSettings& settings) {
    ClockSettingsRecord record{};
    CopyToSlot(record.format, settings.formatText.empty() ? app::kDefaultFormat : settings.formatText);
    // Multiplied as long long so the clamp sees the true product: 3,000,000 seconds give
    // 3,000,000,000, stored as 2,147,483,647.
    record.switchPeriodMs =
        static_cast<std::int32_t>(std::clamp<long long>(settings.switchSeconds * 1000LL, INT_MIN, INT_MAX));
    record.direction = settings.switchOrder;
    record.weatherFaceOn = settings.showWeather ? 1 : 0;
    return record;
}

ClockTextSizeRecord TextSizeRecord(const AppSettings& settings) {
    ClockTextSizeRecord record{};
    record.percent = std::clamp(settings.textSizePercent, kTextSizeLeast, kTextSizeMost);
    return record;
}

}  // namespace config
