// The tray program's side of the conversation with the taken-over clock, and
// when the popup panel opens and closes.
#include "app/app_globals.h"
#include "app/clock_channel.h"
#include "app/tray_messages.h"
#include "common/clock_protocol.h"
#include "config/app_settings.h"
#include "shell/clock_place.h"
#include "shell/clock_sink.h"
#include "shell/main_frame.h"
#include "weather/forecast.h"

namespace shell {
namespace {

// Left and top edges in, right and bottom edges out.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Something covers the whole screen (a video, a game): the four corners all
// belong to one window.
bool SomethingIsFullScreen() {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const HWND a = WindowFromPoint({1, 1});
    return a == WindowFromPoint({1, h - 1}) && a == WindowFromPoint({w - 1, 1}) && a == WindowFromPoint({w - 1, h - 1});
}

}  // namespace

RECT CMainFrame::ClockRect() {
    if (const HWND clock = app::App().clockWindow) {
        RECT r;
        if (GetWindowRect(clock, &r)) clockRect_ = r;
    }
    return clockRect_;
}

void CMainFrame::OnClockHandle(LPARAM clock) {
    app::App().clockWindow = reinterpret_cast<HWND>(clock);
    SendClockRecords();
}

void CMainFrame::SendClockRecords() {
    // Whenever there is weather for today, not only when it came from the
    // stored records: an update can finish before the clock announces itself
    // (the first one races the takeover, the one after a taskbar restart
    // always wins), and its push then found no clock.
    if (weather::HasTodaysWeather(forecast_)) PushWeather();
    ChannelSink clocks(hwnd());
    SendSettingsRecords(clocks, config::Settings());
    ClockFolderRecord folder{};
    CopyToSlot(folder.folder, app::App().programFolder);
    clocks.Send(CLOCKDATA_FOLDER, &folder, sizeof(folder));
}

// The panel goes beside the taskbar of the clock under the cursor: one of
// our clock windows, or the taken-over clock on the primary taskbar.
void CMainFrame::PlacePopupForCursor() {
    if (!popup_) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (const CTaskbarClock* own = clocks_.ClockAt(cursor)) {
        RECT bar{};
        if (!own->primary() && GetWindowRect(own->bar(), &bar)) {
            popup_->PlaceBeside(bar, MonitorRectOf(own->bar()));
            popupAway_ = true;
            return;
        }
    }
    if (popupAway_) popup_->PlacePopupNearTaskbar();
    popupAway_ = false;
}

void CMainFrame::HoverCheck() {
    // Clocks whose taskbar has gone without a word (its process ended).
    if (!clocks_.empty()) clocks_.DropDeadBars();
    if (SomethingIsFullScreen() || !popup_) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT clock = ClockRect();
    RECT popupRect{};
    GetWindowRect(popup_->hwnd(), &popupRect);
    if (Contains(clock, cursor) || clocks_.ClockAt(cursor)) {
        if (!popup_->Visible()) {
            PlacePopupForCursor();
            popup_->Show();
        }
    } else if (!Contains(popupRect, cursor) && popup_->Visible()) {
        popup_->Hide();
    }
}

void CMainFrame::OnClockClick() {
    clickToggle_ = !clickToggle_;
    if (popup_) {
        if (clickToggle_) {
            PlacePopupForCursor();
            popup_->Show();
        } else
            popup_->Hide();
    }
}

void CMainFrame::OnHoverByCursor() {
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT clock = ClockRect();
    if (popup_) {
        if (Contains(clock, cursor) || clocks_.ClockAt(cursor)) {
            PlacePopupForCursor();
            popup_->Show();
        } else
            popup_->Hide();
    }
}

}  // namespace shell
