// The published holiday arrangements in the running program: the stored
// years over the built-in table at start, the look-ups when they are due (if
// the settings allow them), and the years taken handed to the calendar page.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "online/holiday_update.h"
#include "panel/browser_view.h"

namespace shell {

class HolidayLink {
public:
    // Reads the stored years into the core's holidays, asks what is due, and
    // hourly (kHolidayTimer of app/main_timers.h) what a new day makes due.
    void Start(HWND mainWindow, const std::wstring& configFolder);
    // The calendar page exists; still loading, it gets the years when shown.
    void PageCreated(panel::CBrowserView& page);
    // The main window, with the page, is shown: the page's year may lack data.
    void PageShown();
    // A worker stored new years (kMsgHolidaysTaken): the store as it is now.
    void Taken(std::unique_ptr<weather::StoredHolidays> stored);
    void OnDailyTimer();

private:
    void AskWhenDue(int pageYear = 0);
    void DeliverToPage();

    HWND mainWindow_ = nullptr;
    std::wstring configFolder_;
    panel::CBrowserView* page_ = nullptr;
};

}  // namespace shell
