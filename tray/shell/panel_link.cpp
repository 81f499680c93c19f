#include "shell/panel_link.h"

namespace shell {

void PanelLink::Create(const weather::ForecastState& forecast, weather::UpdateFailure failure) {
    if (!panel_) {
        panel_ = std::make_unique<panel::CFlowWindow>();
        if (panel_->CreatePanel()) panel_->ShowForecast(forecast, failure);
    }
    if (panel_) panel_->Hide();
}

// The panel goes beside the taskbar of the clock (one of the other
// monitors', or the primary taskbar's), on its far side, as the bar stands
// at this moment: it may have moved, grown or come anew since.
void PanelLink::PlaceFor(HWND clock) {
    const ClockLink::Place place = clocks_.PlaceOf(clock);
    MONITORINFO info{sizeof(info)};
    if (!GetMonitorInfoW(MonitorFromRect(&place.bar, MONITOR_DEFAULTTONEAREST), &info)) return;
    panel_->PlaceBeside(place.bar, info.rcMonitor);
}

void PanelLink::Hide() {
    panel_->Hide();
    clickToggle_ = false;
}

// A panel that a click hid stays hidden until the pointer has left the clock
// and come back.
void PanelLink::OnClockHover(bool entered, HWND clock) {
    if (!panel_) return;
    if (entered) {
        hoverClock_ = clock;
        if (!panel_->Visible() && !menuOpen_) {
            PlaceFor(clock);
            panel_->Show();
        }
        return;
    }
    if (hoverClock_ == clock) hoverClock_ = nullptr;
    // Onto the panel, which tells when the pointer leaves it.
    if (!panel_->Visible() || CursorOver(panel_->hwnd()) || clocks_.ClockUnderCursor()) return;
    Hide();
}

void PanelLink::OnPanelLeft() {
    if (!panel_ || !panel_->Visible() || hoverClock_ || clocks_.ClockUnderCursor()) return;
    Hide();
}

void PanelLink::OnClockClick() {
    clickToggle_ = !clickToggle_;
    if (!panel_) return;
    if (clickToggle_) {
        PlaceFor(clocks_.ClockUnderCursor());
        panel_->Show();
    } else {
        panel_->Hide();
    }
}

void PanelLink::OnHoverByCursor() {
    if (!panel_) return;
    if (const HWND clock = clocks_.ClockUnderCursor()) {
        PlaceFor(clock);
        panel_->Show();
    } else {
        panel_->Hide();
    }
}

void PanelLink::OnSettingChange() {
    if (panel_) panel_->PlacePopupNearTaskbar();
}

void PanelLink::MenuOpens() {
    clickToggle_ = false;
    if (panel_) panel_->Hide();
    menuOpen_ = true;
}

}  // namespace shell
