// The popup panel beside the taskbar clock: today's dates and time, the
// location, a three-day forecast and links to the settings and a weather
// page. A layered window drawn off-screen once a second.
#pragma once

#include <windows.h>

#include <array>

#include "common/gdip_image.h"
#include "ui/message_loop.h"
#include "ui/tooltip.h"
#include "ui/window.h"

namespace panel {

class CFlowWindow : public ui::Window, public ui::MessageFilter, public ui::IdleHandler {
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

    bool PreTranslateMessage(MSG& msg) override { return IsDialogMessageW(hwnd(), &msg) != FALSE; }
    bool OnIdle() override { return false; }

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // flow_window.cpp: the window, the mouse, the icons.
    void OnCreate();
    bool OnTimer(UINT_PTR id);
    bool OnSetCursor(LPARAM hitTest);
    void RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnTooltipQuery(WPARAM record, LPARAM point);
    void OnReloadIcons();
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

    RECT settingsArea_{};
    RECT webArea_{};
    RECT locationArea_{};
    win::GdipImage background_;
    win::GdipImage gear_;
    std::array<win::GdipImage, 3> icons_;
    bool weatherReady_ = false;
    UINT dpi_ = 96;
    bool tracking_ = false;  // TrackMouseEvent waits for the pointer to leave
    ui::_AtlTooltip2 tooltip_;
};

// Where a panel of `size` goes for a taskbar at `taskbar` (screen rectangle)
// on a screen of the given size; (0, 0) without a taskbar.
POINT PopupPosition(const RECT* taskbar, int screenWidth, int screenHeight,
                    SIZE size = {CFlowWindow::kWidth, CFlowWindow::kHeight});

}  // namespace panel
