#include "shell/main_frame.h"

#include "app/app_globals.h"
#include "app/data_files.h"
#include "app/tray_messages.h"
#include "config/app_settings.h"
#include "config/forecast_store.h"
#include "config/settings_store.h"
#include "online/weather_cycle.h"
#include "protocol/clock_protocol.h"
#include "res/resource_ids.h"
#include "shell/clock_sink.h"
#include "shell/commands.h"
#include "shell/context_menu.h"
#include "shell/program.h"
#include "shell/settings_commit.h"
#include "weather/forecast.h"
#include "win/taskbar_windows.h"

namespace shell {
namespace {

// Timers of the main window (and kWeatherTimer, kFirstWeatherTimer and
// kRetryWeatherTimer of main_frame.h). None runs more often than once a
// minute while the pointer is away from the clock (the hover comes from the
// clocks' own notices).
enum MainTimer : UINT_PTR {
    kRehookTimer = 1,   // 1 s, after a taskbar restart
    kDaysTimer = 8,     // a minute: the user's days and the forecast's day when the day turns
    kAnswerTimer = 41,  // once, after a request to the library
};

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr UINT kRehookMs = 1000;
constexpr UINT kAnswerMs = 3000;
constexpr UINT kWeatherMs = 30 * 60 * 1000;
constexpr UINT kFirstWeatherMs = 5000;
static_assert(kWeatherMs == weather::UpdatePacing::kRoundMs);
constexpr UINT kFirstDaysMs = 2000;
constexpr UINT kDaysMs = 60 * 1000;  // no idle timer more often than once a minute
constexpr DWORD kExitWaitMs = 2000;
constexpr UINT kClockQueryTimeoutMs = 1000;

const ui::WindowClass kClass{app::kMainWindowClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr};

}  // namespace

CMainFrame::CMainFrame() {
    targets_.SetTaken(nullptr);
    config::Settings() = config::AppSettings{};
}

// A weather worker still running gets a short while to end; after that it
// finds no window to send its outcome to, and it touches nothing else that
// the exit destroys.
CMainFrame::~CMainFrame() { weather::WaitForWorkers(kExitWaitMs); }

HWND CMainFrame::CreateMain(HWND owner) {
    const RECT r{0, 0, kWidth, kHeight};
    return Create(kClass, owner, r, app::kMainWindowTitle, WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  WS_EX_NOACTIVATE);
}

bool CMainFrame::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CMainFrame;
    return ui::Dispatch<Self>(this,
                              {
                                  ui::On<&Self::OnTaskbarCreated>(app::App().taskbarCreatedMessage, ui::Returns(1)),
                                  ui::On<&Self::OnCreate>(WM_CREATE),
                                  ui::OnTimer<&Self::OnTimer>(ui::kThenDefault),
                                  ui::On<&Self::OnSettingChange>(WM_SETTINGCHANGE),
                                  ui::On<&Self::OnLookBroadcast>(WM_THEMECHANGED),
                                  ui::On<&Self::OnLookBroadcast>(WM_SYSCOLORCHANGE),
                                  ui::On<&Self::OnLookBroadcast>(WM_DWMCOLORIZATIONCOLORCHANGED),
                                  ui::On<&Self::OnTimeChange>(WM_TIMECHANGE),
                                  ui::On<&Self::OnClose>(WM_CLOSE, ui::kThenDefault),  // which destroys the window
                                  ui::Answer(WM_NCHITTEST, HTCLIENT),
                                  ui::On<&Self::OnContextMenu>(WM_CONTEXTMENU, ui::kThenDefault),
                                  ui::Answer(WM_KILLFOCUS, 0),
                                  ui::On<&Self::OnActivate>(WM_ACTIVATE),
                                  ui::On<&Self::OnShowSettings>(app::kMsgShowSettings),
                                  ui::Answer(WM_LBUTTONUP, 0),
                                  ui::Answer(WM_RBUTTONUP, 0),
                                  ui::On<&Self::OnWeatherUpdate>(app::kMsgWeatherUpdate),
                                  // The session may still be cancelled: the answer only, the end comes
                                  // with WM_ENDSESSION.
                                  ui::Answer(WM_QUERYENDSESSION, TRUE),
                                  ui::On<&Self::OnEndSession>(WM_ENDSESSION),
                                  ui::On<&Self::OnStartWeather>(app::kMsgStartWeather),
                                  ui::On<&Self::OnCreateDialogs>(app::kMsgCreateDialogs),
                                  ui::On<&Self::OnShowWindow>(WM_SHOWWINDOW, ui::kThenDefault),
                                  ui::On<&Self::OnHolidaysTaken>(app::kMsgHolidaysTaken),
                                  ui::On<&Self::OnHookFailed>(WMU_HOOKFAILED),
                                  ui::On<&Self::OnSyncClocks>(app::kMsgSyncClocks),
                                  ui::On<&Self::OnDisplayChange>(WM_DISPLAYCHANGE, ui::kThenDefault),
                                  ui::On<&Self::OnClockClick>(WMU_CLOCKCLICK, ui::Returns(1)),
                                  ui::On<&Self::OnHoverByCursor>(app::kMsgHoverByCursor, ui::Returns(1)),
                                  ui::On<&Self::OnClockHandle>(WMU_CLOCKHANDLE, ui::Returns(1)),
                                  ui::On<&Self::OnChildClock>(WMU_CHILDCLOCK, ui::Returns(1)),
                                  ui::On<&Self::OnClockRestored>(WMU_CLOCKRESTORED, ui::Returns(1)),
                                  ui::On<&Self::OnClockHover>(WMU_CLOCKHOVER, ui::Returns(1)),
                                  ui::On<&Self::OnPanelLeft>(app::kMsgPanelLeft),
                                  ui::Answer(WM_ERASEBKGND, 1),
                                  ui::On<&Self::OnPaint>(WM_PAINT),
                                  ui::OnDc<&Self::OnPrintClient>(WM_PRINTCLIENT),
                                  ui::OnCommand<&Self::OnCommand>(),
                              },
                              msg, wParam, lParam, result);
}

