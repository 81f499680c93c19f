#include "shell/main_frame.h"

#include <utility>

#include "app/app_globals.h"
#include "app/data_files.h"
#include "app/main_timers.h"
#include "app/posted_result.h"
#include "app/tray_messages.h"
#include "config/app_settings.h"
#include "config/settings_store.h"
#include "online/holiday_update.h"
#include "online/weather_update.h"
#include "protocol/clock_messages.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "shell/clock_sink.h"
#include "shell/commands.h"
#include "shell/context_menu.h"
#include "shell/document_boxes.h"
#include "shell/program.h"
#include "shell/settings_commit.h"
#include "win/dpi.h"
#include "win/taskbar_windows.h"

namespace shell {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;
// The day's round: no idle timer more often than once a minute while the
// pointer is away from the clock (the hover comes from the clocks' own notices).
constexpr UINT kFirstDaysMs = 2000;
constexpr UINT kDaysMs = 60 * 1000;
// The rest of the start waits this long at most for a clock's first paint.
constexpr UINT kFinishStartMs = 1000;
constexpr DWORD kExitWaitMs = 2000;

const ui::WindowClass kClass{kMainWindowClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr};

}  // namespace

CMainFrame::CMainFrame() { config::Settings() = config::AppSettings{}; }

// A weather worker still running gets a short while to end; after that it
// finds no window to post its outcome to, and it touches nothing else that
// the exit destroys.
CMainFrame::~CMainFrame() {
    Destroy();  // while the frame is whole, so that OnFinalMessage runs
    weather::WaitForWorkers(kExitWaitMs);
}

// What the workers posted and no handler took goes with the window.
void CMainFrame::OnFinalMessage() {
    app::DropQueuedResults<weather::UpdateOutcome>(app::kMsgWeatherUpdate);
    app::DropQueuedResults<weather::StoredHolidays>(app::kMsgHolidaysTaken);
}

HWND CMainFrame::CreateMain() {
    const RECT r{0, 0, kWidth, kHeight};
    return Create(kClass, nullptr, r, kMainWindowTitle, WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  WS_EX_NOACTIVATE);
}

bool CMainFrame::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CMainFrame;
    return ui::Dispatch<Self>(
        this,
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
            ui::On<&Self::FinishStart>(MessageId(ClockMessage::kClockPainted)),
            ui::On<&Self::OnShowWindow>(WM_SHOWWINDOW, ui::kThenDefault),
            ui::On<&Self::OnHolidaysTaken>(app::kMsgHolidaysTaken),
            ui::On<&Self::OnHookFailed>(MessageId(ClockMessage::kHookFailed)),
            ui::On<&Self::OnSyncClocks>(app::kMsgSyncClocks),
            ui::On<&Self::OnDisplayChange>(WM_DISPLAYCHANGE, ui::kThenDefault),
            ui::On<&Self::OnDisplayChange>(win::kMsgDpiChanged),
            ui::On<&Self::OnPowerBroadcast>(WM_POWERBROADCAST, ui::Returns(TRUE)),
            ui::On<&Self::OnClockClick>(MessageId(ClockMessage::kClockClick), ui::Returns(1)),
            ui::On<&Self::OnHoverByCursor>(app::kMsgHoverByCursor, ui::Returns(1)),
            ui::On<&Self::OnClockHandle>(MessageId(ClockMessage::kClockHandle), ui::Returns(1)),
            ui::On<&Self::OnChildClock>(MessageId(ClockMessage::kChildClock), ui::Returns(1)),
            ui::On<&Self::OnClockRestored>(MessageId(ClockMessage::kClockRestored), ui::Returns(1)),
            ui::On<&Self::OnClockHover>(MessageId(ClockMessage::kClockHover), ui::Returns(1)),
            ui::On<&Self::OnPanelLeft>(app::kMsgPanelLeft),
            ui::Answer(WM_ERASEBKGND, 1),
            ui::On<&Self::OnPaint>(WM_PAINT),
            ui::OnDc<&Self::OnPrintClient>(WM_PRINTCLIENT),
            ui::OnCommand<&Self::OnCommand>(),
        },
        msg, wParam, lParam, result);
}

