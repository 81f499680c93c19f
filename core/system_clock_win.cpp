#include "core/local_time.h"

#include <windows.h>

namespace core {

// GetLocalTime follows time-zone and daylight changes at once, which the C
// runtime's localtime does not in a process that runs for days (the shell).
LocalTime SystemTimeSource::Now() const noexcept {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

const TimeSource& SystemClock() noexcept {
    static const SystemTimeSource clock;
    return clock;
}

}  // namespace core
