// One clock window of ours on a taskbar whose clock we cannot take over: a
// layered, topmost tool window in the clock's room on the bar that draws the same
// face as the hook library, on the taskbar's own background. It never takes
// the focus; clicks and the menu go to the main window as the clock's do.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "face/clock_face.h"
#include "face/driver.h"
#include "ui/window.h"

namespace clocks {

// The bar's pixels across its thickness beside `clock` (screen pixels): in
// the show-desktop strip at the far end when there is room, else just before
// it; empty when another window covers that line.
std::vector<COLORREF> BarLineBeside(HWND bar, const RECT& clock, bool horizontal, int dpi);

class CTaskbarClock : public ui::Window {
public:
    explicit CTaskbarClock(HWND bar) : bar_(bar) {}
    ~CTaskbarClock() override;

    // Created hidden, owned by `owner`; then placed and shown.
    bool CreateClock(HWND owner);

    // Follows the taskbar: in its room on the bar now (clock_place.h), the
    // background taken again a moment later (once the shell has drawn itself
    // there). Hidden while the taskbar is hidden or slid off its monitor, or
    // `suppressed`, or when the bar has no room for it.
    void Place();
    void SetSuppressed(bool suppressed);
    // Back above the taskbar in the z-order.
    void Raise();

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnCreate();
    void OnTimer(UINT_PTR id);
    void OnTimeChange();
    void OnCopyData(LPARAM data);
    void OnClick();
    void OnRightButton();
    void OnContextMenu(LPARAM where);
    void OnMouseMove();
    void OnMouseLeave();
    void OnLookChanged();
    void OnDpiChanged();

    bool MakeFont();
    int FitFace(const RECT& barRect, const RECT& room);
    void SyncSwitchTimer();
    // The text the face would show now; a repaint only when it changed.
    void TakeBackground();
    void Render();
    void RestartSwitchTimer();

    HWND bar_;
    face::FaceState face_;
    int dpi_ = face::kBaseDpi;
    RECT rect_{};
    bool shown_ = false;
    face::Driver driver_;                           // the switch and its scroll
    int chosenTextSize_ = face::kStandardTextSize;  // the user's; the face may draw smaller to fit
    bool suppressed_ = false;
    bool hovered_ = false;
    std::wstring readerText_;  // the window text last set  // TrackMouseEvent waits for the pointer to leave
    bool horizontal_ = true;
    // The taskbar's pixels across its thickness, beside the clock.
    std::vector<COLORREF> background_;
};

}  // namespace clocks
