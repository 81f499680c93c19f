#include "config/settings_store.h"

#include <string>

#include "config/xml_config.h"
#include "core/clock_presets.h"
#include "protocol/clock_protocol.h"

namespace config {
namespace {

constexpr const wchar_t* kFormat = L"DateFormat";
constexpr const wchar_t* kSwitchTime = L"SwitchTime";
constexpr const wchar_t* kSwitchOrder = L"SwitchOrder";
constexpr const wchar_t* kShowSwitch = L"ShowSwitch";
constexpr const wchar_t* kLocation = L"UserSetLocation";
constexpr const wchar_t* kClockText = L"ClockText";
constexpr const wchar_t* kAllTaskbars = L"AllTaskbars";

// A size the dialog does not offer reads as the standard one.
int TextSizeFromText(const std::wstring& text) {
    for (int size : {kTextSizeSmall, kTextSizeStandard, kTextSizeLarge})
        if (text == std::to_wstring(size)) return size;
    return kTextSizeStandard;
}

const wchar_t* BoolText(bool value) { return value ? L"true" : L"false"; }
constexpr const wchar_t* kHolidays = L"Holidays";
constexpr const wchar_t* kPanel = L"Panel";

}  // namespace

AppSettings LoadSettings(XmlConfig& settingsDocument) {
    AppSettings settings;
    {
        // The defaults a first start writes, in one save.
        const XmlConfig::SaveOnce once(settingsDocument);
        settings.formatText = settingsDocument.ReadString(kFormat, L"FormatString");
        settings.formatIndex = settingsDocument.ReadInt(kFormat, L"FormatIndex");
        // A preset the list does not have would select nothing, and the next
        // OK would store an empty format.
        if (settings.formatIndex < -1 || settings.formatIndex >= static_cast<int>(core::kClockPresets.size()))
            settings.formatIndex = 0;
        if (const int seconds = settingsDocument.ReadInt(kSwitchTime, L"TimeCount"); seconds > 0)
            settings.switchSeconds = seconds;
        if (const int order = settingsDocument.ReadInt(kSwitchOrder, L"Order"); order > 0) settings.switchOrder = order;
        settings.showWeather = settingsDocument.ReadBool(kShowSwitch, L"Show");
        settings.allTaskbars = settingsDocument.ReadBool(kAllTaskbars, L"Show", true);
    }
    // Texts, read after the save: their sections, new in memory, reach the
    // file with the next OK only, so a file from before a setting stays as
    // it is.
    settings.textSizePercent = TextSizeFromText(settingsDocument.ReadString(kClockText, L"Size"));
    // Likewise: on unless the file says "false".
    const std::wstring update = settingsDocument.ReadString(kHolidays, L"Update");
    settings.holidayUpdate = _wcsicmp(update.c_str(), L"false") != 0 && update != L"0";
    // Off unless the file says "true": a file from before it reads as off.
    settings.panelAlmanac = _wcsicmp(settingsDocument.ReadString(kPanel, L"Almanac").c_str(), L"true") == 0;
    settings.place.province = settingsDocument.ReadString(kLocation, L"Province");
    settings.place.city = settingsDocument.ReadString(kLocation, L"City");
    settings.place.region = settingsDocument.ReadString(kLocation, L"Region");
    return settings;
}

void SaveSettings(const AppSettings& settings, XmlConfig& settingsDocument) {
    const XmlConfig::SaveOnce once(settingsDocument);
    settingsDocument.SetValue(kFormat, L"FormatString", settings.formatText);
    settingsDocument.SetValue(kFormat, L"FormatIndex", std::to_wstring(settings.formatIndex));
    settingsDocument.SetValue(kSwitchTime, L"TimeCount", std::to_wstring(settings.switchSeconds));
    settingsDocument.SetValue(kSwitchOrder, L"Order", std::to_wstring(settings.switchOrder));
    settingsDocument.SetValue(kShowSwitch, L"Show", BoolText(settings.showWeather));
    settingsDocument.SetValue(kAllTaskbars, L"Show", BoolText(settings.allTaskbars));
    settingsDocument.SetValue(kHolidays, L"Update", BoolText(settings.holidayUpdate));
    settingsDocument.SetValue(kPanel, L"Almanac", BoolText(settings.panelAlmanac));
    settingsDocument.SetValue(kLocation, L"Province", settings.place.province);
    settingsDocument.SetValue(kLocation, L"City", settings.place.city);
    settingsDocument.SetValue(kLocation, L"Region", settings.place.region);
    settingsDocument.SetValue(kClockText, L"Size",
                              std::to_wstring(TextSizeFromText(std::to_wstring(settings.textSizePercent))));
}

}  // namespace config
