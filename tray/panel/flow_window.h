// The popup panel beside the taskbar clock: today's dates and time, the
// location, a three-day forecast and links to the settings and a weather
// page. A layered window drawn off-screen once a second.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "ui/tooltip.h"
#include "ui/window.h"
#include "weather/forecast.h"
#include "win/gdip_image.h"

namespace panel {

class CFlowWindow : public ui::Window {
public:
    // The panel's size at 96 DPI; every rectangle of it is laid out for 96
    // DPI and drawn scaled to the DPI of the taskbar's monitor.
    static constexpr int kWidth = 338;
    static constexpr int kHeight = 350;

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
    // The forecast to show from now on; its icons are loaded at once.
    void ShowForecast(const weather::ForecastState& forecast);
    // The user's days within their notice and the count to the next
    // holiday, for the line above the panel's foot (flow_days.cpp).
    void SetDayNotes(std::vector<std::wstring> notices, std::wstring countdown);

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // flow_window.cpp: the window, the mouse, the icons.
    void OnCreate();
    bool OnTimer(UINT_PTR id);
    bool OnSetCursor(LPARAM hitTest);
    void RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnTooltipQuery(WPARAM record, LPARAM point);
    void ReloadIcons();
    void OnDpiChanged();
    // Loads the pictures drawn for the panel's DPI.
    void LoadPictures();
    // Between the window's pixels and the 96-DPI layout.
    POINT ToLayout(POINT device) const;
    RECT ToDevice(const RECT& layout) const;

    void OnHover();
    void OnMouseLeave();
    void OnClick(POINT at);
    POINT CursorInClient() const;
    bool OverAnArea(POINT at) const;

    // flow_drawing.cpp: the off-screen drawing pushed to the layered window.
    void Draw();
    void Render(Gdiplus::GpGraphics* graphics, HDC dc, const RECT& client);
    void DrawForecast(Gdiplus::GpGraphics* graphics, HDC dc, const RECT& client);
    // flow_weather_lines.cpp: now, the age, a warning and the credit.
    void DrawWeatherLines(Gdiplus::GpGraphics* graphics, HDC dc);
    // flow_days.cpp: the days line; false when there is nothing to draw.
    bool HasDayNotes() const { return !dayNotices_.empty() || !holidayCountdown_.empty(); }
    void DrawDayNotes(Gdiplus::GpGraphics* graphics, HDC dc, const RECT& client);

    RECT settingsArea_{};
    RECT webArea_{};
    RECT locationArea_{};
    RECT warningArea_{};  // its tooltip holds the warnings' full texts
    win::GdipImage background_;
    win::GdipImage gear_;
    std::array<win::GdipImage, 3> icons_;
    weather::ForecastState forecast_;
    bool weatherReady_ = false;
    UINT dpi_ = 96;
    bool tracking_ = false;  // TrackMouseEvent waits for the pointer to leave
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
// where the clock is; (0, 0) without a taskbar.
POINT PopupPosition(const RECT* taskbar, int screenWidth, int screenHeight,
                    SIZE size = {CFlowWindow::kWidth, CFlowWindow::kHeight});

}  // namespace panel
