#include "shell/main_frame.h"

#include "app/app_globals.h"
#include "app/data_files.h"
#include "app/tray_messages.h"
#include "common/clock_protocol.h"
#include "common/taskbar_windows.h"
#include "config/app_settings.h"
#include "config/settings_record.h"
#include "config/settings_store.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "shell/context_menu.h"
#include "shell/program.h"
#include "weather/forecast.h"
#include "weather/forecast_store.h"
#include "weather/weather_cycle.h"

namespace shell {
namespace {

// Timers of the main window.
enum MainTimer : UINT_PTR {
    kRehookTimer = 1,        // 1 s, after a taskbar restart
    kHoverTimer = 2,         // 800 ms
    kWeatherTimer = 3,       // 30 minutes
    kFirstWeatherTimer = 6,  // 5 s, once
};

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr UINT kRehookMs = 1000;
constexpr UINT kHoverMs = 800;
constexpr UINT kWeatherMs = 30 * 60 * 1000;
constexpr UINT kFirstWeatherMs = 5000;
constexpr DWORD kExitWaitMs = 2000;
constexpr UINT kClockQueryTimeoutMs = 1000;

const ui::WindowClass kClass{app::kMainWindowClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr};

}  // namespace

CMainFrame::CMainFrame() {
    app::App().clockWindow = nullptr;
    config::Settings() = config::AppSettings{};
}

// A weather worker still running gets a short while to end; after that it
// must not store into the weather document once that goes, and it touches
// nothing else that the exit destroys.
CMainFrame::~CMainFrame() {
    weather::WaitForWorkers(kExitWaitMs);
    weather::ReleaseWeatherDocument();
}

HWND CMainFrame::CreateMain(HWND owner) {
    const RECT r{0, 0, kWidth, kHeight};
    return Create(kClass, owner, r, app::kMainWindowTitle, WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  WS_EX_NOACTIVATE);
}

bool CMainFrame::PreTranslateMessage(MSG& msg) { return IsDialogMessageW(hwnd(), &msg) != FALSE; }

bool CMainFrame::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CMainFrame;
    return ui::Dispatch<Self>(this,
                              {
                                  {app::App().taskbarCreatedMessage, &Self::OnTaskbarCreated},
                                  {WM_CREATE, &Self::OnCreate},
                                  {WM_TIMER, &Self::OnTimer},
                                  {WM_SETTINGCHANGE, &Self::OnSettingChange},
                                  {WM_CLOSE, &Self::OnClose},
                                  {WM_NCHITTEST, &Self::OnHitTest},
                                  {WM_CONTEXTMENU, &Self::OnContextMenu},
                                  {WM_KILLFOCUS, &Self::OnKillFocus},
                                  {WM_ACTIVATE, &Self::OnActivate},
                                  {app::kMsgShowSettings, &Self::OnShowSettings},
                                  {WM_LBUTTONUP, &Self::OnSwallowMouse},
                                  {WM_RBUTTONUP, &Self::OnSwallowMouse},
                                  {app::kMsgPushWeather, &Self::OnPushWeather},
                                  {WM_QUERYENDSESSION, &Self::OnQueryEndSession},
                                  {app::kMsgStartWeather, &Self::OnStartWeather},
                                  {app::kMsgCreateDialogs, &Self::OnCreateDialogs},
                                  {WMU_HOOKFAILED, &Self::OnHookFailed},
                                  {WMU_CLOCKCLICK, &Self::OnClockClick},
                                  {app::kMsgNothing, &Self::OnNothing},
                                  {app::kMsgHoverByCursor, &Self::OnHoverByCursor},
                                  {WMU_CLOCKHANDLE, &Self::OnClockHandle},
                                  {WM_ERASEBKGND, &Self::OnEraseBackground},
                                  {WM_PAINT, &Self::OnPaint},
                                  {WM_PRINTCLIENT, &Self::OnPaint},
                                  {WM_COMMAND, &Self::OnCommand},
                              },
                              msg, wParam, lParam, result);
}

void CMainFrame::FailStart(const wchar_t* text, UINT icon) {
    MessageBoxW(hwnd(), text, app::kMessageCaption, MB_OK | icon);
    PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

LRESULT CMainFrame::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    app::App().mainWindow = hwnd();
    app::App().programFolder = app::ExecutableFolder();
    if (!hook_.Load(app::App().programFolder)) {
        FailStart(L"加载Zentick_x64.dll失败", MB_ICONINFORMATION);
        return 0;
    }
    configFolder_ = app::PrepareConfigFolder();
    app::App().configFolder = configFolder_;
    settingsDocument_.Open(configFolder_ + L"\\Horalu.xml", L"Horalu");
    weatherDocument_.Open(configFolder_ + L"\\Weatherlist.xml", L"WeatherList");
    LoadStoredState();

    if (!hook_.BindExports()) {
        FailStart(L"Tindra加载失败", 0);
        return 0;
    }
    if (weather::Forecast().todayCached)
        SetTimer(hwnd(), kFirstWeatherTimer, kFirstWeatherMs, nullptr);
    else
        weather::StartWeatherWorker(hwnd());

    creating_ = true;
    const int started = hook_.Start(hwnd());
    creating_ = false;
    if (!started) {
        FailStart(L"Tindra加载失败", 0);
        return 0;
    }
    hookActive_ = 1;
    PlaceWindow();
    SendMessageW(hwnd(), app::kMsgCreateDialogs, 0, 0);
    return 1;
}

