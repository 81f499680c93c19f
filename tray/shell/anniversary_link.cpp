#include "shell/anniversary_link.h"

#include "core/holiday_countdown.h"
#include "shell/program.h"
#include "win/taskbar_windows.h"

namespace shell {
namespace {

core::SolarDate Today() {
    const core::LocalTime now = core::SystemClock().Now();
    return {now.year, now.month, now.day};
}

}  // namespace

void AnniversaryLink::Start(HWND window, const std::wstring& configFolder) {
    window_ = window;
    configFolder_ = configFolder;
}

void AnniversaryLink::OpenStore() {
    if (!days_.IsOpen()) days_.Open(configFolder_);
}

void AnniversaryLink::OnRound() {
    OpenStore();
    const core::SolarDate today = Today();
    if (today == daysFor_) return;
    daysFor_ = today;
    Refresh(true);
}

void AnniversaryLink::Refresh(bool remind) {
    const core::SolarDate today = Today();
    if (panel::CFlowWindow* const shown = panel_.panel())
        shown->SetDayNotes(days_.NoticeLines(today), core::HolidayCountdownText(today));
    page_.SetUserDays(days_.PageText());
    if (!remind) return;
    std::vector<panel::ReminderEntry> entries;
    for (const DayReminder& r : days_.TakeReminders(today)) entries.push_back({r.headline, r.dates});
    if (!entries.empty()) reminder_.ShowBeside(entries, ReminderAnchor());
}

// The taken-over clock or our own window over the primary taskbar's, else
// the primary taskbar's far end.
RECT AnniversaryLink::ReminderAnchor() {
    const RECT clock = clocks_.ClockRect();
    if (!IsRectEmpty(&clock)) return clock;
    RECT bar{};
    if (const HWND taskbarWindow = taskbar::FindTaskbar(); taskbarWindow && GetWindowRect(taskbarWindow, &bar))
        return {bar.right - 1, bar.bottom - 1, bar.right, bar.bottom};
    return {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1, GetSystemMetrics(SM_CXSCREEN),
            GetSystemMetrics(SM_CYSCREEN)};
}

// Made at its first showing, once, and kept hidden between showings.
void AnniversaryLink::ShowDialog() {
    OpenStore();
    if (!dialog_.IsWindow() &&
        dialog_.CreateHidden(window_, [this](const std::vector<core::Anniversary>& entries) { Commit(entries); }))
        Loop().AddMessageFilter(&dialog_);
    if (dialog_.IsWindow()) dialog_.ShowWith(days_.Entries());
}

void AnniversaryLink::Commit(const std::vector<core::Anniversary>& entries) {
    days_.Commit(entries);
    Refresh(false);
}

}  // namespace shell
