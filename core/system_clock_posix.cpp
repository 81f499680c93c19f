#include "core/local_time.h"

#include <ctime>

namespace core {

LocalTime SystemTimeSource::Now() const noexcept {
    // Breaking a time down into local fields costs far more than reading the
    // clock, and the engine asks once per field: remember the last second.
    thread_local std::time_t cachedAt = -1;
    thread_local LocalTime cached;
    const std::time_t t = std::time(nullptr);
    if (t != cachedAt) {
        std::tm tm{};
        if (localtime_r(&t, &tm) == nullptr) return cached;
        cached = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
        cachedAt = t;
    }
    return cached;
}

const TimeSource& SystemClock() noexcept {
    static const SystemTimeSource clock;
    return clock;
}

}  // namespace core