// The settings, the user's place and the stored forecast, in that order.
void CMainFrame::LoadStoredState() {
    const config::UserPlace place = config::LoadSettings(settingsDocument_);
    weather::LocationInfo location = weather::Location();
    location.province = place.province;
    location.city = place.city;
    location.region = place.region;
    weather::SetUserLocation(location);
    weather::LoadCachedForecast(weatherDocument_);
}

void CMainFrame::PlaceWindow() {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    int x = sw - kWidth, y = sh - kHeight;
    RECT bar{};
    const HWND taskbarWindow = FindWindowW(taskbar::kTaskbarClass, nullptr);
    if (!taskbarWindow || !GetWindowRect(taskbarWindow, &bar)) {
        x = 0;
        y = 0;
    } else {
        const int bw = bar.right - bar.left, bh = bar.bottom - bar.top;
        if (bw >= bh) {
            if (bar.bottom >= sh / 2) y = sh - bh - kHeight;
        } else if (bar.right >= sw / 2) {
            x = sw - bw - kWidth;
        }
    }
    MoveWindow(hwnd(), x, y, kWidth, kHeight, TRUE);
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!popup_) {
        popup_ = std::make_unique<panel::CFlowWindow>();
        if (popup_->CreatePanel()) {
            weather::SetPanelWindow(popup_->hwnd());  // a weather worker may tell it about a forecast
        }
    }
    if (popup_) popup_->Hide();
    GetWindowRect(hwnd(), &windowRect_);
    SetTimer(hwnd(), kHoverTimer, kHoverMs, nullptr);
    SetTimer(hwnd(), kWeatherTimer, kWeatherMs, nullptr);
}

LRESULT CMainFrame::OnCreateDialogs(UINT, WPARAM, LPARAM, bool&) {
    ui::MessageLoop* loop = Module().GetMessageLoop();
    // The dialogs are modeless: only the loop can give them Esc, Enter and Tab.
    if (settingsDialog_.CreateHidden(hwnd(), settingsDocument_) && loop) loop->AddMessageFilter(&settingsDialog_);
    if (about_.CreateHidden(hwnd()) && loop) loop->AddMessageFilter(&about_);
    calendarPage_.CreateView(hwnd(), RECT{0, 0, kWidth, kHeight}, configFolder_ + L"\\LunarCalendar.html");
    return 0;
}

// Windows broadcasts "TaskbarCreated" also when the main display's DPI
// changes, and any program may send it: a clock that lives on in the same
// taskbar and still runs our procedure only gets the records again.
bool CMainFrame::ClockStillOurs() const {
    const HWND clock = app::App().clockWindow;
    if (!clock || !::IsWindow(clock) || GetAncestor(clock, GA_ROOT) != taskbar::FindTaskbar()) return false;
    static const UINT question = RegisterWindowMessageW(kClockIsOursMessage);
    DWORD_PTR answer = 0;
    return question && SendMessageTimeoutW(clock, question, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                           kClockQueryTimeoutMs, &answer) &&
           answer == static_cast<DWORD_PTR>(kClockIsOursAnswer);
}

LRESULT CMainFrame::OnTaskbarCreated(UINT, WPARAM, LPARAM, bool&) {
    if (hookActive_ == 1 && ClockStillOurs()) {
        SendClockRecords();
        return 1;
    }
    if (hookActive_ == 1) {
        hook_.End();
        // An old clock that still lived has just been given back, and a given
        // back clock closes its program; this one stays for the new taskbar.
        // The close was posted during HookEnd's send, so it is waiting now.
        MSG close;
        PeekMessageW(&close, hwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE);
    }
    hookActive_ = 0;
    rehooked_ = false;
    SetTimer(hwnd(), kRehookTimer, kRehookMs, nullptr);
    SetWindowLongPtrW(hwnd(), GWLP_HWNDPARENT,
                      reinterpret_cast<LONG_PTR>(FindWindowW(taskbar::kTaskbarClass, nullptr)));
    return 1;
}

void CMainFrame::Rehook() {
    if (!taskbar::FindTaskbar() || rehooked_) return;
    rehooked_ = true;
    hook_.Start(hwnd());  // a failure arrives as WMU_HOOKFAILED and closes the program
    hookActive_ = 1;
    weather::StartWeatherWorkerUnlessBusy(hwnd());
    KillTimer(hwnd(), kRehookTimer);
}

