// The local wall-clock moment the calendar and clock-text functions work on,
// and the seam through which callers choose where "now" comes from.
#pragma once

namespace core {

struct LocalTime {
    int year = 0;    // Gregorian year, e.g. 2011
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

// Where "now" comes from. The clock engine asks for the time once per field,
// so an implementation must be cheap and safe to call many times a second.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual LocalTime Now() const noexcept = 0;
};

// The system's local clock.
class SystemTimeSource final : public TimeSource {
public:
    LocalTime Now() const noexcept override;
};

// Always the same moment: tests, previews and the command-line tool.
class FixedTimeSource final : public TimeSource {
public:
    explicit FixedTimeSource(const LocalTime& at) noexcept : at_(at) {}
    LocalTime Now() const noexcept override { return at_; }

private:
    LocalTime at_;
};

// The process-wide system clock, used whenever a caller passes no source.
const TimeSource& SystemClock() noexcept;

}  // namespace core
