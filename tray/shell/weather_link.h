// The forecast in the running program: the weather document
// ("Weatherlist.xml") it is stored in, when updates run (its timers and the
// update pacing), and its road from an update's outcome, which arrives from
// the worker with the data, to the clocks and the panel.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "config/xml_config.h"
#include "online/weather_update.h"
#include "shell/clock_link.h"
#include "shell/panel_link.h"
#include "weather/forecast.h"
#include "weather/update_pacing.h"

namespace shell {

class WeatherLink {
public:
    WeatherLink(ClockLink& clocks, PanelLink& panel) : clocks_(clocks), panel_(panel) {}

    // The document in `configFolder` and the forecast stored in it, which
    // the clocks show from their first records on.
    void Open(const std::wstring& configFolder);
    const weather::ForecastState& forecast() const { return forecast_; }
    // Why the last update brought no forecast; kNone when it did, or before any ended.
    weather::UpdateFailure failure() const { return failure_; }
    // The updates for `window`, the main window: the first soon when the
    // stored records serve today, else at once; then every 30 minutes.
    void Start(HWND window);

    // An update unless one ran less than ten minutes ago (`asked`: the user
    // asked for it; it goes even then, after any running one).
    void Update(bool asked = false);
    // The user's place changed: an update now, whatever the pacing says.
    void UpdateForNewPlace();
    // kWeatherTimer, kFirstWeatherTimer and kRetryWeatherTimer (app/main_timers.h).
    void OnTimer(UINT_PTR id);
    // kMsgWeatherUpdate's outcome: kept, stored in one save and shown.
    void OnOutcome(std::unique_ptr<weather::UpdateOutcome> outcome);
    // Past midnight the days move on: the stored records give the new today;
    // without one, an update is asked for.
    void FollowTheDay();

private:
    // The forecast to the clocks (their lines, or none, which drops their
    // weather face) and to the panel.
    void Show();

    ClockLink& clocks_;
    PanelLink& panel_;
    HWND window_ = nullptr;
    config::XmlConfig document_;
    weather::ForecastState forecast_;  // what the clock and the panel show
    weather::UpdateFailure failure_ = weather::UpdateFailure::kNone;
    weather::UpdatePacing pacing_;
};

}  // namespace shell