LRESULT CMainFrame::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    switch (wParam) {
        case kRehookTimer: Rehook(); break;
        case kHoverTimer: HoverCheck(); break;
        case kWeatherTimer: weather::StartWeatherWorkerUnlessBusy(hwnd()); break;
        case kFirstWeatherTimer:
            weather::StartWeatherWorker(hwnd());
            KillTimer(hwnd(), kFirstWeatherTimer);
            break;
        default: break;
    }
    handled = false;  // and on to default processing
    return 0;
}

LRESULT CMainFrame::OnSettingChange(UINT, WPARAM, LPARAM, bool&) {
    if (popup_) popup_->PlacePopupNearTaskbar();
    return 0;
}

LRESULT CMainFrame::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
    if (hookActive_ == 1) hook_.End();
    hookActive_ = 0;
    hook_.Free();
    // The shell paints its own clock again.
    if (const HWND clock = taskbar::FindClockWindow()) InvalidateRect(clock, nullptr, TRUE);
    PostQuitMessage(0);
    handled = false;  // default processing destroys the window
    return 0;
}

LRESULT CMainFrame::OnQueryEndSession(UINT, WPARAM, LPARAM, bool&) {
    SendMessageW(hwnd(), WM_CLOSE, 0, 0);
    return TRUE;
}

LRESULT CMainFrame::OnHookFailed(UINT, WPARAM, LPARAM, bool&) {
    // During creation the failure box comes next and closes the program once
    // the user has read it; a close posted now would take the box down with
    // the window before it could be read.
    if (!creating_) PostMessageW(hwnd(), WM_CLOSE, 0, 0);
    return 0;
}

// Hides the window when it loses the activation with the cursor away from it
// and from the clock. Being activated (a second start brings the window up)
// never hides it.
LRESULT CMainFrame::OnActivate(UINT, WPARAM wParam, LPARAM, bool&) {
    if (LOWORD(wParam) != WA_INACTIVE) return 0;
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT clock = ClockRect();
    if (PtInRect(&clock, cursor) || PtInRect(&windowRect_, cursor)) return 0;
    ShowWindow(hwnd(), SW_HIDE);
    clickToggle_ = 0;
    return 0;
}

LRESULT CMainFrame::OnShowSettings(UINT, WPARAM wParam, LPARAM, bool&) {
    if (!settingsDialog_.IsWindow()) return 0;
    settingsDialog_.Show();
    if (wParam == app::kSettingsAtLocation) settingsDialog_.FocusLocation();
    return 0;
}

LRESULT CMainFrame::OnStartWeather(UINT, WPARAM, LPARAM, bool&) {
    weather::StartWeatherWorker(hwnd());
    return 0;
}

LRESULT CMainFrame::OnContextMenu(UINT, WPARAM, LPARAM, bool& handled) {
    clickToggle_ = 0;
    ShowWindow(hwnd(), SW_HIDE);
    ShowContextMenu(hwnd(), config::Settings().showWeather);
    handled = false;
    return 0;
}

LRESULT CMainFrame::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled) {
    const unsigned id = LOWORD(wParam);
    switch (id) {
        case kCmdAbout:
            if (about_.IsWindow()) about_.Show();
            return 0;
        case kCmdSettings:
            if (settingsDialog_.IsWindow()) {
                settingsDialog_.ReloadFromMemory();
                settingsDialog_.Show();
            }
            return 0;
        case kCmdSwitchWeather:
            // In memory only: the next stored settings write it to the file.
            config::Settings().showWeather = !config::Settings().showWeather;
            config::SendSettingsToClock(hwnd());
            return 0;
        default:
            if (RunSimpleCommand(hwnd(), id)) return 0;
            handled = false;
            return 0;
    }
}

LRESULT CMainFrame::OnHitTest(UINT, WPARAM, LPARAM, bool&) { return HTCLIENT; }
LRESULT CMainFrame::OnKillFocus(UINT, WPARAM, LPARAM, bool&) { return 0; }
LRESULT CMainFrame::OnSwallowMouse(UINT, WPARAM, LPARAM, bool&) { return 0; }
LRESULT CMainFrame::OnNothing(UINT, WPARAM, LPARAM, bool&) { return 1; }
LRESULT CMainFrame::OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }

// The calendar page covers the client area; nothing of our own to draw.
LRESULT CMainFrame::OnPaint(UINT msg, WPARAM wParam, LPARAM, bool&) {
    auto fill = [](HDC dc, const RECT& client) { FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW)); };
    if (msg == WM_PRINTCLIENT) {
        ui::PaintBuffered(hwnd(), reinterpret_cast<HDC>(wParam), fill);
        return 0;
    }
    const win::PaintScope paint(hwnd());
    ui::PaintBuffered(hwnd(), paint.dc(), fill);
    return 0;
}

}  // namespace shell
