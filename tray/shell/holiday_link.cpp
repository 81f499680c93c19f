#include "shell/holiday_link.h"

#include "app/main_timers.h"
#include "config/app_settings.h"
#include "core/published_holidays.h"
#include "online/holiday_update.h"

namespace shell {
namespace {

constexpr UINT kDailyMs = 60 * 60 * 1000;

// The page's function that takes the years (calendar_page.js).
constexpr const wchar_t* kPageFunction = L"ravloUseHolidays";

}  // namespace

void HolidayLink::Start(HWND mainWindow, const std::wstring& configFolder) {
    mainWindow_ = mainWindow;
    configFolder_ = configFolder;
    core::UseStoredHolidays(weather::LoadStoredHolidays(configFolder));
    AskWhenDue();
    SetTimer(mainWindow_, app::kHolidayTimer, kDailyMs, nullptr);
}

void HolidayLink::AskWhenDue(int pageYear) {
    if (config::Settings().holidayUpdate) weather::AskHolidaysWhenDue(mainWindow_, configFolder_, pageYear);
}

void HolidayLink::PageCreated(panel::CBrowserView& page) { page_ = &page; }

void HolidayLink::PageShown() {
    DeliverToPage();
    AskWhenDue(weather::HolidayYear());  // the page opens on today
}

void HolidayLink::Taken(std::unique_ptr<weather::StoredHolidays> stored) {
    if (!stored || stored->years.empty()) return;
    core::UseStoredHolidays(std::move(stored->years));
    DeliverToPage();
}

// A page still loading has no function yet: it gets the years when it is shown.
void HolidayLink::DeliverToPage() {
    if (!page_ || !page_->IsWindow()) return;
    const std::string code = core::PageCode(core::UsedStoredHolidays());  // ASCII only
    page_->CallPage(kPageFunction, std::wstring(code.begin(), code.end()));
}

void HolidayLink::OnDailyTimer() { AskWhenDue(); }

}  // namespace shell
