#include "shell/holiday_link.h"

#include "config/app_settings.h"
#include "core/published_holidays.h"
#include "weather/holiday_update.h"

namespace shell {
namespace {

constexpr UINT kDailyMs = 60 * 60 * 1000;
constexpr UINT kPageMs = 500;
constexpr int kPageTries = 60;  // half a minute for the page to load

// The page's function that takes the years (calendar_page.js).
constexpr const wchar_t* kPageFunction = L"ravloUseHolidays";

int ThisYear() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wYear;
}

}  // namespace

void HolidayLink::Start(HWND mainWindow, const std::wstring& configFolder) {
    mainWindow_ = mainWindow;
    configFolder_ = configFolder;
    core::UseStoredHolidays(weather::LoadStoredHolidays(configFolder));
    AskWhenDue();
    SetTimer(mainWindow_, kDailyTimer, kDailyMs, nullptr);
}

void HolidayLink::AskWhenDue(int pageYear) {
    if (config::Settings().holidayUpdate) weather::AskHolidaysWhenDue(mainWindow_, configFolder_, pageYear);
}

void HolidayLink::PageCreated(panel::CBrowserView& page) {
    page_ = &page;
    DeliverToPage();
}

void HolidayLink::PageShown() {
    DeliverToPage();
    AskWhenDue(ThisYear());
}

void HolidayLink::Taken() {
    std::vector<core::PublishedYear> years = weather::TakeStoredHolidays();
    if (years.empty()) return;
    core::UseStoredHolidays(std::move(years));
    DeliverToPage();
}

// Tried now, and again every half second while the page is still loading.
void HolidayLink::DeliverToPage() {
    if (!page_ || !page_->IsWindow()) return;
    const std::string code = core::PageCode(core::UsedStoredHolidays());  // ASCII only
    if (page_->CallPage(kPageFunction, std::wstring(code.begin(), code.end()))) {
        KillTimer(mainWindow_, kPageTimer);
        pageTries_ = 0;
        return;
    }
    if (pageTries_ == 0) SetTimer(mainWindow_, kPageTimer, kPageMs, nullptr);
}

bool HolidayLink::OnTimer(UINT_PTR id) {
    if (id == kDailyTimer) {
        AskWhenDue();
        return true;
    }
    if (id != kPageTimer) return false;
    if (++pageTries_ >= kPageTries) {
        KillTimer(mainWindow_, kPageTimer);
        pageTries_ = 0;
        return true;
    }
    DeliverToPage();
    return true;
}

}  // namespace shell
