// The tray program's hidden main window, behind the calendar page. It owns
// the components and routes its messages to them: the clocks, the panel
// beside them, the weather, the holidays and the user's days; the settings
// document, the dialogs and the page are its own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "config/xml_config.h"
#include "dialogs/about_dialog.h"
#include "dialogs/settings_dialog.h"
#include "panel/browser_view.h"
#include "shell/anniversary_link.h"
#include "shell/clock_link.h"
#include "shell/holiday_link.h"
#include "shell/panel_link.h"
#include "shell/weather_link.h"
#include "ui/window.h"
#include "win/handles.h"

namespace shell {

class CMainFrame : public ui::Window {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window with the main window's class, title and styles, and
    // starts the program in it; the taskbar becomes its owner once the clock
    // is painted.
    HWND CreateMain();

    const std::wstring& configFolder() const { return configFolder_; }

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnFinalMessage() override;

private:
    LRESULT OnCreate();
    // The rest of the start, once.
    void FinishStart();
    // Before a request of the user's: the rest of the start is brought
    // forward. False when it is under way further up this thread's stack (the
    // calendar page's browser control pumps messages while it is made): the
    // request is kept and posted again once the start is done.
    bool ReadyFor(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void CreateDialogs();
    void OwnedByTheTaskbar();
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnEndSession(WPARAM ending);
    void OnActivate(WPARAM state);
    void OnShowWindow(WPARAM shown);
    void OnContextMenu(WPARAM clock);
    bool OnCommand(UINT id, UINT code, HWND control);
    void OnShowSettings(WPARAM where);
    void OnSettingChange(WPARAM what);
    void OnLookBroadcast();
    void OnPowerBroadcast(WPARAM event);
    void OnPaint();
    void OnPrintClient(HDC dc);

    // The routes to the components.
    void OnTaskbarCreated();
    void OnTimeChange() { clocks_.OnTimeChange(); }
    void OnDisplayChange() { clocks_.OnDisplayChange(); }
    void OnSyncClocks() { clocks_.Sync(); }
    void OnClockHandle(LPARAM clock) { clocks_.OnClockHandle(reinterpret_cast<HWND>(clock)); }
    void OnChildClock(WPARAM bar, LPARAM child);
    void OnClockRestored(LPARAM clock);
    void OnHookFailed(LPARAM stage);
    void OnClockHover(WPARAM entered, LPARAM clock);
    void OnClockClick();
    void OnHoverByCursor();
    void OnPanelLeft() { panel_.OnPanelLeft(); }
    void OnWeatherUpdate(LPARAM outcome);
    void OnStartWeather() { weather_.Update(true); }
    void OnHolidaysTaken(LPARAM stored);

    void FailStart(const wchar_t* text, UINT icon);
    // The settings the program starts with, its place the weather's.
    void LoadSettings();
    // OK or Apply in the settings dialog.
    void OnSettingsChosen(const config::AppSettings& chosen);
    // Beside the taskbar, above everything; remembers where.
    void PlaceWindow();
    void PaintBackground(HDC dc);

    win::ComInit com_;  // first: it outlasts every COM object of the frame
    enum class Start { kClockFirst, kFinishing, kDone } start_ = Start::kClockFirst;
    std::vector<MSG> deferred_;  // requests that came while the start was finishing
    std::wstring configFolder_;
    config::XmlConfig settingsDocument_;  // "Horalu.xml"
    RECT windowRect_{};
    ClockLink clocks_;
    PanelLink panel_{clocks_};
    WeatherLink weather_{clocks_, panel_};
    panel::CBrowserView calendarPage_;
    HolidayLink holidays_;
    AnniversaryLink days_{clocks_, panel_, calendarPage_};
    dialogs::CDateTimeSetDlg settingsDialog_;
    dialogs::CAboutDlg about_;
};

}  // namespace shell
