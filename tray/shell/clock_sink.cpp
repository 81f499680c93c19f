#include "shell/clock_sink.h"

#include "config/settings_record.h"
#include "protocol/clock_protocol.h"

namespace shell {

void SendSettingsRecords(ClockSink& clocks, const config::AppSettings& settings) {
    // The records belong to the sender for the duration of the send.
    const ClockTextSizeRecord size = config::TextSizeRecord(settings);
    clocks.Send(CLOCKDATA_TEXTSIZE, &size, sizeof(size));
    const ClockSettingsRecord record = config::SettingsRecord(settings);
    clocks.Send(CLOCKDATA_SETTINGS, &record, sizeof(record));
}

}  // namespace shell
