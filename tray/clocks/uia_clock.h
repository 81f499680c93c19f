// The shell's own clock as UI Automation shows it. On Windows 11 the clock is
// drawn inside the taskbar's composition content, which no window holds; its
// element in the automation tree is the one place that says where it is.
#pragma once

#include <windows.h>

#include <string>

namespace clocks {

struct AutomationClock {
    bool found = false;    // an element that is the clock
    bool hasRect = false;  // and the system gave its rectangle
    RECT rect{};           // screen pixels
    std::wstring name;
};

// Looks below `bar` (in its composition bridges first, then the bar itself)
// for the first element of a "SystemTray." class whose name holds the time
// now, walking at most a few levels and a few hundred elements. The walk runs
// on a thread of its own and is given up after `budgetMs`: a shell that does
// not answer never holds the caller. Nothing found when the system has no UI
// Automation, or while an earlier walk still runs.
AutomationClock FindAutomationClock(HWND bar, DWORD budgetMs = 500);

// The clock's rectangle from FindAutomationClock when it lies on `barRect`,
// else empty. Each answer is kept for a few seconds while the bar keeps its
// place, so placing a clock again costs no walk. A walk that outlasts its
// budget gives empty for now, kept for nothing: a later call takes its late
// answer. One walk at a time for all bars: while one runs, another bar gets
// empty for now too, and a walk given up after a few seconds leaves the
// estimate in place until it ends. UI thread only.
RECT AutomationClockRect(HWND bar, const RECT& barRect);

// Whether `name` holds the clock time `hour`:`minute`, as a 24- or 12-hour
// clock writes it ("9:05", "09:05", "21:05").
bool NameHoldsTime(const std::wstring& name, int hour, int minute);

}  // namespace clocks