void CMainFrame::FailStart(const wchar_t* text, UINT icon) {
    MessageBoxW(hwnd(), text, kProductTitle, MB_OK | icon);
    PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

// The takeover is asked for first, with the library loaded and bound; the
// shell takes the clock over while the program reads what the clock shows:
// the settings, today's stored weather and the published holidays. The
// records follow right behind the request, then our other clocks. The rest
// waits for the clock's first paint (FinishStart), and so does the taskbar
// as this window's owner: the shell waits for the windows it owns while it
// lays itself out, and would wait for the rest of the start, unpainted.
LRESULT CMainFrame::OnCreate() {
    app::App().mainWindow = hwnd();
    app::App().programFolder = app::ExecutableFolder();
    if (!clocks_.Load(app::App().programFolder)) {
        FailStart((std::wstring(L"加载") + kHookLibraryFileName + L"失败").c_str(), MB_ICONINFORMATION);
        return 0;
    }
    const std::wstring failed = std::wstring(kProductTitle) + L"加载失败";
    if (!clocks_.BindExports()) {
        FailStart(failed.c_str(), 0);
        return 0;
    }
    clocks_.AskForTheClock(hwnd());
    StartGdiplus();
    com_ = win::InitializeCom();
    configFolder_ = app::PrepareConfigFolder();
    app::App().configFolder = configFolder_;
    OpenShown(settingsDocument_, configFolder_ + L"\\" + kSettingsFile, kSettingsRoot);
    weather_.Open(configFolder_);
    LoadSettings();
    holidays_.Start(hwnd(), configFolder_);
    SetTimer(hwnd(), app::kFinishStartTimer, kFinishStartMs, nullptr);
    if (!clocks_.Start()) {
        FailStart(failed.c_str(), 0);
        return 0;
    }
    PlaceWindow();
    return 1;
}

// Once a clock has shown our face, or the user reaches for the program
// before that, or at the latest kFinishStartMs on: the data files, the
// weather's round, the panel, the days, the dialogs and the calendar page.
void CMainFrame::FinishStart() {
    if (start_ != Start::kClockFirst) return;
    start_ = Start::kFinishing;
    KillTimer(hwnd(), app::kFinishStartTimer);
    OwnedByTheTaskbar();
    StartControls();
    app::InstallDataFiles(configFolder_);
    weather_.Start(hwnd());
    panel_.Create(weather_.forecast(), weather_.failure());
    panel_.ShowAlmanac(config::Settings().panelAlmanac);
    days_.Start(hwnd(), configFolder_);
    // The first round once the clock has its place, for the reminder beside
    // it; the days are read then, so the start and the takeover never wait for them.
    SetTimer(hwnd(), app::kDaysTimer, kFirstDaysMs, nullptr);
    CreateDialogs();
    start_ = Start::kDone;
    for (const MSG& m : std::exchange(deferred_, {})) PostMessageW(hwnd(), m.message, m.wParam, m.lParam);
}

bool CMainFrame::ReadyFor(UINT msg, WPARAM wParam, LPARAM lParam) {
    FinishStart();
    if (start_ == Start::kDone) return true;
    MSG m{};
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    deferred_.push_back(m);
    return false;
}

// Shown or not, the window goes with the taskbar from now on, and never gets
// a task button of its own.
void CMainFrame::OwnedByTheTaskbar() {
    if (!GetWindow(hwnd(), GW_OWNER))
        SetWindowLongPtrW(hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(taskbar::FindTaskbar()));
}

void CMainFrame::LoadSettings() { UseSettings(config::LoadSettings(settingsDocument_)); }

void CMainFrame::OnSettingsChosen(const config::AppSettings& chosen) {
    TargetsSink clocks = clocks_.Sink();
    CommitSettings(chosen,
                   {settingsDocument_, clocks, [this] { clocks_.Sync(); }, [this] { weather_.UpdateForNewPlace(); },
                    [this](const config::AppSettings& s) { panel_.ShowAlmanac(s.panelAlmanac); }});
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

void CMainFrame::CreateDialogs() {
    // The dialogs are modeless: only the loop can give them Esc, Enter and Tab.
    const auto commit = [this](const config::AppSettings& chosen) { OnSettingsChosen(chosen); };
    if (settingsDialog_.CreateHidden(hwnd(), commit)) Loop().AddMessageFilter(&settingsDialog_);
    if (about_.CreateHidden(hwnd())) Loop().AddMessageFilter(&about_);
    calendarPage_.CreateView(hwnd(), RECT{0, 0, kWidth, kHeight}, configFolder_ + L"\\" + kCalendarPageFile);
    holidays_.PageCreated(calendarPage_);
}

void CMainFrame::OnClockHover(WPARAM entered, LPARAM clock) {
    if (ReadyFor(MessageId(ClockMessage::kClockHover), entered, clock))
        panel_.OnClockHover(entered != 0, reinterpret_cast<HWND>(clock));
}

void CMainFrame::OnClockClick() {
    if (ReadyFor(MessageId(ClockMessage::kClockClick))) panel_.OnClockClick();
}

void CMainFrame::OnHoverByCursor() {
    if (ReadyFor(app::kMsgHoverByCursor)) panel_.OnHoverByCursor();
}

void CMainFrame::OnShowWindow(WPARAM shown) {
    if (!shown) return;
    OwnedByTheTaskbar();
    holidays_.PageShown();
}

void CMainFrame::OnTimer(UINT_PTR id) {
    switch (id) {
        case app::kRehookTimer:
            if (clocks_.Rehook()) weather_.Update();
            break;
        case app::kAnswerTimer: clocks_.OnAnswerTimeout(); break;
        case app::kFinishStartTimer: FinishStart(); break;
        case app::kPlaceChildrenTimer: clocks_.PlaceChildren(); break;
        case app::kDaysTimer:
            SetTimer(hwnd(), app::kDaysTimer, kDaysMs, nullptr);
            days_.OnRound();
            weather_.FollowTheDay();
            break;
        case app::kHolidayTimer: holidays_.OnDailyTimer(); break;
        case app::kWeatherTimer:
        case app::kFirstWeatherTimer:
        case app::kRetryWeatherTimer: weather_.OnTimer(id); break;
        default: break;
    }
}

// A new taskbar: the clocks take it over in a moment, and it owns the window.
void CMainFrame::OnTaskbarCreated() {
    if (clocks_.OnTaskbarCreated())
        SetWindowLongPtrW(hwnd(), GWLP_HWNDPARENT,
                          reinterpret_cast<LONG_PTR>(FindWindowW(taskbar::kTaskbarClass, nullptr)));
}

void CMainFrame::OnChildClock(WPARAM bar, LPARAM child) {
    clocks_.OnChildClock(reinterpret_cast<HWND>(bar), reinterpret_cast<HWND>(child));
}

// Another copy took the clock over: this one ends.
void CMainFrame::OnClockRestored(LPARAM clock) {
    if (!clocks_.OnClockRestored(reinterpret_cast<HWND>(clock))) PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void CMainFrame::OnHookFailed(LPARAM stage) {
    if (!clocks_.OnHookFailed(stage)) PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void CMainFrame::OnWeatherUpdate(LPARAM outcome) {
    weather_.OnOutcome(app::TakeResult<weather::UpdateOutcome>(outcome));
}

void CMainFrame::OnHolidaysTaken(LPARAM stored) { holidays_.Taken(app::TakeResult<weather::StoredHolidays>(stored)); }

// The clocks take their look again.
void CMainFrame::OnLookBroadcast() { clocks_.OnLookChange(); }

// A new work area: a taskbar moved, grew or hides itself; every clock is
// placed again.
void CMainFrame::OnSettingChange(WPARAM what) {
    panel_.OnSettingChange();
    if (what == SPI_SETWORKAREA) clocks_.OnDisplayChange();
    OnLookBroadcast();
}

// Back from sleep: the displays and the shell's bars may have changed while
// the program slept; every clock is placed again.
void CMainFrame::OnPowerBroadcast(WPARAM event) {
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) clocks_.OnDisplayChange();
}

void CMainFrame::OnClose() {
    clocks_.Close();
    PostQuitMessage(0);
}

// The session ends for certain (wParam TRUE): the exit sequence runs before
// the answer, after which the system may end the process at any moment. A
// cancelled shutdown (FALSE) leaves the program as it is.
void CMainFrame::OnEndSession(WPARAM ending) {
    if (ending) SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

// Hides the window when it loses the activation with the cursor away from it
// and from the clock. Being activated (a second start brings the window up)
// never hides it.
void CMainFrame::OnActivate(WPARAM state) {
    if (LOWORD(state) != WA_INACTIVE) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (PtInRect(&windowRect_, cursor) || clocks_.ClockUnderCursor()) return;
    ShowWindow(hwnd(), SW_HIDE);
    panel_.ForgetClick();
}

void CMainFrame::OnShowSettings(WPARAM where) {
    if (!ReadyFor(app::kMsgShowSettings, where)) return;
    if (!settingsDialog_.IsWindow()) return;
    // A dialog already open keeps what the user is editing.
    if (!IsWindowVisible(settingsDialog_.hwnd())) settingsDialog_.ReloadFromMemory();
    settingsDialog_.Show();
    if (where == app::kSettingsAtLocation) settingsDialog_.FocusLocation();
}

// From the clock it was asked on, and its bar, as they are now.
void CMainFrame::OnContextMenu(WPARAM clock) {
    if (!ReadyFor(WM_CONTEXTMENU, clock)) return;
    ShowWindow(hwnd(), SW_HIDE);
    panel_.MenuOpens();
    const ClockLink::Place place = clocks_.PlaceOf(reinterpret_cast<HWND>(clock));
    ShowContextMenu(hwnd(), config::Settings().showWeather, place.bar, place.clock);
    panel_.MenuClosed();
}

bool CMainFrame::OnCommand(UINT id, UINT code, HWND control) {
    if (!ReadyFor(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control))) return true;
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
        case ID_ANNIVERSARIES: days_.ShowDialog(); return true;
        case ID_SWITCH_WEATHER:
            // In memory only: the next stored settings write it to the file.
            config::Settings().showWeather = !config::Settings().showWeather;
            clocks_.SendSettings();
            return true;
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
