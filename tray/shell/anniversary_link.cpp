#include "shell/anniversary_link.h"

#include "core/holiday_countdown.h"
#include "shell/program.h"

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
    if (entries.empty()) return;
    // Beside the primary taskbar's clock, as the bar stands now.
    const ClockLink::Place place = clocks_.PlaceOf(nullptr);
    reminder_.ShowBeside(entries, place.clock, place.bar);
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
