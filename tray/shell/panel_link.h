// When the popup panel opens and closes, and where: on the clocks' own
// notices that the pointer came or left, a click on a clock, and the panel's
// own that the pointer left it; nothing polls. It stands beside the taskbar
// of the clock it opened for.
#pragma once

#include <windows.h>

#include <memory>

#include "online/weather_update.h"
#include "panel/flow_window.h"
#include "shell/clock_link.h"
#include "weather/forecast.h"

namespace shell {

class PanelLink {
public:
    explicit PanelLink(ClockLink& clocks) : clocks_(clocks) {}

    // The panel, made hidden, with `forecast` (or why there is none).
    void Create(const weather::ForecastState& forecast, weather::UpdateFailure failure);
    // Whether the panel shows today's 宜 and 忌 (the settings say).
    void ShowAlmanac(bool on) {
        if (panel_) panel_->ShowAlmanac(on);
    }
    // Null until it is made.
    panel::CFlowWindow* panel() const { return panel_.get(); }

    void OnClockHover(bool entered, HWND clock);
    void OnClockClick();
    void OnPanelLeft();
    // Shown or hidden by where the cursor is (kMsgHoverByCursor).
    void OnHoverByCursor();
    // The work area may have moved.
    void OnSettingChange();
    // The clock's menu opens where the panel stands: no panel while it is up;
    // it comes back when the pointer next comes onto the clock.
    void MenuOpens();
    void MenuClosed() { menuOpen_ = false; }
    // The panel that a click showed counts as hidden by it no more.
    void ForgetClick() { clickToggle_ = false; }

private:
    // Beside the taskbar of `clock` (null: the primary taskbar's).
    void PlaceFor(HWND clock);
    void Hide();

    ClockLink& clocks_;
    std::unique_ptr<panel::CFlowWindow> panel_;
    HWND hoverClock_ = nullptr;  // the clock the pointer is on, from its own notices
    bool clickToggle_ = false;   // the clock was clicked to show the panel
    bool menuOpen_ = false;      // the clock's menu is up: no panel over it
};

}  // namespace shell
