// Sending records to the taken-over clock, whichever part of the tray
// program has one to send.
#pragma once

#include <windows.h>

namespace app {

// Sends a WM_COPYDATA record with `code` to the clock, if the clock is known,
// and to each clock window of ours; waits (bounded) until the clock has
// copied it.
void SendToClock(HWND from, ULONG_PTR code, const void* record, DWORD bytes);

}  // namespace app
