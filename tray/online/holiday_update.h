// The published holiday arrangements, fetched in the background: each year
// asked of both sources on a worker thread (never the UI thread) with the
// HTTP client's time-outs, read strictly (core/published_holidays.h), and a
// year taken stored in the configuration folder ("Holidays.json", replaced
// in one step). The stored file is read at start; the built-in table stays
// the floor (core/holidays.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/local_time.h"
#include "core/published_holidays.h"

namespace weather {

// Where the two sources serve a year: the prefix, then "{year}.json".
struct HolidaySources {
    std::wstring holidayCn;
    std::wstring chineseDays;
};

HolidaySources BuiltInHolidaySources();
// Points the program's requests elsewhere. Only a test build of the program
// calls this; the program itself always asks the built-in sources.
void UseHolidaySources(const HolidaySources& sources);

// The clock the schedule takes today from: the system's, unless a test
// build of the program gives a fixed one, which must outlive the program's
// use of it. UI thread, before the first update.
void UseHolidayClock(const core::TimeSource& clock);
// That clock's year.
int HolidayYear();

// What a worker posts with kMsgHolidaysTaken when it has stored new years:
// every year the store holds now. The main window owns it (app::TakeResult).
struct StoredHolidays {
    std::vector<core::PublishedYear> years;
};

// The stored years; none for a missing file. A file that is not a store of
// ours is set aside beside itself (as the settings files are) and never
// written over.
std::vector<core::PublishedYear> LoadStoredHolidays(const std::wstring& configFolder);

// Asks for the years of core::HolidayYearsToAsk today that were not asked
// today already, by this run or an earlier one: at most one request per
// source and year a day, a failure waiting for the next day. Nothing while a
// worker runs. When a worker has stored a year it posts kMsgHolidaysTaken to
// `mainWindow` with what it stored (StoredHolidays). UI thread only.
void AskHolidaysWhenDue(HWND mainWindow, const std::wstring& configFolder, int pageYear = 0);

}  // namespace weather
