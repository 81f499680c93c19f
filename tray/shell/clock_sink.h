// Where the records for the clocks go, and the records themselves: every
// clock the program paints, the taken-over one and its own clock windows,
// gets them through a sink. Whoever holds those clocks implements it; the
// senders of settings and weather only see this.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "config/app_settings.h"
#include "shell/clock_targets.h"
#include "weather/weather_lines.h"

namespace shell {

class ClockSink {
public:
    virtual ~ClockSink() = default;
    // Sends one WM_COPYDATA record with `code`; it returns once every clock
    // has copied it (or a clock that does not answer was given up).
    virtual void Send(ULONG_PTR code, const void* record, DWORD bytes) = 0;
};

// Every clock of `targets`, with `from` as the sender.
class TargetsSink final : public ClockSink {
public:
    TargetsSink(const ClockTargets& targets, HWND from) : targets_(targets), from_(from) {}
    void Send(ULONG_PTR code, const void* record, DWORD bytes) override { targets_.Send(from_, code, record, bytes); }

private:
    const ClockTargets& targets_;
    HWND from_;
};

// One clock window, with `from` as the sender: the clock just asked for,
// before it is announced.
class WindowSink final : public ClockSink {
public:
    WindowSink(HWND clock, HWND from) : clock_(clock), from_(from) {}
    void Send(ULONG_PTR code, const void* record, DWORD bytes) override {
        SendRecordTo(clock_, from_, code, record, bytes);
    }

private:
    HWND clock_;
    HWND from_;
};

// The text size record, then the settings record (the format, the standard
// one for an empty format, cut to its slot; the switch period in
// milliseconds; the direction and the weather-face switch), whose layout the
// clock measures with that size.
void SendSettingsRecords(ClockSink& clocks, const config::AppSettings& settings);
// The weather record of the clock's lines; without lines an empty one, which
// takes the weather face away.
void SendWeatherRecord(ClockSink& clocks, const std::optional<weather::ClockWeatherLines>& lines);
// The tray program's folder (ending in a backslash), where the clock finds
// the weather icons.
void SendFolderRecord(ClockSink& clocks, const std::wstring& programFolder);

}  // namespace shell
