// The published holiday arrangements in the running program: the stored
// years over the built-in table at start, the look-ups when they are due (if
// the settings allow them), and the years taken handed to the calendar page.
#pragma once

#include <windows.h>

#include <string>

#include "panel/browser_view.h"

namespace shell {

class HolidayLink {
public:
    // The main window's timer this uses: hourly, for a new day's look-ups.
    static constexpr UINT_PTR kDailyTimer = 42;

    // Reads the stored years into the core's holidays and asks what is due.
    void Start(HWND mainWindow, const std::wstring& configFolder);
    // The calendar page exists; still loading, it gets the years when shown.
    void PageCreated(panel::CBrowserView& page);
    // The main window, with the page, is shown: the page's year may lack data.
    void PageShown();
    // A worker stored new years (kMsgHolidaysTaken).
    void Taken();
    // True when `id` was one of ours.
    bool OnTimer(UINT_PTR id);

private:
    void AskWhenDue(int pageYear = 0);
    void DeliverToPage();

    HWND mainWindow_ = nullptr;
    std::wstring configFolder_;
    panel::CBrowserView* page_ = nullptr;
};

}  // namespace shell
