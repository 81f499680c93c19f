// The user's days in the running program, between their store and what
// shows them: the panel's line, the reminder beside the clock, the calendar
// page and the dialog. Read at the first round of the day's timer, so the
// start and the takeover never wait for them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/anniversary.h"
#include "core/lunar_calendar.h"
#include "dialogs/anniversary_dialog.h"
#include "panel/browser_view.h"
#include "panel/reminder_window.h"
#include "shell/anniversary_days.h"
#include "shell/clock_link.h"
#include "shell/panel_link.h"

namespace shell {

class AnniversaryLink {
public:
    AnniversaryLink(ClockLink& clocks, PanelLink& panel, panel::CBrowserView& page)
        : clocks_(clocks), panel_(panel), page_(page) {}

    // The main window, which owns the dialog, and the folder of the store.
    void Start(HWND window, const std::wstring& configFolder);
    // A round of the day's timer: when the day has turned (and at the
    // first), the panel's line anew and the reminders due.
    void OnRound();
    // From the clock's menu.
    void ShowDialog();

private:
    void OpenStore();
    // The panel's days line and the page's list for today; the reminders due
    // when `remind`.
    void Refresh(bool remind);
    // The dialog's OK: the list stored, then shown everywhere.
    void Commit(const std::vector<core::Anniversary>& entries);

    ClockLink& clocks_;
    PanelLink& panel_;
    panel::CBrowserView& page_;
    HWND window_ = nullptr;
    std::wstring configFolder_;
    AnniversaryDays days_;  // "Anniversaries.xml"
    panel::CReminderWindow reminder_;
    dialogs::CAnniversaryDlg dialog_;
    core::SolarDate daysFor_;  // the day the days line and the reminders were last made for
};

}  // namespace shell
