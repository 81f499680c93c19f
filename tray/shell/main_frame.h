// The tray program's hidden main window: it owns everything else, binds the
// hook library, talks to the taken-over clock and runs the program's timers.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "config/xml_config.h"
#include "dialogs/about_dialog.h"
#include "dialogs/settings_dialog.h"
#include "panel/browser_view.h"
#include "panel/flow_window.h"
#include "shell/hook_library.h"
#include "ui/message_loop.h"
#include "ui/window.h"

namespace shell {

class CMainFrame : public ui::Window, public ui::MessageFilter, public ui::IdleHandler {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window with the main window's class, title and styles.
    HWND CreateMain(HWND owner);

    bool PreTranslateMessage(MSG& msg) override;
    bool OnIdle() override { return false; }

    const std::wstring& configFolder() const { return configFolder_; }
    // The settings dialog writes through it.
    config::XmlConfig& settingsDocument() { return settingsDocument_; }

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // main_frame.cpp: life cycle.
    LRESULT OnTaskbarCreated(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSettingChange(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnHitTest(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnContextMenu(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnKillFocus(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnActivate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnShowSettings(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSwallowMouse(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnQueryEndSession(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnStartWeather(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCreateDialogs(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnHookFailed(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnNothing(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCommand(UINT, WPARAM, LPARAM, bool&);

    void FailStart(const wchar_t* text, UINT icon);
    bool ClockStillOurs() const;
    void LoadStoredState();
    void PlaceWindow();
    void Rehook();

    // clock_link.cpp: the conversation with the clock and the popup.
    LRESULT OnClockHandle(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPushWeather(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnClockClick(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnHoverByCursor(UINT, WPARAM, LPARAM, bool&);
    // Weather (when there is some for today), settings and folder.
    void SendClockRecords();
    void HoverCheck();
    RECT ClockRect();

    int hookActive_ = 0;
    HookLibrary hook_;
    std::unique_ptr<panel::CFlowWindow> popup_;
    dialogs::CDateTimeSetDlg settingsDialog_;
    dialogs::CAboutDlg about_;
    panel::CBrowserView calendarPage_;
    int clickToggle_ = 0;
    bool rehooked_ = false;
    bool creating_ = false;  // inside the first HookStart
    RECT windowRect_{};
    RECT clockRect_{};
    std::wstring configFolder_;
    config::XmlConfig settingsDocument_;  // "Horalu.xml"
    config::XmlConfig weatherDocument_;   // "Weatherlist.xml"
};

}  // namespace shell
