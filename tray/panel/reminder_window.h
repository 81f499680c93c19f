// The reminder of the user's days: a small window beside the clock with the
// entries due, their dates in both calendars and "知道了", in the light or
// the dark look of the user's apps. It never takes the focus: whatever the
// user types in goes on where it went.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/anniversary.h"
#include "protocol/product_names.h"
#include "ui/window.h"

namespace panel {

struct ReminderEntry {
    core::NoticeParts headline;  // 今天：, 妈妈生日, （农历八月十五）
    std::wstring dates;          // 2027年9月15日  农历八月十五
};

class CReminderWindow : public ui::Window {
public:
    static constexpr const wchar_t* kClassName = kReminderClass;
    static constexpr const wchar_t* kDoneText = L"知道了";
    // The layout at 96 DPI, scaled to the DPI of the clock's monitor.
    static constexpr int kWidth = 300;
    static constexpr int kMargin = 12;
    static constexpr int kTitleHeight = 24;
    static constexpr int kEntryHeight = 42;
    static constexpr int kButtonWidth = 76, kButtonHeight = 26;
    static constexpr std::size_t kMostEntries = 5;  // the rest as "还有N项"
    static constexpr int kGap = 12;                 // from the clock and the work area's edges

    CReminderWindow() = default;
    ~CReminderWindow() override;

    // Shows `entries` (added to those already shown) beside `clock` on the
    // far side of its taskbar `bar` (screen rectangles, as they are now),
    // inside its monitor, without activating.
    void ShowBeside(const std::vector<ReminderEntry>& entries, const RECT& clock, const RECT& bar);
    void Close();
    bool Visible() const { return IsWindow() && IsWindowVisible(hwnd()); }
    // The headline of entry `index` as the window draws it.
    std::wstring ShownHeadline(std::size_t index) const;
    bool dark() const { return dark_; }

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnPaint();
    void OnPrintClient(HDC dc);
    void OnClick(POINT at);
    void OnMouseMove(POINT at);
    void OnDpiChanged(WPARAM dpi, LPARAM suggested);
    void OnSettingChange(LPARAM area);
    void Paint(HDC dc, const RECT& client);
    RECT ButtonRect() const;
    // The width the texts have, between the margins.
    int TextRoom() const;
    int Height() const;

    std::vector<ReminderEntry> entries_;
    UINT dpi_ = 96;
    bool dark_ = false;
    bool overButton_ = false;
};

// A headline as it fits in `room` pixels in the font selected into `dc`:
// whole when it fits, else its name cut with "…" between the day and the
// count, which stay whole.
std::wstring FittedHeadline(HDC dc, const core::NoticeParts& headline, int room);

// Where a window of `size` goes for `clock` on the taskbar `bar` of
// `monitor`: on the bar's far side, never over the bar or the clock, as close
// to the clock along the bar as the monitor lets it, `gap` pixels from the bar
// and the monitor's edges.
POINT ReminderPosition(const RECT& clock, const RECT& bar, const RECT& monitor, SIZE size, int gap);

}  // namespace panel
