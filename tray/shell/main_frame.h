// The tray program's hidden main window: it owns everything else, binds the
// hook library, talks to the taken-over clock and runs the program's timers.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "clocks/hook_library.h"
#include "config/xml_config.h"
#include "dialogs/about_dialog.h"
#include "dialogs/anniversary_dialog.h"
#include "dialogs/settings_dialog.h"
#include "panel/browser_view.h"
#include "panel/flow_window.h"
#include "panel/reminder_window.h"
#include "shell/anniversary_days.h"
#include "shell/clock_targets.h"
#include "shell/holiday_link.h"
#include "ui/window.h"
#include "weather/forecast.h"
#include "weather/update_pacing.h"

namespace shell {

// The main window's weather timers.
enum WeatherTimer : UINT_PTR {
    kWeatherTimer = 3,       // 30 minutes
    kFirstWeatherTimer = 6,  // 5 s, once
    kRetryWeatherTimer = 7,  // the one extra try after a failed update, once
};

class CMainFrame : public ui::Window {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window with the main window's class, title and styles.
    HWND CreateMain(HWND owner);

    const std::wstring& configFolder() const { return configFolder_; }

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // main_frame.cpp: life cycle.
    void OnTaskbarCreated();
    void OnTimeChange();
    LRESULT OnCreate();
    void OnTimer(UINT_PTR id);
    void OnSettingChange();
    void OnClose();
    void OnContextMenu();
    void OnActivate(WPARAM state);
    void OnShowSettings(WPARAM where);
    void OnEndSession(WPARAM ending);
    void OnStartWeather();
    void OnCreateDialogs();
    void OnShowWindow(WPARAM shown);
    void OnHolidaysTaken();
    void OnHookFailed(LPARAM stage);
    void OnSyncClocks();
    void OnChildClock(WPARAM bar, LPARAM child);
    void OnClockRestored(LPARAM clock);
    void OnLookBroadcast();
    void OnDisplayChange();
    void OnPaint();
    void OnPrintClient(HDC dc);
    bool OnCommand(UINT id, UINT code, HWND control);

    void FailStart(const wchar_t* text, UINT icon);
    bool ClockStillOurs() const;
    void PaintBackground(HDC dc);
    void LoadStoredState();
    // OK or Apply in the settings dialog.
    void OnSettingsChosen(const config::AppSettings& chosen);
    // Beside the taskbar, above everything; remembers where.
    void PlaceWindow();
    void CreatePopup();
    void StartTimers();
    void Rehook();
    // Once the library has answered every request, no hook of ours stays on
    // the shell; a request unanswered in time gets a fallback clock.
    void ReleaseHookWhenAnswered();
    void WaitForAnswers();
    void OnAnswerTimeout();
    // Our clock windows for the taskbars the hook cannot take; true when
    // there is at least one.
    bool SyncClocks();

    // weather_link.cpp: the forecast, from its updates to the clock and the panel.
    void OnWeatherUpdate(LPARAM outcome);
    // An update unless one ran less than ten minutes ago (`asked`: the user
    // asked for it; it goes even then, after any running one).
    void StartWeather(bool asked = false);
    void OnWeatherTimer(UINT_PTR id);
    // Past midnight the days move on: the stored records give the new today.
    void FollowTheDay();
    // Today's weather to the clock: the texts, or none, which drops its weather face.
    void PushWeather();

    // clock_link.cpp: the conversation with the clock and the popup.
    void OnClockHandle(LPARAM clock);
    void OnClockClick();
    void OnHoverByCursor();
    void OnClockHover(WPARAM entered, LPARAM clock);
    void OnPanelLeft();
    // Weather (when there is some for today), settings and folder.
    void SendClockRecords();
    // The panel beside the taskbar of `clock` (null: the primary taskbar's).
    void PlacePopupFor(HWND clock);
    // Whether the cursor is on a clock of ours, and which.
    HWND ClockUnderCursor();
    RECT ClockRect();

    // anniversary_link.cpp: the user's days in the panel, the page and the reminder.
    void OnDaysTimer();
    // The panel's days line for today; the reminders due at start and when the day turns.
    void RefreshDays(bool remind);
    RECT ReminderAnchor();
    void CreateDaysDialog();
    void ShowDaysDialog();
    // The dialog's OK: the list stored, then shown everywhere.
    void CommitDays(const std::vector<core::Anniversary>& entries);

    bool hookActive_ = false;  // between a HookStart and its HookEnd
    // The primary taskbar has no clock the hook can take (Windows 11): a
    // clock window of ours stands in for it.
    bool primaryByWindow_ = false;
    LPARAM hookFailStage_ = 0;
    bool popupAway_ = false;  // the panel stands beside another taskbar
    ClockTargets targets_;
    clocks::CClockWindows& clocks_ = targets_.windows();
    HWND hoverClock_ = nullptr;  // the clock the pointer is on, from its own notices
    bool restoreAsked_ = false;  // a HookEnd of ours gave the taken clock back
    bool menuOpen_ = false;      // the clock's menu is up: no panel over it
    clocks::HookLibrary hook_;
    std::unique_ptr<panel::CFlowWindow> popup_;
    dialogs::CDateTimeSetDlg settingsDialog_;
    dialogs::CAboutDlg about_;
    panel::CBrowserView calendarPage_;
    HolidayLink holidays_;
    bool clickToggle_ = false;  // the clock was clicked to show the panel
    bool rehooked_ = false;
    bool creating_ = false;  // inside the first HookStart
    RECT windowRect_{};
    RECT clockRect_{};
    std::wstring configFolder_;
    config::XmlConfig settingsDocument_;  // "Horalu.xml"
    config::XmlConfig weatherDocument_;   // "Weatherlist.xml"
    weather::ForecastState forecast_;     // what the clock and the panel show
    weather::UpdatePacing pacing_;
    AnniversaryDays days_;  // "Anniversaries.xml"
    panel::CReminderWindow reminder_;
    dialogs::CAnniversaryDlg daysDialog_;
    core::SolarDate daysFor_;  // the day the days line and the reminders were last made for
};

}  // namespace shell
