// The popup panel beside the taskbar clock.
#pragma once

#include <windows.h>

#include "ui/window.h"

namespace panel {

class CFlowWindow : public ui::Window {
public:
    static constexpr int kWidth = 338;
    static constexpr int kHeight = 350;

    // Creates the panel hidden; it places itself next to the taskbar.
    bool CreatePanel();
    // Moves the panel next to the taskbar, whichever edge it is on.
    void PlaceNearTaskbar();
    void Show() { ShowWindow(hwnd(), SW_SHOWNOACTIVATE); }
    void Hide() { ShowWindow(hwnd(), SW_HIDE); }
    bool Visible() const { return IsWindowVisible(hwnd()) != FALSE; }

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnHitTest(UINT, WPARAM, LPARAM, bool&);
};

// Where the panel goes for a taskbar at `taskbar` (screen rectangle) on a
// screen of the given size; (0, 0) without a taskbar.
POINT PopupPosition(const RECT* taskbar, int screenWidth, int screenHeight);

}  // namespace panel
