// The panel's line of the user's days and the next public holiday, and the
// line of today's 宜 and 忌 when the user wants it.
#include "core/almanac.h"
#include "panel/flow_window.h"

namespace panel {

void CFlowWindow::SetDayNotes(std::vector<std::wstring> notices, std::wstring countdown) {
    dayNotices_ = std::move(notices);
    holidayCountdown_ = std::move(countdown);
    if (Visible()) Draw();
}

// The nearest day on the left (with how many more there are, all of them in
// the tooltip), the holiday count on the right.
void CFlowWindow::AddDays(PanelContent& c, const core::LocalTime& now) const {
    c.countdown = holidayCountdown_;
    if (!dayNotices_.empty()) {
        c.dayNote = dayNotices_.front();
        if (dayNotices_.size() > 1) c.dayNote += L" 等" + std::to_wstring(dayNotices_.size()) + L"项";
        for (const std::wstring& notice : dayNotices_) c.dayNotesTip += (c.dayNotesTip.empty() ? L"" : L"\n") + notice;
    }
    if (!almanac_) return;
    const core::DayAlmanac almanac = core::AlmanacOn(now.year, now.month, now.day);
    if (!almanac.IsValid()) return;
    c.good = core::ActivitiesText(almanac.good);
    c.bad = core::ActivitiesText(almanac.bad);
    c.almanacTip = L"宜：" + c.good + L"\n忌：" + c.bad;
}

}  // namespace panel
