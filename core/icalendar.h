// The user's days as an iCalendar file (RFC 5545) that phone and desktop
// calendars import: one all-day event per occurrence, since those calendars
// cannot repeat by the lunar calendar.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/anniversary.h"

namespace core {

constexpr int kCalendarExportYears = 20;

// The whole file in UTF-8 with CRLF line ends: every occurrence of every
// entry from `from` to the same day `years` later (within the tables).
// `stamp` is the DTSTAMP, UTC, as 20261219T024700Z. An occurrence's UID
// stays the same across exports while the entry and its date do; entries
// alike get UIDs of their own. `entriesWritten`, when given, is set to how
// many entries have at least one event in the file.
std::string CalendarFile(const std::vector<Anniversary>& entries, const SolarDate& from, int years,
                         std::string_view stamp, std::size_t* entriesWritten = nullptr);

// A TEXT value escaped (\\ \; \, \n) without the control characters it
// cannot hold (all but the tab, C1 too), and a content line folded at 75
// octets, each line ending in CRLF.
std::string EscapeCalendarText(std::string_view utf8);
std::string FoldCalendarLine(std::string_view line);

}  // namespace core
