#include "config/settings_record.h"

#include <algorithm>
#include <climits>

#include "app/clock_channel.h"
#include "app/tray_messages.h"

namespace config {
namespace {

// One buffer shared by every sender; the clock copies it out during the send.
ClockSettingsRecord g_settingsRecord;
ClockTextSizeRecord g_textSizeRecord;

}  // namespace

ClockSettingsRecord SettingsRecord(const AppSettings& settings) {
    ClockSettingsRecord record{};
    CopyToSlot(record.format, settings.formatText);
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

void SendSettingsRecord(HWND from, const AppSettings& settings) {
    // The size first: the settings record's layout then measures with it.
    g_textSizeRecord = TextSizeRecord(settings);
    app::SendToClock(from, CLOCKDATA_TEXTSIZE, &g_textSizeRecord, sizeof(g_textSizeRecord));
    g_settingsRecord = SettingsRecord(settings);
    app::SendToClock(from, CLOCKDATA_SETTINGS, &g_settingsRecord, sizeof(g_settingsRecord));
}

void SendSettingsToClock(HWND from) {
    AppSettings& settings = Settings();
    if (settings.formatText.empty()) settings.formatText = app::kDefaultFormat;
    SendSettingsRecord(from, settings);
}

}  // namespace config
