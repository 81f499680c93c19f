// The tray program's side of the conversation with the clocks, and when the
// popup panel opens and closes: on the clocks' own notices that the pointer
// came or left, and the panel's that it left the panel; nothing polls.
#include "app/app_globals.h"
#include "app/tray_messages.h"
#include "clocks/clock_place.h"
#include "config/app_settings.h"
#include "protocol/clock_protocol.h"
#include "shell/clock_sink.h"
#include "shell/main_frame.h"
#include "weather/forecast.h"

namespace shell {
namespace {

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool CursorIn(HWND window) {
    POINT cursor{};
    RECT r{};
    return window && GetCursorPos(&cursor) && GetWindowRect(window, &r) && Contains(r, cursor);
}

}  // namespace

RECT CMainFrame::ClockRect() {
    if (const HWND clock = targets_.taken()) {
        RECT r;
        if (GetWindowRect(clock, &r)) clockRect_ = r;
    }
    return clockRect_;
}

HWND CMainFrame::ClockUnderCursor() {
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT taken = ClockRect();
    if (targets_.taken() && Contains(taken, cursor)) return targets_.taken();
    for (const HWND clock : clocks_.Windows())
        if (IsWindowVisible(clock) && CursorIn(clock)) return clock;
    return nullptr;
}

void CMainFrame::OnClockHandle(LPARAM clock) {
    targets_.SetTaken(reinterpret_cast<HWND>(clock));
    SendClockRecords();
    ReleaseHookWhenAnswered();
}

void CMainFrame::SendClockRecords() {
    // Whenever there is weather for today, not only when it came from the
    // stored records: an update can finish before the clock announces itself
    // (the first one races the takeover, the one after a taskbar restart
    // always wins), and its push then found no clock.
    if (weather::HasTodaysWeather(forecast_)) PushWeather();
    TargetsSink clocks(targets_, hwnd());
    SendSettingsRecords(clocks, config::Settings());
    ClockFolderRecord folder{};
    CopyToSlot(folder.folder, app::App().programFolder);
    clocks.Send(CLOCKDATA_FOLDER, &folder, sizeof(folder));
}

// The panel goes beside the taskbar of the clock: one of the other
// monitors', or the primary taskbar's.
void CMainFrame::PlacePopupFor(HWND clock) {
    if (!popup_) return;
    const HWND bar = clocks_.BarOf(clock);
    RECT barRect{};
    if (bar && !clocks_.primaryBar(bar) && GetWindowRect(bar, &barRect)) {
        popup_->PlaceBeside(barRect, clocks::MonitorRectOf(bar));
        popupAway_ = true;
        return;
    }
    if (popupAway_) popup_->PlacePopupNearTaskbar();
    popupAway_ = false;
}

// The pointer came onto a clock or left it. A panel that a click hid stays
// hidden until the pointer has left the clock and come back.
void CMainFrame::OnClockHover(WPARAM entered, LPARAM clock) {
    const HWND which = reinterpret_cast<HWND>(clock);
    if (!popup_) return;
    if (entered) {
        hoverClock_ = which;
        if (!popup_->Visible() && !menuOpen_) {
            PlacePopupFor(which);
            popup_->Show();
        }
        return;
    }
    if (hoverClock_ == which) hoverClock_ = nullptr;
    // Onto the panel, which tells when the pointer leaves it.
    if (!popup_->Visible() || CursorIn(popup_->hwnd()) || ClockUnderCursor()) return;
    popup_->Hide();
    clickToggle_ = false;
}

void CMainFrame::OnPanelLeft() {
    if (!popup_ || !popup_->Visible() || hoverClock_ || ClockUnderCursor()) return;
    popup_->Hide();
    clickToggle_ = false;
}

void CMainFrame::OnClockClick() {
    clickToggle_ = !clickToggle_;
    if (popup_) {
        if (clickToggle_) {
            PlacePopupFor(ClockUnderCursor());
            popup_->Show();
        } else
            popup_->Hide();
    }
}

void CMainFrame::OnHoverByCursor() {
    if (!popup_) return;
    if (const HWND clock = ClockUnderCursor()) {
        PlacePopupFor(clock);
        popup_->Show();
    } else {
        popup_->Hide();
    }
}

}  // namespace shell
