#include "shell/clock_link.h"

#include <utility>

#include "app/app_globals.h"
#include "app/main_timers.h"
#include "config/app_settings.h"
#include "protocol/clock_messages.h"
#include "protocol/clock_protocol.h"
#include "win/taskbar_windows.h"

namespace shell {
namespace {

constexpr UINT kRehookMs = 1000;
constexpr UINT kAnswerMs = 3000;
constexpr UINT kClockQueryTimeoutMs = 1000;

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

bool CursorOver(HWND window) {
    POINT cursor{};
    RECT r{};
    return window && GetCursorPos(&cursor) && GetWindowRect(window, &r) && Contains(r, cursor);
}

ClockLink::ClockLink() { targets_.SetTaken(nullptr); }

bool ClockLink::Load(const std::wstring& folder) { return hook_.Load(folder); }

bool ClockLink::BindExports() { return hook_.BindExports(); }

void ClockLink::AskForTheClock(HWND window) {
    window_ = window;
    creating_ = true;
    hookActive_ = hook_.Start(window_) != 0;
    creating_ = false;
}

bool ClockLink::Start() {
    if (hookActive_) SendRecordsAhead();
    // Without a clock to take over, a clock window of ours (and ours on the
    // other taskbars either way); only without any taskbar at all does the
    // program give up.
    if (!SyncClocks() && !hookActive_) return false;
    WaitForAnswers();
    return true;
}

void ClockLink::Close() {
    windows_.Clear();
    restoreAsked_ = targets_.taken() && ::IsWindow(targets_.taken());
    if (hookActive_) hook_.End();
    hookActive_ = false;
    targets_.SetTaken(nullptr);
    hook_.Free();
    if (const HWND clock = taskbar::FindClockWindow()) InvalidateRect(clock, nullptr, TRUE);
}

void ClockLink::OnClockHandle(HWND clock) {
    targets_.SetTaken(clock);
    if (std::exchange(recordsAhead_, nullptr) != clock) SendRecords();
    ReleaseHookWhenAnswered();
}

// The shell handles the takeover request before anything sent after it, so
// the records reach the clock as soon as it is ours, and it paints them
// first, without waiting for its notice to come back here.
void ClockLink::SendRecordsAhead() {
    const HWND clock = taskbar::FindClockWindow();
    if (!clock) return;
    WindowSink asked(clock, window_);
    SendRecordsTo(asked);
    recordsAhead_ = clock;
}

void ClockLink::OnChildClock(HWND bar, HWND child) {
    if (!windows_.OnChildClock(bar, child)) return;
    SendRecords();
    ReleaseHookWhenAnswered();
}

// A clock of ours was given back. Unless this program asked for it, another
// copy has taken the clock over, and this one ends.
bool ClockLink::OnClockRestored(HWND restored) {
    if (windows_.GaveBack(restored)) return true;
    if (restoreAsked_) {
        restoreAsked_ = false;
        return true;
    }
    return !restored || restored != targets_.taken();
}

bool ClockLink::OnHookFailed(LPARAM stage) {
    hookFailStage_ = stage;
    // During creation the failure box may come next and close the program
    // once the user has read it; a close now would take the box down with
    // the window before it could be read.
    if (creating_) return true;
    hookActive_ = false;
    // After a taskbar restart: a taskbar whose clock cannot be taken gets a
    // clock window; with no taskbar at all, and no other, the program ends.
    return SyncClocks();
}

// Windows broadcasts "TaskbarCreated" also when the main display's DPI
// changes, and any program may send it: a clock that lives on in the same
// taskbar and still runs our procedure only gets the records again.
bool ClockLink::StillOurs() const {
    const HWND clock = targets_.taken();
    if (!clock || !::IsWindow(clock) || GetAncestor(clock, GA_ROOT) != taskbar::FindTaskbar()) return false;
    const UINT question = MessageId(ClockMessage::kClockIsOurs);
    DWORD_PTR answer = 0;
    return question &&
           SendMessageTimeoutW(clock, question, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kClockQueryTimeoutMs, &answer) &&
           answer == static_cast<DWORD_PTR>(kClockIsOursAnswer);
}

bool ClockLink::OnTaskbarCreated() {
    // Whatever it means (a new shell, a new DPI), the bars are read again.
    windows_.PlaceAll();
    if (hookActive_ && StillOurs()) {
        SendRecords();
        return false;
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
    SetTimer(window_, app::kRehookTimer, kRehookMs, nullptr);
    return true;
}

bool ClockLink::Rehook() {
    if (!taskbar::FindTaskbar() || rehooked_) return false;
    rehooked_ = true;
    hookFailStage_ = 0;
    hookActive_ = true;
    // A failure arrives as ClockMessage::kHookFailed: a clock window, or the end.
    if (hook_.Start(window_)) {
        SendRecordsAhead();
        SyncClocks();
    }
    WaitForAnswers();
    KillTimer(window_, app::kRehookTimer);
    return true;
}

// A clock inside the taskbar hears of no broadcast, and waits for the minute
// it expected: the new time shows at once.
void ClockLink::OnTimeChange() { targets_.Refresh(); }

// The clocks take their look again at once, and the children the bar's new
// pixels once the shell has drawn them.
void ClockLink::OnLookChange() {
    targets_.Refresh();
    windows_.PlaceChildrenSoon();
}

// Monitors came, went or changed (or the work area, a DPI, or the machine
// woke up): the clocks follow, and come back on top (the system may restack
// windows without a word). The shell may lay its bars out only after it
// hears of it too: the children are placed once more a moment later.
void ClockLink::OnDisplayChange() {
    SyncClocks();
    windows_.PlaceAll();
    windows_.RaiseAll();
}

void ClockLink::Sync() { SyncClocks(); }

bool ClockLink::SyncClocks() {
    // The primary taskbar has no clock the hook can take (Windows 11): a
    // clock window of ours stands in for it.
    const bool primaryByWindow =
        !hookActive_ && (hookFailStage_ == kHookNoNotifyArea || hookFailStage_ == kHookNoClock);
    if (windows_.Sync(window_, hook_, primaryByWindow, config::Settings().allTaskbars)) SendRecords();
    if (!creating_) WaitForAnswers();
    return !windows_.empty();
}

void ClockLink::WaitForAnswers() {
    if (windows_.Pending() || (hookActive_ && !targets_.taken()))
        SetTimer(window_, app::kAnswerTimer, kAnswerMs, nullptr);
    else
        ReleaseHookWhenAnswered();
}

void ClockLink::ReleaseHookWhenAnswered() {
    if (windows_.Pending() || (hookActive_ && !targets_.taken())) return;
    KillTimer(window_, app::kAnswerTimer);
    hook_.Release();
}

// The library never answered for some taskbars (a shell that does not run
// the hook): those get a clock window of ours. The hook goes either way.
void ClockLink::OnAnswerTimeout() {
    KillTimer(window_, app::kAnswerTimer);
    if (windows_.FallBackUnanswered()) SendRecords();
    hook_.Release();
}

void ClockLink::PlaceChildren() { windows_.PlaceChildren(); }

void ClockLink::ShowWeather(const std::optional<weather::ClockWeatherLines>& lines) {
    weather_ = lines;
    recordsAhead_ = nullptr;  // the clock announced later needs these
    if (targets_.empty()) return;
    TargetsSink clocks = Sink();
    SendWeatherRecord(clocks, weather_);
}

void ClockLink::SendSettings() {
    recordsAhead_ = nullptr;
    TargetsSink clocks = Sink();
    SendSettingsRecords(clocks, config::Settings());
}

void ClockLink::SendRecords() {
    TargetsSink clocks = Sink();
    SendRecordsTo(clocks);
}

// The settings first: a clock that has not painted yet paints with them,
// in the user's format at once.
void ClockLink::SendRecordsTo(ClockSink& clocks) {
    SendSettingsRecords(clocks, config::Settings());
    // Whenever there is weather for today, not only when it came from the
    // stored records: an update can finish before the clock announces itself
    // (the first one races the takeover, the one after a taskbar restart
    // always wins), and its weather then found no clock.
    if (weather_) SendWeatherRecord(clocks, weather_);
    SendFolderRecord(clocks, app::App().programFolder);
}

RECT ClockLink::ClockRect() {
    if (const HWND clock = targets_.taken()) {
        RECT r;
        if (GetWindowRect(clock, &r)) clockRect_ = r;
    }
    return clockRect_;
}

ClockLink::Place ClockLink::PlaceOf(HWND clock) {
    Place place;
    HWND bar = clock ? BarOf(clock) : nullptr;
    if (clock && clock == targets_.taken()) bar = GetAncestor(clock, GA_ROOT);
    if (!bar) {
        // None of ours: the primary taskbar's, the taken clock or ours there.
        clock = targets_.taken();
        if (clock) bar = GetAncestor(clock, GA_ROOT);
        for (const HWND ours : windows_.Windows()) {
            if (clock) break;
            if (IsWindowVisible(ours) && PrimaryBar(BarOf(ours))) {
                clock = ours;
                bar = BarOf(ours);
            }
        }
    }
    if (!bar) bar = taskbar::FindTaskbar();
    if (!bar || !GetWindowRect(bar, &place.bar) || IsRectEmpty(&place.bar))
        place.bar = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!clock || !::IsWindow(clock) || !GetWindowRect(clock, &place.clock) || IsRectEmpty(&place.clock))
        place.clock = {place.bar.right - 1, place.bar.bottom - 1, place.bar.right, place.bar.bottom};
    return place;
}

HWND ClockLink::ClockUnderCursor() {
    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT taken = ClockRect();
    if (targets_.taken() && Contains(taken, cursor)) return targets_.taken();
    for (const HWND clock : windows_.Windows())
        if (IsWindowVisible(clock) && CursorOver(clock)) return clock;
    return nullptr;
}

}  // namespace shell
