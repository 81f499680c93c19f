#include "shell/anniversary_days.h"

#include <cstdio>

#include "protocol/product_names.h"
#include "shell/document_boxes.h"

namespace shell {

std::wstring IsoDate(const core::SolarDate& date) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

void AnniversaryDays::Open(const std::wstring& configFolder) {
    OpenShown(document_, configFolder + L"\\" + kAnniversariesFile, kAnniversariesRoot);
    bool guessed = false;
    days_ = config::LoadAnniversaries(document_, &guessed);
    // The kind an older list's entry takes is guessed once and kept from
    // then on, whatever a later program would guess.
    if (guessed) config::SaveAnniversaries(document_, days_);
    opened_ = true;
}

std::vector<core::Anniversary> AnniversaryDays::Entries() const {
    std::vector<core::Anniversary> entries;
    for (const config::StoredDay& d : days_) entries.push_back(d.entry);
    return entries;
}

bool AnniversaryDays::Commit(const std::vector<core::Anniversary>& entries) {
    std::vector<config::StoredDay> days;
    for (const core::Anniversary& e : entries) {
        config::StoredDay day{e, L""};
        day.entry.name = core::CleanAnniversaryName(e.name);
        for (const config::StoredDay& old : days_)
            if (old.entry.name == day.entry.name &&
                core::RecurringSpec(old.entry.date) == core::RecurringSpec(day.entry.date))
                day.shownOn = old.shownOn;
        if (!day.entry.name.empty() && core::IsValidRecurringDate(day.entry.date) &&
            days.size() < core::kMaxAnniversaries)
            days.push_back(std::move(day));
    }
    days_ = std::move(days);
    return config::SaveAnniversaries(document_, days_);
}

std::vector<std::wstring> AnniversaryDays::NoticeLines(const core::SolarDate& today) const {
    const std::vector<core::Anniversary> entries = Entries();
    std::vector<std::wstring> lines;
    for (const core::DueEntry& due : core::DueWithinNotice(entries, today))
        lines.push_back(core::NoticeLine(entries[due.index], due));
    return lines;
}

std::vector<DayReminder> AnniversaryDays::TakeReminders(const core::SolarDate& today) {
    const std::vector<core::Anniversary> entries = Entries();
    const std::wstring day = IsoDate(today);
    std::vector<DayReminder> reminders;
    for (const core::DueEntry& due : core::DueWithinNotice(entries, today)) {
        config::StoredDay& stored = days_[due.index];
        if (!core::IsReminderDay(stored.entry, due) || stored.shownOn == day) continue;
        stored.shownOn = day;
        const core::SolarDate& on = due.occurrence.date;
        reminders.push_back(
            {core::NoticeLineParts(stored.entry, due), core::SolarDateText(on) + L"  " + core::LunarDateText(on)});
    }
    if (!reminders.empty()) config::SaveAnniversaries(document_, days_);
    return reminders;
}

std::wstring AnniversaryDays::PageText() const {
    std::wstring text;
    for (const config::StoredDay& d : days_) {
        const std::string spec = core::RecurringSpec(d.entry.date);
        text += std::wstring(spec.begin(), spec.end()) + L"\t" + std::to_wstring(d.entry.firstYear) + L"\t" +
                d.entry.name + L"\n";
    }
    return text;
}

}  // namespace shell
