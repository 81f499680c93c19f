#include "config/settings_store.h"

#include "app/app_globals.h"
#include "app/tray_messages.h"
#include "common/clock_protocol.h"
#include "config/app_settings.h"
#include "config/autostart.h"
#include "config/settings_record.h"
#include "config/xml_config.h"
#include "core/clock_presets.h"

namespace config {
namespace {

constexpr const wchar_t* kFormat = L"DateFormat";
constexpr const wchar_t* kSwitchTime = L"SwitchTime";
constexpr const wchar_t* kSwitchOrder = L"SwitchOrder";
constexpr const wchar_t* kShowSwitch = L"ShowSwitch";
constexpr const wchar_t* kLocation = L"UserSetLocation";
constexpr const wchar_t* kClockText = L"ClockText";

// A size the dialog does not offer reads as the standard one.
int TextSizeFromText(const std::wstring& text) {
    for (int size : {kTextSizeSmall, kTextSizeStandard, kTextSizeLarge})
        if (text == std::to_wstring(size)) return size;
    return kTextSizeStandard;
}
constexpr const wchar_t* kAllTaskbars = L"AllTaskbars";
constexpr const wchar_t* kHolidays = L"Holidays";

}  // namespace

UserPlace LoadSettings(XmlConfig& settingsDocument) {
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
    settings.allTaskbars = settingsDocument.ReadBool(kAllTaskbars, L"Show", true);
    // A text, read after the last value a first start writes: a file from
    // before the setting stays as it is until the next OK.
    settings.textSizePercent = TextSizeFromText(settingsDocument.ReadString(kClockText, L"Size"));
    // Likewise: on unless the file says "false".
    const std::wstring update = settingsDocument.ReadString(kHolidays, L"Update");
    settings.holidayUpdate = _wcsicmp(update.c_str(), L"false") != 0 && update != L"0";

    UserPlace place;
    place.province = settingsDocument.ReadString(kLocation, L"Province");
    place.city = settingsDocument.ReadString(kLocation, L"City");
    place.region = settingsDocument.ReadString(kLocation, L"Region");
    return place;
}

void StoreSettings(const DialogChoice& choice, XmlConfig& settingsDocument) {
    AppSettings& settings = Settings();
    settings.formatText = choice.customFormat ? choice.customText : choice.presetText;

    // The clock gets what the dialog shows: its seconds and its direction.
    AppSettings shown = settings;
    shown.switchSeconds = choice.switchSeconds;
    shown.switchOrder = choice.fromBelow ? 1 : 2;
    settings.textSizePercent = TextSizeFromText(std::to_wstring(choice.textSizePercent));
    shown.textSizePercent = settings.textSizePercent;
    SendSettingsRecord(choice.dialog, shown);

    // Each changed value rewrites the file; unchanged ones cost nothing.
    settingsDocument.SetValue(kFormat, L"FormatString", settings.formatText);
    settingsDocument.SetValue(kFormat, L"FormatIndex", std::to_wstring(settings.formatIndex));
    settings.switchSeconds = choice.switchSeconds;
    settingsDocument.SetValue(kSwitchTime, L"TimeCount", std::to_wstring(settings.switchSeconds));
    settingsDocument.SetValue(kSwitchOrder, L"Order", std::to_wstring(settings.switchOrder));
    settingsDocument.SetValue(kShowSwitch, L"Show", settings.showWeather ? L"true" : L"false");
    settings.allTaskbars = choice.allTaskbars;
    settingsDocument.SetValue(kAllTaskbars, L"Show", settings.allTaskbars ? L"true" : L"false");
    settings.holidayUpdate = choice.holidayUpdate;
    settingsDocument.SetValue(kHolidays, L"Update", settings.holidayUpdate ? L"true" : L"false");
    settingsDocument.SetValue(kLocation, L"Province", choice.place.province);
    settingsDocument.SetValue(kLocation, L"City", choice.place.city);
    settingsDocument.SetValue(kLocation, L"Region", choice.place.region);
    settingsDocument.SetValue(kClockText, L"Size", std::to_wstring(settings.textSizePercent));

    // Our clocks on the other taskbars come or go.
    if (app::App().mainWindow) PostMessageW(app::App().mainWindow, app::kMsgSyncClocks, 0, 0);
    if (!choice.place.city.empty() && app::App().mainWindow)
        SendMessageW(app::App().mainWindow, app::kMsgStartWeather, 0, 0);
}

}  // namespace config
