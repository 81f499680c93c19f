// The popup panel beside the taskbar clock: today's dates and time, the
// location, a three-day forecast (or why there is none), the user's days and
// links to the settings and a weather page. A layered window, laid out and
// drawn off-screen once a second while shown, in the light or the dark look
// of the user's apps.
#pragma once

#include <windows.h>

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "core/local_time.h"
#include "online/weather_update.h"
#include "panel/panel_frame.h"
#include "panel/panel_layout.h"
#include "ui/tooltip.h"
#include "ui/window.h"
#include "weather/forecast.h"
#include "win/gdip_image.h"

namespace panel {

class CFlowWindow : public ui::Window {
public:
    // The panel's width at 96 DPI, scaled to the DPI of the taskbar's
    // monitor; its height is what its lines need at that DPI (kHeight is the
    // card picture's, and what a panel of a forecast without extras takes).
    static constexpr int kWidth = 338;
    static constexpr int kHeight = 350;
    // Between the panel and the taskbar, and the screen's edges, at 96 DPI.
    static constexpr int kGap = 12;

    CFlowWindow() = default;
    ~CFlowWindow() override;

    // Creates the panel hidden; it places itself next to the taskbar.
    bool CreatePanel();
    // Next to the taskbar, whichever edge it is on.
    void PlacePopupNearTaskbar();
    // Drawn at once when shown and each second while shown; hidden, it keeps
    // its data and draws nothing.
    void Show();
    void Hide();
    // The same beside another taskbar, `bar`, on its `monitor`.
    void PlaceBeside(const RECT& bar, const RECT& monitor);
    bool Visible() const { return IsWindowVisible(hwnd()) != FALSE; }
    // The DPI the panel is laid out and drawn at.
    UINT dpi() const { return dpi_; }
    // Whether it is in the dark look (the user's apps are dark).
    bool dark() const { return dark_; }
    // The forecast to show from now on, its icons loaded at once, and why the
    // last update brought none (kNone: it did, or none has ended yet). Without
    // weather for today the panel says so in one line, by that failure.
    void ShowForecast(const weather::ForecastState& forecast,
                      weather::UpdateFailure failure = weather::UpdateFailure::kNone);
    // The user's days within their notice and the count to the next
    // holiday, for their line (flow_days.cpp).
    void SetDayNotes(std::vector<std::wstring> notices, std::wstring countdown);
    // Whether today's 宜 and 忌 have a line of their own.
    void ShowAlmanac(bool on);

    // What the panel shows at `now`, each text whole.
    PanelContent Content(const core::LocalTime& now) const;
    // The layout of the last drawing.
    const PanelLayout& layout() const { return frame_.layout(); }

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // flow_window.cpp: the window, the mouse, the icons.
    void OnCreate();
    bool OnTimer(UINT_PTR id);
    bool OnSetCursor(LPARAM hitTest);
    void OnSettingChange(LPARAM area);
    void RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnTooltipQuery(WPARAM record, LPARAM point);
    void ReloadIcons();
    void OnDpiChanged();
    // Takes the DPI of the taskbar's monitor, with the pictures for it.
    void UseDpi(UINT dpi);
    // Loads the pictures drawn for the panel's DPI and look.
    void LoadPictures();
    // The panel's size for what it shows now, at its DPI.
    SIZE CurrentSize() const;

    void OnHover();
    void OnMouseLeave();
    void OnClick(POINT at);
    POINT CursorInClient() const;
    bool OverAnArea(POINT at) const;
    HotLink LinkAt(POINT at) const;

    // Lays out and draws the panel and hands it to the layered window, which
    // takes the new height keeping its edge beside the taskbar.
    void Draw();

    // flow_weather_lines.cpp: the days' cards, the advice, now, a warning and
    // the credit, or the line that says why there is no forecast.
    void AddWeather(PanelContent& content, const std::tm& now) const;
    // flow_days.cpp: the user's days and the holiday count, and the almanac's line.
    void AddDays(PanelContent& content, const core::LocalTime& now) const;

    win::GdipImage background_;
    win::GdipImage gear_;
    std::array<win::GdipImage, 3> icons_;
    weather::ForecastState forecast_;
    weather::UpdateFailure failure_ = weather::UpdateFailure::kNone;
    UINT dpi_ = 96;
    bool dark_ = false;
    bool almanac_ = false;
    bool tracking_ = false;  // TrackMouseEvent waits for the pointer to leave
    HotLink hot_ = HotLink::kNone;
    PanelFrame frame_;
    std::wstring lines_;  // the window's text: what the lines say, for screen readers
    ui::_AtlTooltip2 tooltip_;
    std::vector<std::wstring> dayNotices_;
    std::wstring holidayCountdown_;
    // The panel's owner: a hidden tool window, so that no shell gives the
    // panel a task button. Not the main window: owned by it, the panel
    // (topmost while shown) put itself among the main window's dialogs, and
    // the settings dialog no longer came to the front when shown.
    win::PlainWindow owner_;
};

// Where a panel of `size` goes for a taskbar at `taskbar` (screen rectangle)
// on a screen of the given size: on the bar's far side, at the screen's end
// where the clock is, `gap` pixels from the taskbar and the screen's edges;
// (0, 0) without a taskbar.
POINT PopupPosition(const RECT* taskbar, int screenWidth, int screenHeight,
                    SIZE size = {CFlowWindow::kWidth, CFlowWindow::kHeight}, int gap = 0);

}  // namespace panel