void CMainFrame::FailStart(const wchar_t* text, UINT icon) {
    MessageBoxW(hwnd(), text, app::kMessageCaption, MB_OK | icon);
    PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

LRESULT CMainFrame::OnCreate() {
    app::App().mainWindow = hwnd();
    app::App().programFolder = app::ExecutableFolder();
    if (!hook_.Load(app::App().programFolder)) {
        FailStart((std::wstring(L"加载") + kHookLibraryFileName + L"失败").c_str(), MB_ICONINFORMATION);
        return 0;
    }
    configFolder_ = app::PrepareConfigFolder();
    app::App().configFolder = configFolder_;
    settingsDocument_.Open(configFolder_ + L"\\Horalu.xml", L"Horalu");
    weatherDocument_.Open(configFolder_ + L"\\Weatherlist.xml", L"WeatherList");
    LoadStoredState();
    holidays_.Start(hwnd(), configFolder_);

    if (!hook_.BindExports()) {
        FailStart(L"Tindra加载失败", 0);
        return 0;
    }
    if (forecast_.todayCached)
        SetTimer(hwnd(), kFirstWeatherTimer, kFirstWeatherMs, nullptr);
    else
        StartWeather();

    creating_ = true;
    const int started = hook_.Start(hwnd());
    creating_ = false;
    hookActive_ = started != 0;
    // Without a clock to take over, a clock window of ours (and ours on the
    // other taskbars either way); only without any taskbar at all does the
    // program give up.
    if (!SyncClocks() && !started) {
        FailStart(L"Tindra加载失败", 0);
        return 0;
    }
    WaitForAnswers();
    PlaceWindow();
    CreatePopup();
    StartTimers();
    SendMessageW(hwnd(), app::kMsgCreateDialogs, 0, 0);
    return 1;
}

// The settings with the user's place, then the stored forecast.
void CMainFrame::LoadStoredState() {
    UseSettings(config::LoadSettings(settingsDocument_));
    forecast_ = weather::LoadCachedForecast(weatherDocument_, weather::CurrentLocalTime());
}

void CMainFrame::OnSettingsChosen(const config::AppSettings& chosen) {
    TargetsSink clocks(targets_, hwnd());
    CommitSettings(
        chosen, {settingsDocument_, clocks, [this] { SyncClocks(); }, [this] { weather::StartWeatherWorker(hwnd()); }});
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
    GetWindowRect(hwnd(), &windowRect_);
}

// The popup panel, created hidden.
void CMainFrame::CreatePopup() {
    if (!popup_) {
        popup_ = std::make_unique<panel::CFlowWindow>();
        // Without a forecast the panel shows no weather part at all.
        if (popup_->CreatePanel() && weather::HasTodaysWeather(forecast_)) popup_->ShowForecast(forecast_);
    }
    if (popup_) popup_->Hide();
}

// The 30-minute weather update and the day's round.
void CMainFrame::StartTimers() {
    SetTimer(hwnd(), kWeatherTimer, kWeatherMs, nullptr);
    // The first round once the clock has its place, for the reminder beside
    // it; the days are read then, so the start and the takeover never wait for them.
    SetTimer(hwnd(), kDaysTimer, kFirstDaysMs, nullptr);
}

void CMainFrame::OnCreateDialogs() {
    // The dialogs are modeless: only the loop can give them Esc, Enter and Tab.
    const auto commit = [this](const config::AppSettings& chosen) { OnSettingsChosen(chosen); };
    if (settingsDialog_.CreateHidden(hwnd(), commit)) Loop().AddMessageFilter(&settingsDialog_);
    if (about_.CreateHidden(hwnd())) Loop().AddMessageFilter(&about_);
    calendarPage_.CreateView(hwnd(), RECT{0, 0, kWidth, kHeight}, configFolder_ + L"\\LunarCalendar.html");
    holidays_.PageCreated(calendarPage_);
}

void CMainFrame::OnShowWindow(WPARAM shown) {
    if (shown) holidays_.PageShown();
}

void CMainFrame::OnHolidaysTaken() { holidays_.Taken(); }

// Windows broadcasts "TaskbarCreated" also when the main display's DPI
// changes, and any program may send it: a clock that lives on in the same
// taskbar and still runs our procedure only gets the records again.
bool CMainFrame::ClockStillOurs() const {
    const HWND clock = targets_.taken();
    if (!clock || !::IsWindow(clock) || GetAncestor(clock, GA_ROOT) != taskbar::FindTaskbar()) return false;
    static const UINT question = RegisterWindowMessageW(kClockIsOursMessage);
    DWORD_PTR answer = 0;
    return question &&
           SendMessageTimeoutW(clock, question, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kClockQueryTimeoutMs, &answer) &&
           answer == static_cast<DWORD_PTR>(kClockIsOursAnswer);
}

void CMainFrame::OnTaskbarCreated() {
    if (hookActive_ && ClockStillOurs()) {
        SendClockRecords();
        return;
    }
    if (hookActive_) {
        // An old clock that still lives is given back; its notice, however
        // late it comes, is one this program asked for.
        restoreAsked_ = targets_.taken() && ::IsWindow(targets_.taken());
        hook_.End();
    }
    hookActive_ = false;
    targets_.SetTaken(nullptr);
    rehooked_ = false;
    SetTimer(hwnd(), kRehookTimer, kRehookMs, nullptr);
    SetWindowLongPtrW(hwnd(), GWLP_HWNDPARENT,
                      reinterpret_cast<LONG_PTR>(FindWindowW(taskbar::kTaskbarClass, nullptr)));
}

bool CMainFrame::SyncClocks() {
    primaryByWindow_ = !hookActive_ && (hookFailStage_ == kHookNoNotifyArea || hookFailStage_ == kHookNoClock);
    if (clocks_.Sync(hwnd(), hook_, primaryByWindow_, config::Settings().allTaskbars)) SendClockRecords();
    if (!creating_) WaitForAnswers();
    return !clocks_.empty();
}

void CMainFrame::OnSyncClocks() { SyncClocks(); }

void CMainFrame::WaitForAnswers() {
    if (clocks_.Pending() || (hookActive_ && !targets_.taken()))
        SetTimer(hwnd(), kAnswerTimer, kAnswerMs, nullptr);
    else
        ReleaseHookWhenAnswered();
}

void CMainFrame::ReleaseHookWhenAnswered() {
    if (clocks_.Pending() || (hookActive_ && !targets_.taken())) return;
    KillTimer(hwnd(), kAnswerTimer);
    hook_.Release();
}

// The library never answered for some taskbars (a shell that does not run
// the hook): those get a clock window of ours. The hook goes either way.
void CMainFrame::OnAnswerTimeout() {
    KillTimer(hwnd(), kAnswerTimer);
    if (clocks_.FallBackUnanswered()) SendClockRecords();
    hook_.Release();
}

void CMainFrame::OnChildClock(WPARAM bar, LPARAM child) {
    if (!clocks_.OnChildClock(reinterpret_cast<HWND>(bar), reinterpret_cast<HWND>(child))) return;
    SendClockRecords();
    ReleaseHookWhenAnswered();
}

// A clock of ours was given back. Unless this program asked for it, another
// copy has taken the clock over, and this one ends.
void CMainFrame::OnClockRestored(LPARAM clock) {
    const HWND restored = reinterpret_cast<HWND>(clock);
    if (clocks_.GaveBack(restored)) return;
    if (restoreAsked_) {
        restoreAsked_ = false;
        return;
    }
    if (restored && restored == targets_.taken()) PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

// A clock inside the taskbar hears of no broadcast, and waits for the minute
// it expected: the new time shows at once.
void CMainFrame::OnTimeChange() { targets_.Refresh(); }

// The clocks take their look again at once, and the children the bar's new
// pixels once the shell has drawn them.
void CMainFrame::OnLookBroadcast() {
    targets_.Refresh();
    clocks_.PlaceChildrenSoon();
}

// Monitors came, went or changed: the clocks follow, and come back on top
// (the system may restack windows without a word).
void CMainFrame::OnDisplayChange() {
    SyncClocks();
    clocks_.PlaceAll();
    clocks_.RaiseAll();
}

void CMainFrame::Rehook() {
    if (!taskbar::FindTaskbar() || rehooked_) return;
    rehooked_ = true;
    hookFailStage_ = 0;
    hookActive_ = true;
    // A failure arrives as WMU_HOOKFAILED: a clock window, or the end.
    if (hook_.Start(hwnd())) SyncClocks();
    WaitForAnswers();
    StartWeather();
    KillTimer(hwnd(), kRehookTimer);
}

void CMainFrame::OnTimer(UINT_PTR id) {
    if (holidays_.OnTimer(id)) return;
    switch (id) {
        case kRehookTimer: Rehook(); break;
        case kAnswerTimer: OnAnswerTimeout(); break;
        case clocks::kPlaceChildrenTimer: clocks_.PlaceChildren(); break;
        case kDaysTimer:
            SetTimer(hwnd(), kDaysTimer, kDaysMs, nullptr);
            OnDaysTimer();
            FollowTheDay();
            break;
        default: OnWeatherTimer(id); break;
    }
}

void CMainFrame::OnSettingChange() {
    if (popup_) popup_->PlacePopupNearTaskbar();
    OnLookBroadcast();
}

void CMainFrame::OnClose() {
    clocks_.Clear();
    restoreAsked_ = targets_.taken() && ::IsWindow(targets_.taken());
    if (hookActive_) hook_.End();
    hookActive_ = false;
    targets_.SetTaken(nullptr);
    hook_.Free();
    // The shell paints its own clock again.
    if (const HWND clock = taskbar::FindClockWindow()) InvalidateRect(clock, nullptr, TRUE);
    PostQuitMessage(0);
}

// The session ends for certain (wParam TRUE): the exit sequence runs before
// the answer, after which the system may end the process at any moment. A
// cancelled shutdown (FALSE) leaves the program as it is.
void CMainFrame::OnEndSession(WPARAM ending) {
    if (ending) SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void CMainFrame::OnHookFailed(LPARAM stage) {
    hookFailStage_ = stage;
    // During creation the failure box may come next and close the program
    // once the user has read it; a close posted now would take the box down
    // with the window before it could be read.
    if (creating_) return;
    hookActive_ = false;
    // After a taskbar restart: a taskbar whose clock cannot be taken gets a
    // clock window; with no taskbar at all, and no other, the program ends.
    if (!SyncClocks()) PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

// Hides the window when it loses the activation with the cursor away from it
// and from the clock. Being activated (a second start brings the window up)
// never hides it.
void CMainFrame::OnActivate(WPARAM state) {
    if (LOWORD(state) != WA_INACTIVE) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (PtInRect(&windowRect_, cursor) || ClockUnderCursor()) return;
    ShowWindow(hwnd(), SW_HIDE);
    clickToggle_ = false;
}

void CMainFrame::OnShowSettings(WPARAM where) {
    if (!settingsDialog_.IsWindow()) return;
    // A dialog already open keeps what the user is editing.
    if (!IsWindowVisible(settingsDialog_.hwnd())) settingsDialog_.ReloadFromMemory();
    settingsDialog_.Show();
    if (where == app::kSettingsAtLocation) settingsDialog_.FocusLocation();
}

void CMainFrame::OnStartWeather() { StartWeather(true); }

void CMainFrame::OnContextMenu() {
    clickToggle_ = false;
    ShowWindow(hwnd(), SW_HIDE);
    // The menu opens where the panel stands; the panel comes back when the
    // pointer next comes onto the clock.
    if (popup_) popup_->Hide();
    menuOpen_ = true;
    ShowContextMenu(hwnd(), config::Settings().showWeather);
    menuOpen_ = false;
}

bool CMainFrame::OnCommand(UINT id, UINT, HWND) {
    switch (id) {
        case ID_ABOUT:
            if (about_.IsWindow()) about_.Show();
            return true;
        case ID_SETTINGS:
            if (settingsDialog_.IsWindow()) {
                settingsDialog_.ReloadFromMemory();
                settingsDialog_.Show();
            }
            return true;
        case ID_ANNIVERSARIES: ShowDaysDialog(); return true;
        case ID_SWITCH_WEATHER: {
            // In memory only: the next stored settings write it to the file.
            config::Settings().showWeather = !config::Settings().showWeather;
            TargetsSink clocks(targets_, hwnd());
            SendSettingsRecords(clocks, config::Settings());
            return true;
        }
        default: return RunSimpleCommand(hwnd(), id);
    }
}

// The calendar page covers the client area; nothing of our own to draw.
void CMainFrame::PaintBackground(HDC dc) {
    ui::PaintBuffered(hwnd(), dc,
                      [](HDC into, const RECT& client) { FillRect(into, &client, GetSysColorBrush(COLOR_WINDOW)); });
}

void CMainFrame::OnPaint() {
    const win::PaintScope paint(hwnd());
    PaintBackground(paint.dc());
}

void CMainFrame::OnPrintClient(HDC dc) { PaintBackground(dc); }

}  // namespace shell
