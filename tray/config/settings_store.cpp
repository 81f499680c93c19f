#include "settings_store.h"

#include <algorithm>
#include <climits>

#include "app_settings.h"
#include "autostart.h"
#include "clock_protocol.h"
#include "core/clock_presets.h"
#include "shell/app_globals.h"
#include "shell/settings_record.h"
#include "shell/tray_messages.h"
#include "weather/forecast.h"
#include "weather/forecast_store.h"
#include "xml_config.h"

namespace config {
namespace {

constexpr const wchar_t* kFormat = L"DateFormat";
constexpr const wchar_t* kSwitchTime = L"SwitchTime";
constexpr const wchar_t* kSwitchOrder = L"SwitchOrder";
constexpr const wchar_t* kShowSwitch = L"ShowSwitch";
constexpr const wchar_t* kLocation = L"UserSetLocation";

}  // namespace

void LoadSettings(XmlConfig& settingsDocument, XmlConfig& weatherDocument) {
    AppSettings& settings = Settings();
    settings.formatText = settingsDocument.ReadString(kFormat, L"FormatString");
    settings.formatIndex = settingsDocument.ReadInt(kFormat, L"FormatIndex");
    // A preset the list does not have would select nothing, and the next OK
    // would store an empty format.
    if (settings.formatIndex < -1 || settings.formatIndex >= static_cast<int>(core::kClockPresets.size()))
        settings.formatIndex = 0;
    if (const int seconds = settingsDocument.ReadInt(kSwitchTime, L"TimeCount"); seconds > 0)
        settings.switchSeconds = seconds;
    if (const int order = settingsDocument.ReadInt(kSwitchOrder, L"Order"); order > 0) settings.switchOrder = order;
    settings.showWeather = settingsDocument.ReadBool(kShowSwitch, L"Show");
    settings.autostart = AutostartEnabled();

    weather::LocationInfo location = weather::Location();
    location.province = settingsDocument.ReadString(kLocation, L"Province");
    location.city = settingsDocument.ReadString(kLocation, L"City");
    location.region = settingsDocument.ReadString(kLocation, L"Region");
    weather::SetUserLocation(location);

    weather::LoadCachedForecast(weatherDocument);
}

void StoreSettings(const DialogChoice& choice, XmlConfig& settingsDocument) {
    AppSettings& settings = Settings();
    settings.formatText = choice.customFormat ? choice.customText : choice.presetText;

    ClockSettingsRecord record{};
    CopyToSlot(record.format, settings.formatText);
    record.switchPeriodMs =
        static_cast<std::int32_t>(std::clamp<long long>(choice.switchSeconds * 1000LL, INT_MIN, INT_MAX));
    record.direction = choice.fromBelow ? 1 : 2;
    record.weatherFaceOn = settings.showWeather ? 1 : 0;
    shell::SendToClock(choice.dialog, CLOCKDATA_SETTINGS, &record, sizeof(record));

    // Each changed value rewrites the file; unchanged ones cost nothing.
    settingsDocument.SetValue(kFormat, L"FormatString", settings.formatText);
    settingsDocument.SetValue(kFormat, L"FormatIndex", std::to_wstring(settings.formatIndex));
    settings.switchSeconds = choice.switchSeconds;
    settingsDocument.SetValue(kSwitchTime, L"TimeCount", std::to_wstring(settings.switchSeconds));
    settingsDocument.SetValue(kSwitchOrder, L"Order", std::to_wstring(settings.switchOrder));
    settingsDocument.SetValue(kShowSwitch, L"Show", settings.showWeather ? L"true" : L"false");
    const weather::LocationInfo location = weather::Location();
    settingsDocument.SetValue(kLocation, L"Province", location.province);
    settingsDocument.SetValue(kLocation, L"City", location.city);
    settingsDocument.SetValue(kLocation, L"Region", location.region);

    if (!location.city.empty() && shell::App().mainWindow)
        SendMessageW(shell::App().mainWindow, shell::kMsgStartWeather, 0, 0);
}

}  // namespace config
