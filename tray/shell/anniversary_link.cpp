// The user's days between their store and what shows them: the panel's
// line, the reminder beside the clock, the calendar page and the dialog.
#include "core/holiday_countdown.h"
#include "shell/main_frame.h"
#include "shell/program.h"
#include "win/taskbar_windows.h"

namespace shell {
namespace {

core::SolarDate Today() {
    const core::LocalTime now = core::SystemClock().Now();
    return {now.year, now.month, now.day};
}

}  // namespace

void CMainFrame::OnDaysTimer() {
    if (!days_.IsOpen()) days_.Open(configFolder_);
    const core::SolarDate today = Today();
    if (today == daysFor_) return;
    daysFor_ = today;
    RefreshDays(true);
}

void CMainFrame::RefreshDays(bool remind) {
    const core::SolarDate today = Today();
    if (popup_) popup_->SetDayNotes(days_.NoticeLines(today), core::HolidayCountdownText(today));
    calendarPage_.SetUserDays(days_.PageText());
    if (!remind) return;
    std::vector<panel::ReminderEntry> entries;
    for (const DayReminder& r : days_.TakeReminders(today)) entries.push_back({r.headline, r.dates});
    if (!entries.empty()) reminder_.ShowBeside(entries, ReminderAnchor());
}

// The clock the reminder stands beside: the taken-over clock or our own
// window over the primary taskbar's, else the primary taskbar's far end.
RECT CMainFrame::ReminderAnchor() {
    const RECT clock = ClockRect();
    if (!IsRectEmpty(&clock)) return clock;
    RECT bar{};
    if (const HWND taskbarWindow = taskbar::FindTaskbar(); taskbarWindow && GetWindowRect(taskbarWindow, &bar))
        return {bar.right - 1, bar.bottom - 1, bar.right, bar.bottom};
    return {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1, GetSystemMetrics(SM_CXSCREEN),
            GetSystemMetrics(SM_CYSCREEN)};
}

// Made at its first showing, once, and kept hidden between showings.
void CMainFrame::CreateDaysDialog() {
    const bool made = daysDialog_.CreateHidden(
        hwnd(), [this](const std::vector<core::Anniversary>& entries) { CommitDays(entries); });
    if (made) Loop().AddMessageFilter(&daysDialog_);
}

void CMainFrame::ShowDaysDialog() {
    if (!days_.IsOpen()) days_.Open(configFolder_);
    if (!daysDialog_.IsWindow()) CreateDaysDialog();
    if (daysDialog_.IsWindow()) daysDialog_.ShowWith(days_.Entries());
}

void CMainFrame::CommitDays(const std::vector<core::Anniversary>& entries) {
    days_.Commit(entries);
    RefreshDays(false);
}

}  // namespace shell
