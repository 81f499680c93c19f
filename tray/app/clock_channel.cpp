#include "app/clock_channel.h"

#include <vector>

#include "app/app_globals.h"

namespace app {
namespace {

constexpr UINT kClockSendTimeoutMs = 5000;

}  // namespace

void SendToClock(HWND from, ULONG_PTR code, const void* record, DWORD bytes) {
    COPYDATASTRUCT data{code, bytes, const_cast<void*>(record)};
    // The library's child clocks run in the shell: bounded, as the clock's.
    for (const HWND own : std::vector<HWND>(App().ownClocks)) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(own, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data),
                            SMTO_NORMAL | SMTO_ABORTIFHUNG, kClockSendTimeoutMs, &ignored);
    }
    const HWND clock = App().clockWindow;
    if (!clock) return;
    // The clock copies the record before it returns; a shell that does not
    // answer must not hold the tray program forever.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(clock, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data),
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, kClockSendTimeoutMs, &ignored);
}

}  // namespace app
