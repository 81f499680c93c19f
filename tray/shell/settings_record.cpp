#include "settings_record.h"

#include <algorithm>
#include <climits>

#include "app_globals.h"
#include "config/app_settings.h"
#include "tray_messages.h"

namespace shell {
namespace {

// One buffer shared by every sender; the clock copies it out during the send.
ClockSettingsRecord g_settingsRecord;
constexpr UINT kClockSendTimeoutMs = 5000;

}  // namespace

void FillSettingsRecord(ClockSettingsRecord& record) {
    config::AppSettings& settings = config::Settings();
    record = ClockSettingsRecord{};
    if (settings.formatText.empty()) settings.formatText = kDefaultFormat;
    CopyToSlot(record.format, settings.formatText);
    record.switchPeriodMs = static_cast<std::int32_t>(
        std::clamp<long long>(settings.switchSeconds * 1000LL, INT_MIN, INT_MAX));
    record.direction = settings.switchOrder;
    record.weatherFaceOn = settings.showWeather ? 1 : 0;
}

void SendToClock(HWND from, ULONG_PTR code, const void* record, DWORD bytes) {
    const HWND clock = App().clockWindow;
    if (!clock) return;
    COPYDATASTRUCT data{code, bytes, const_cast<void*>(record)};
    // The clock copies the record before it returns; a shell that does not
    // answer must not hold the tray program forever.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(clock, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data),
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, kClockSendTimeoutMs, &ignored);
}

void SendSettingsToClock(HWND from) {
    FillSettingsRecord(g_settingsRecord);
    SendToClock(from, CLOCKDATA_SETTINGS, &g_settingsRecord, sizeof(g_settingsRecord));
}

}  // namespace shell
