// The holiday-data projects' replies, each source and both together.
#include "holiday_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz::Bytes(data, size);
    // The years of the recorded replies (tests/fixtures/holidays).
    for (const int year : {2025, 2026, 2027}) {
        const core::ReplyReading a = core::ReadHolidayCn(year, body);
        const core::ReplyReading b = core::ReadChineseDays(year, body);
        for (const core::ReplyReading* r : {&a, &b})
            if (r->verdict == core::ReplyVerdict::kTaken) fuzz::CheckYear(r->arrangement);
        const core::ReplyReading both = core::CombineReadings(a, b);
        if (both.verdict == core::ReplyVerdict::kTaken) fuzz::CheckYear(both.arrangement);
    }
    return 0;
}
