// The panel's line of the user's days and the next public holiday.
#include "panel/flow_window.h"
#include "panel/panel_text.h"

namespace panel {
namespace {

constexpr COLORREF kDayRed = 0x3C3CC8;  // RGB 200, 60, 60
constexpr COLORREF kCountdownGrey = 0x505050;
// As tall as the panel's other lines: a line that does not fit its box is not drawn.
constexpr int kTop = 266, kBottom = 284, kLeft = 20, kGap = 10;
constexpr LONG kFontHeight = -13;

}  // namespace

void CFlowWindow::SetDayNotes(std::vector<std::wstring> notices, std::wstring countdown) {
    dayNotices_ = std::move(notices);
    holidayCountdown_ = std::move(countdown);
}

// The nearest day on the left (with how many more there are), the holiday
// count on the right; the day's text gives way with an ellipsis.
void CFlowWindow::DrawDayNotes(Gdiplus::GpGraphics* g, HDC dc, const RECT& client) {
    const int right = client.right - kGap;
    int countdownLeft = right;
    if (!holidayCountdown_.empty()) {
        countdownLeft = right - static_cast<int>(MeasurePanelText(g, dc, holidayCountdown_, kFontHeight) + 1.0f);
        DrawPanelText(g, dc, countdownLeft, kTop, right - countdownLeft, kBottom - kTop, kCountdownGrey,
                      holidayCountdown_, TextAlign::kFar, kFontHeight);
    }
    if (dayNotices_.empty()) return;
    std::wstring text = dayNotices_.front();
    if (dayNotices_.size() > 1) text += L" 等" + std::to_wstring(dayNotices_.size()) + L"项";
    DrawPanelText(g, dc, kLeft, kTop, countdownLeft - kGap - kLeft, kBottom - kTop, kDayRed, text, TextAlign::kNear,
                  kFontHeight);
}

}  // namespace panel
