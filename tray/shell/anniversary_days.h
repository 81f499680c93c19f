// The user's days while the program runs: the list from its document, what
// the panel, the calendar page and the reminder show of it today, and which
// reminders have been shown on which day.
#pragma once

#include <string>
#include <vector>

#include "config/anniversary_store.h"
#include "config/xml_config.h"
#include "core/anniversary.h"

namespace shell {

// What a reminder window shows of one entry.
struct DayReminder {
    core::NoticeParts headline;  // 今天：, 妈妈生日, （农历八月十五）
    std::wstring dates;          // 2027年9月15日  农历八月十五
};

class AnniversaryDays {
public:
    // Reads "Anniversaries.xml" in `configFolder`; stores at once the kinds
    // guessed for entries of an older list.
    void Open(const std::wstring& configFolder);
    bool IsOpen() const { return opened_; }

    std::vector<core::Anniversary> Entries() const;
    // The dialog's list in place of the old; an entry kept as it was keeps
    // its reminder's shown day. False when the file keeps its old content.
    bool Commit(const std::vector<core::Anniversary>& entries);

    // The panel's lines for `today`: the entries within their notice, nearest first.
    std::vector<std::wstring> NoticeLines(const core::SolarDate& today) const;
    // The reminders due on `today` and not yet shown on it; they count as
    // shown from now on, in the file too, so a restart shows them no more.
    std::vector<DayReminder> TakeReminders(const core::SolarDate& today);
    // The list for the calendar page, one entry a line: spec, tab, first
    // year, tab, name. The page reads it as text.
    std::wstring PageText() const;

private:
    config::XmlConfig document_;
    std::vector<config::StoredDay> days_;
    bool opened_ = false;
};

// 2026-12-19
std::wstring IsoDate(const core::SolarDate& date);

}  // namespace shell
