#include "shell/clock_sink.h"

#include <algorithm>
#include <climits>

#include "app/tray_messages.h"
#include "protocol/clock_protocol.h"

namespace shell {
namespace {

ClockSettingsRecord SettingsRecord(const config::AppSettings& settings) {
    ClockSettingsRecord record{};
    CopyToSlot(record.format, settings.formatText.empty() ? app::kDefaultFormat : settings.formatText);
    record.switchPeriodMs =
        static_cast<std::int32_t>(std::clamp<long long>(settings.switchSeconds * 1000LL, INT_MIN, INT_MAX));
    record.direction = settings.switchOrder;
    record.weatherFaceOn = settings.showWeather ? 1 : 0;
    return record;
}

ClockTextSizeRecord TextSizeRecord(const config::AppSettings& settings) {
    ClockTextSizeRecord record{};
    record.percent = std::clamp(settings.textSizePercent, kTextSizeLeast, kTextSizeMost);
    return record;
}

}  // namespace

void SendSettingsRecords(ClockSink& clocks, const config::AppSettings& settings) {
    // The records belong to the sender for the duration of the send.
    const ClockTextSizeRecord size = TextSizeRecord(settings);
    clocks.Send(CLOCKDATA_TEXTSIZE, &size, sizeof(size));
    const ClockSettingsRecord record = SettingsRecord(settings);
    clocks.Send(CLOCKDATA_SETTINGS, &record, sizeof(record));
}

void SendWeatherRecord(ClockSink& clocks, const std::optional<weather::ClockWeatherLines>& lines) {
    ClockWeatherRecord record{};
    if (lines) {
        CopyToSlot(record.temperature, lines->temperature);
        CopyToSlot(record.weather, lines->weather);
        CopyToSlot(record.iconNumber, lines->iconNumber);
    }
    clocks.Send(CLOCKDATA_WEATHER, &record, sizeof(record));
}

void SendFolderRecord(ClockSink& clocks, const std::wstring& programFolder) {
    ClockFolderRecord folder{};
    CopyToSlot(folder.folder, programFolder);
    clocks.Send(CLOCKDATA_FOLDER, &folder, sizeof(folder));
}

}  // namespace shell
