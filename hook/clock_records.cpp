#include <climits>

#include "clock_parts.h"
#include "clock_protocol.h"
#include "taskbar_windows.h"

namespace zentick {
namespace {

// The record for `code`, or null when the data is missing or too short to
// hold it: the clock then ignores the message. A longer block is read only as
// far as the record goes.
template <typename Record>
const Record* RecordOf(const COPYDATASTRUCT* data) noexcept {
    if (!data->lpData || data->cbData < sizeof(Record)) return nullptr;
    return static_cast<const Record*>(data->lpData);
}

// Base 10 as wcstol reads it: leading white space, a sign, then digits up to
// the first non-digit; no digits give 0. Never reads past the slot.
int ParseIconNumber(std::wstring_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > INT_MAX) value = INT_MAX + 1LL;  // saturate, like wcstol
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void StoreWeather(ClockState& state, const ClockWeatherRecord& record) {
    state.temperature.assign(SlotText(record.temperature));
    state.weather.assign(SlotText(record.weather));
    state.iconNumber = ParseIconNumber(SlotText(record.iconNumber));
    state.weatherHeld = true;
    state.iconReload = true;
}

void StoreSettings(ClockState& state, HWND clock, const ClockSettingsRecord& record) {
    state.rawFormat.assign(SlotText(record.format));
    state.switchPeriodMs = record.switchPeriodMs;
    state.direction = record.direction;
    state.weatherFaceOn = record.weatherFaceOn;
    state.format = core::ParseClockFormat(state.rawFormat);
    if (const HWND taskbarWindow = taskbar::FindTaskbar()) PostMessageW(taskbarWindow, WM_SIZE, 0, 0);
    RestartSwitchTimer(state, clock);
}

void StoreFolder(ClockState& state, const ClockFolderRecord& record) {
    state.resourceFolder.assign(SlotText(record.folder));
}

}  // namespace

void StoreRecord(ClockState& state, HWND clock, const COPYDATASTRUCT* data) noexcept {
    if (!data) return;
    try {
        switch (data->dwData) {
            case CLOCKDATA_WEATHER:
                if (const auto* r = RecordOf<ClockWeatherRecord>(data)) StoreWeather(state, *r);
                break;
            case CLOCKDATA_SETTINGS:
                if (const auto* r = RecordOf<ClockSettingsRecord>(data)) StoreSettings(state, clock, *r);
                break;
            case CLOCKDATA_FOLDER:
                if (const auto* r = RecordOf<ClockFolderRecord>(data)) StoreFolder(state, *r);
                break;
            default:
                break;
        }
    } catch (...) {
        // Out of memory while copying: keep what was stored before.
    }
}

}  // namespace zentick
