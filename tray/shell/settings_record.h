// The display-settings record every sender of CLOCKDATA_SETTINGS fills the
// same way from the in-memory settings.
#pragma once

#include <windows.h>

#include "clock_protocol.h"

namespace shell {

// Fills `record` from the in-memory settings; an empty format becomes the
// default one, in memory too.
void FillSettingsRecord(ClockSettingsRecord& record);
// Sends a record to the clock, if the clock is known; waits for it.
void SendToClock(HWND from, ULONG_PTR code, const void* record, DWORD bytes);
// Fills the shared record and sends it.
void SendSettingsToClock(HWND from);

}  // namespace shell
