// The clocks the program paints, from the main window: the shell's clock the
// library takes over, the library's child clocks and our fallback windows on
// the other taskbars; the hook library with its requests and their answers;
// taking the clock again after a taskbar restart; what every clock is sent.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "clocks/hook_library.h"
#include "shell/clock_sink.h"
#include "shell/clock_targets.h"
#include "weather/weather_lines.h"

namespace shell {

// Whether the cursor is on `window`.
bool CursorOver(HWND window);

class ClockLink {
public:
    ClockLink();
    ClockLink(const ClockLink&) = delete;
    ClockLink& operator=(const ClockLink&) = delete;

    // The library from the program's folder; false when it cannot be loaded.
    bool Load(const std::wstring& folder);
    // False when it lacks an export or speaks another protocol.
    bool BindExports();
    // The takeover asked for `window`, the main window, first of all: the
    // shell takes the clock over while the program reads its settings.
    void AskForTheClock(HWND window);
    // With the settings read: the records straight to the clock asked for,
    // and our clocks on the taskbars that need them; false when there is no
    // clock at all.
    bool Start();
    // Every clock given back or closed, the library let go; the shell paints
    // its own clock again.
    void Close();

    // The library's notices (protocol/clock_messages.h) and the main
    // window's broadcasts. OnClockRestored and OnHookFailed are false when
    // the program has to end: another copy took the clock, or no clock is
    // left. OnTaskbarCreated is true when the taskbar is a new one, whose
    // clock is taken again in a moment (kRehookTimer).
    void OnClockHandle(HWND clock);
    void OnChildClock(HWND bar, HWND child);
    bool OnClockRestored(HWND clock);
    bool OnHookFailed(LPARAM stage);
    bool OnTaskbarCreated();
    void OnTimeChange();
    void OnLookChange();
    void OnDisplayChange();
    // Our clock windows for the taskbars there are now.
    void Sync();
    // The timers (app/main_timers.h): kRehookTimer, true when the clock was
    // taken again (the weather is then fetched anew); kAnswerTimer;
    // kPlaceChildrenTimer.
    bool Rehook();
    void OnAnswerTimeout();
    void PlaceChildren();

    // What every clock shows: the weather lines (kept for the clocks that
    // come later), the settings in use.
    void ShowWeather(const std::optional<weather::ClockWeatherLines>& lines);
    void SendSettings();
    // The records reach every clock through this.
    TargetsSink Sink() const { return TargetsSink(targets_, window_); }

    // Where the clocks are: the taken-over clock's rectangle (the last one
    // known when it is gone), the clock of ours under the cursor, and the
    // taskbar a clock of ours stands on.
    RECT ClockRect();
    HWND ClockUnderCursor();
    // The clock `clock` (ours or the taken one; null: the primary taskbar's)
    // and its bar, read as they are now (screen rectangles). Without a clock
    // to read, the clock is the bar's far corner; without a bar, the
    // screen's.
    struct Place {
        RECT clock{};
        RECT bar{};
    };
    Place PlaceOf(HWND clock);
    HWND BarOf(HWND clock) const { return targets_.windows().BarOf(clock); }
    bool PrimaryBar(HWND bar) const { return targets_.windows().primaryBar(bar); }

private:
    // Our clock windows for the taskbars the hook cannot take; true when
    // there is at least one.
    bool SyncClocks();
    // Once the library has answered every request, no hook of ours stays on
    // the shell; a request unanswered in time gets a fallback clock.
    void WaitForAnswers();
    void ReleaseHookWhenAnswered();
    bool StillOurs() const;
    // Settings, weather (when there is some for today) and folder.
    void SendRecords();
    void SendRecordsTo(ClockSink& clocks);
    // The records straight to the clock just asked for.
    void SendRecordsAhead();

    HWND window_ = nullptr;
    clocks::HookLibrary hook_;
    ClockTargets targets_;
    clocks::CClockWindows& windows_ = targets_.windows();
    std::optional<weather::ClockWeatherLines> weather_;  // what the clocks show of today's weather
    bool hookActive_ = false;                            // between a HookStart and its HookEnd
    LPARAM hookFailStage_ = 0;
    bool restoreAsked_ = false;  // a HookEnd of ours gave the taken clock back
    bool rehooked_ = false;
    bool creating_ = false;        // inside the first HookStart
    HWND recordsAhead_ = nullptr;  // the asked-for clock that has every record already
    RECT clockRect_{};
};

}  // namespace shell
