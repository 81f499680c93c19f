// The records of the tray program, stored into the face.
#include <climits>

#include "face/clock_face.h"
#include "protocol/clock_protocol.h"

namespace face {
namespace {

// The record for `code`, or null when the data is missing or too short to
// hold it: the clock then ignores the message. A longer block is read only as
// far as the record goes.
template <typename Rec>
const Rec* RecordOf(const COPYDATASTRUCT* data) noexcept {
    if (!data->lpData || data->cbData < sizeof(Rec)) return nullptr;
    return static_cast<const Rec*>(data->lpData);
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

void StoreWeather(FaceState& state, const ClockWeatherRecord& record) {
    state.temperature.assign(SlotText(record.temperature));
    state.weather.assign(SlotText(record.weather));
    state.iconNumber = ParseIconNumber(SlotText(record.iconNumber));
    // A record with no texts at all says there is no weather for today: the
    // weather face goes.
    state.weatherHeld = !state.temperature.empty() || !state.weather.empty();
    state.iconReload = true;
}

void StoreSettings(FaceState& state, const ClockSettingsRecord& record) {
    state.rawFormat.assign(SlotText(record.format));
    state.switchPeriodMs = record.switchPeriodMs;
    state.direction = record.direction;
    state.weatherFaceOn = record.weatherFaceOn;
    state.format = core::ParseClockFormat(state.rawFormat);
}

// Icon files are loaded from this folder (in the shell too): only a local
// absolute one ("C:\\..."), never a share, a device path or one that climbs
// with "..".
bool IsLocalAbsoluteFolder(std::wstring_view folder) noexcept {
    if (folder.size() < 3) return false;
    const wchar_t drive = folder[0];
    const bool letter = (drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z');
    if (!letter || folder[1] != L':' || (folder[2] != L'\\' && folder[2] != L'/')) return false;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        const wchar_t c = folder[i];
        if (c < 0x20 || c == L'*' || c == L'?' || c == L'"' || c == L'<' || c == L'>' || c == L'|') return false;
        if (c == L':' && i != 1) return false;  // streams and device names
    }
    // ".." as a whole step, whichever separator stands around it.
    for (std::size_t i = 0; i + 1 < folder.size(); ++i) {
        if (folder[i] != L'.' || folder[i + 1] != L'.') continue;
        const bool startsStep = i > 0 && (folder[i - 1] == L'\\' || folder[i - 1] == L'/');
        const bool endsStep = i + 2 == folder.size() || folder[i + 2] == L'\\' || folder[i + 2] == L'/';
        if (startsStep && endsStep) return false;
    }
    return true;
}

// A size outside what any tray program sends leaves the face as it is.
bool StoreTextSize(FaceState& state, const ClockTextSizeRecord& record) {
    if (record.percent < kTextSizeLeast || record.percent > kTextSizeMost) return false;
    state.textSizePercent = record.percent;
    state.chosenTextSizePercent = record.percent;
    return true;
}

bool StoreFolder(FaceState& state, const ClockFolderRecord& record) {
    const std::wstring_view folder = SlotText(record.folder);
    if (!IsLocalAbsoluteFolder(folder)) return false;
    state.resourceFolder.assign(folder);
    return true;
}

}  // namespace

Record StoreRecord(FaceState& state, const COPYDATASTRUCT* data) noexcept {
    if (!data) return Record::kNone;
    try {
        switch (data->dwData) {
            case CLOCKDATA_WEATHER:
                if (const auto* r = RecordOf<ClockWeatherRecord>(data)) {
                    StoreWeather(state, *r);
                    return Record::kWeather;
                }
                break;
            case CLOCKDATA_SETTINGS:
                if (const auto* r = RecordOf<ClockSettingsRecord>(data)) {
                    StoreSettings(state, *r);
                    return Record::kSettings;
                }
                break;
            case CLOCKDATA_FOLDER:
                if (const auto* r = RecordOf<ClockFolderRecord>(data)) {
                    if (StoreFolder(state, *r)) return Record::kFolder;
                }
                break;
            case CLOCKDATA_TEXTSIZE:
                if (const auto* r = RecordOf<ClockTextSizeRecord>(data)) {
                    if (StoreTextSize(state, *r)) return Record::kTextSize;
                }
                break;
            default: break;
        }
    } catch (...) {
        // Out of memory while copying: keep what was stored before.
    }
    return Record::kNone;
}

}  // namespace face
