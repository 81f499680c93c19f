#include "panel/flow_window.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "app/app_globals.h"
#include "app/data_files.h"
#include "app/tray_messages.h"
#include "core/calendar_text.h"
#include "core/festivals.h"
#include "online/city_choice.h"
#include "online/location.h"
#include "panel/web_weather.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "ui/png_resource.h"
#include "ui/window_corners.h"
#include "weather/fetched_forecast.h"
#include "weather/forecast.h"
#include "win/app_theme.h"
#include "win/dpi.h"
#include "win/taskbar_windows.h"

namespace panel {
namespace {

const ui::WindowClass kClass{kPanelClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr};
constexpr UINT_PTR kDrawTimer = 1;
constexpr UINT kDrawMs = 1000;
// A weather icon is a few kilobytes.
constexpr DWORD kMaxIconBytes = 4 * 1024 * 1024;

constexpr const wchar_t* kSettingsTip = L"时间格式的设置，天气的设置";
constexpr const wchar_t* kLocationTip = L"天气获取不到？点这里设置地理位置";
constexpr const wchar_t* kWebTip = L"网页天气";

bool Contains(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

// The lines below the band, one a line, as the window's text.
std::wstring LinesOf(const PanelContent& c) {
    std::wstring lines;
    const std::wstring almanac = c.good.empty() && c.bad.empty() ? std::wstring() : L"宜 " + c.good + L"  忌 " + c.bad;
    for (const std::wstring* line : {&c.state, &c.advice, &almanac, &c.dayNote, &c.countdown, &c.now, &c.warning}) {
        if (line->empty() || (!c.forecast && (line == &c.advice || line == &c.now || line == &c.warning))) continue;
        if (!lines.empty()) lines += L'\n';
        lines += *line;
    }
    return lines;
}

}  // namespace

POINT PopupPosition(const RECT* taskbarRect, int sw, int sh, SIZE size, int gap) {
    if (!taskbarRect) return {0, 0};
    const RECT& t = *taskbarRect;
    // On the bar's far side, wherever the bar stands and however thick it is.
    switch (taskbar::TaskbarEdge(t, sw, sh)) {
        case taskbar::Edge::kBottom: return {sw - size.cx - gap, t.top - size.cy - gap};
        case taskbar::Edge::kTop: return {sw - size.cx - gap, t.bottom + gap};
        case taskbar::Edge::kRight: return {t.left - size.cx - gap, sh - size.cy - gap};
        case taskbar::Edge::kLeft: break;
    }
    return {t.right + gap, sh - size.cy - gap};
}

CFlowWindow::~CFlowWindow() {
    // The window goes while this object is still whole: its last messages
    // come to this class's handlers.
    tooltip_.Destroy();
    Destroy();
}

bool CFlowWindow::CreatePanel() {
    const RECT r{0, 0, kWidth, kHeight};
    owner_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr));
    // Layered from the start: its pixels come only from UpdateLayeredWindow,
    // and it draws only once it is shown. Made hidden: a window made visible
    // is activated, and the panel never takes the focus.
    if (!Create(kClass, owner_.get(), r, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TOPMOST))
        return false;
    // The card has its own round corners; where the system rounds windows
    // it rounds this one alike.
    ui::RoundCorners(hwnd());
    Hide();
    return true;
}

void CFlowWindow::UseDpi(UINT dpi) {
    if (dpi == dpi_ && background_) return;
    dpi_ = dpi;
    LoadPictures();
    ReloadIcons();
}

SIZE CFlowWindow::CurrentSize() const {
    const PanelLayout l = PanelFrame::LayOut(Content(core::SystemClock().Now()), dpi_);
    return {l.width, l.height};
}

// At the DPI of the taskbar's monitor, where the panel shows.
void CFlowWindow::PlacePopupNearTaskbar() {
    RECT bar{};
    const HWND taskbarWindow = taskbar::FindTaskbar();
    const bool found = taskbarWindow && GetWindowRect(taskbarWindow, &bar);
    UseDpi(win::MonitorDpi(found ? MonitorFromRect(&bar, MONITOR_DEFAULTTOPRIMARY)
                                 : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)));
    const SIZE size = CurrentSize();
    const POINT p = PopupPosition(found ? &bar : nullptr, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  size, found ? win::Scale(kGap, dpi_) : 0);
    MoveWindow(hwnd(), p.x, p.y, size.cx, size.cy, FALSE);
    SetWindowPos(hwnd(), HWND_TOPMOST, p.x, p.y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
}

void CFlowWindow::LoadPictures() {
    const PanelPalette& palette = PanelColours(dark_);
    background_ = ui::PngResourceForDpi(palette.card, dpi_);
    gear_ = ui::PngResourceForDpi(palette.gear, dpi_);
}

// The panel goes where the taskbar is, so the taskbar's monitor decides its
// DPI, not the rectangle the system suggests.
void CFlowWindow::OnDpiChanged() { PlacePopupNearTaskbar(); }

// The same beside another taskbar, at the DPI of that taskbar's monitor.
void CFlowWindow::PlaceBeside(const RECT& bar, const RECT& monitor) {
    UseDpi(win::MonitorDpi(MonitorFromRect(&bar, MONITOR_DEFAULTTOPRIMARY)));
    const SIZE size = CurrentSize();
    const RECT inMonitor{bar.left - monitor.left, bar.top - monitor.top, bar.right - monitor.left,
                         bar.bottom - monitor.top};
    const POINT p = PopupPosition(&inMonitor, monitor.right - monitor.left, monitor.bottom - monitor.top, size,
                                  win::Scale(kGap, dpi_));
    SetWindowPos(hwnd(), HWND_TOPMOST, monitor.left + p.x, monitor.top + p.y, size.cx, size.cy, SWP_NOACTIVATE);
}

bool CFlowWindow::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CFlowWindow;
    return ui::Dispatch<Self>(this,
                              {
                                  ui::On<&Self::OnCreate>(WM_CREATE),
                                  ui::On<&Self::Draw>(WM_PAINT, ui::kThenDefault),  // which validates the window
                                  ui::OnTimer<&Self::OnTimer>(),
                                  ui::Answer(WM_NCHITTEST, HTCLIENT),
                                  // A click on the panel leaves the user's window active.
                                  ui::Answer(WM_MOUSEACTIVATE, MA_NOACTIVATE),
                                  ui::On<&Self::OnSetCursor>(WM_SETCURSOR, ui::Returns(TRUE)),
                                  ui::Watch<&Self::RelayToTooltip>(WM_MOUSEFIRST, WM_MOUSELAST),
                                  ui::On<&Self::OnHover>(WM_MOUSEMOVE),
                                  ui::OnMouse<&Self::OnClick>(WM_LBUTTONUP),
                                  ui::On<&Self::OnHover>(WM_NCMOUSEMOVE, ui::kThenDefault),
                                  ui::On<&Self::OnMouseLeave>(WM_MOUSELEAVE),
                                  ui::On<&Self::OnTooltipQuery>(ui::kMsgTooltipQuery),
                                  ui::On<&Self::OnDpiChanged>(win::kMsgDpiChanged),
                                  ui::On<&Self::OnSettingChange>(WM_SETTINGCHANGE, ui::kThenDefault),
                              },
                              msg, wParam, lParam, result);
}

void CFlowWindow::OnCreate() {
    dark_ = !win::AppsUseLightTheme();
    PlacePopupNearTaskbar();  // which loads the pictures for its DPI
}

// The user chose light or dark apps: the panel follows at once.
void CFlowWindow::OnSettingChange(LPARAM area) {
    if (!win::IsThemeChange(area)) return;
    const bool dark = !win::AppsUseLightTheme();
    if (dark == dark_) return;
    dark_ = dark;
    LoadPictures();
    if (Visible()) Draw();
}

void CFlowWindow::Show() {
    if (Visible()) return;
    Draw();  // the layered window's pixels are in place before it appears
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    SetTimer(hwnd(), kDrawTimer, kDrawMs, nullptr);
}

void CFlowWindow::Hide() {
    KillTimer(hwnd(), kDrawTimer);
    ShowWindow(hwnd(), SW_HIDE);
}

bool CFlowWindow::OnTimer(UINT_PTR id) {
    if (id != kDrawTimer) return false;
    Draw();
    return true;
}

// The hand over the links; elsewhere the class's cursor.
bool CFlowWindow::OnSetCursor(LPARAM hitTest) {
    if (LOWORD(hitTest) != HTCLIENT || !OverAnArea(CursorInClient())) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

void CFlowWindow::RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam) {
    tooltip_.RelayEvent(hwnd(), msg, wParam, lParam);
}

POINT CFlowWindow::CursorInClient() const {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd(), &p);
    return p;
}

bool CFlowWindow::OverAnArea(POINT at) const {
    const PanelLayout& l = layout();
    return Contains(l.settingsArea, at) || Contains(l.webArea, at) || Contains(l.locationArea, at);
}

HotLink CFlowWindow::LinkAt(POINT at) const {
    if (Contains(layout().locationArea, at)) return HotLink::kLocation;
    if (Contains(layout().webArea, at)) return HotLink::kWeb;
    return HotLink::kNone;
}

// The link under the cursor is drawn with its underline; the hand shows over
// every clickable area.
void CFlowWindow::OnHover() {
    // The panel stays open while the pointer is on it; the main window
    // hears when it leaves.
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    const POINT at = CursorInClient();
    if (LinkAt(at) != hot_) InvalidateRect(hwnd(), nullptr, FALSE);
    SetCursor(LoadCursorW(nullptr, OverAnArea(at) ? IDC_HAND : IDC_ARROW));
}

void CFlowWindow::OnMouseLeave() {
    tracking_ = false;
    PostMessageW(app::App().mainWindow, app::kMsgPanelLeft, 0, 0);
}

void CFlowWindow::OnClick(POINT at) {
    const PanelLayout& l = layout();
    if (Contains(l.settingsArea, at)) {
        PostMessageW(app::App().mainWindow, app::kMsgShowSettings, 0, 0);
    } else if (Contains(l.locationArea, at)) {
        PostMessageW(app::App().mainWindow, app::kMsgShowSettings, app::kSettingsAtLocation, 0);
    } else if (Contains(l.webArea, at)) {
        const std::wstring url = WebWeatherUrl(weather::ChooseCityCode(weather::Location(), app::App().configFolder));
        ShellExecuteW(nullptr, nullptr, url.c_str(), nullptr, nullptr, SW_SHOW);
    }
}

// The tooltip works in the window's pixels, as the layout does.
LRESULT CFlowWindow::OnTooltipQuery(WPARAM record, LPARAM point) {
    const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    const PanelLayout& l = layout();
    if (Contains(l.settingsArea, at)) return ui::AnswerTooltipQuery(record, l.settingsArea, kSettingsTip);
    if (Contains(l.locationArea, at)) return ui::AnswerTooltipQuery(record, l.locationArea, kLocationTip);
    if (Contains(l.webArea, at)) return ui::AnswerTooltipQuery(record, l.webArea, kWebTip);
    for (const TipArea& tip : l.tips)
        if (Contains(tip.area, at)) return ui::AnswerTooltipQuery(record, tip.area, tip.text.c_str());
    return -1;
}

PanelContent CFlowWindow::Content(const core::LocalTime& now) const {
    PanelContent c;
    const core::FixedTimeSource at(now);
    c.title = kMainWindowTitle;
    c.date =
        core::PanelDateText(at) + L" " + core::WeekdayText(now.year, now.month, now.day, core::WeekdayForm::kShort);
    c.lunar = L"农历  " + core::PanelGanzhiText(at) + L"   " + core::PanelLunarText(at);
    c.highlight = core::DayHighlight(now.year, now.month, now.day);
    c.time = core::PanelTimeText(at);
    c.locationLink = L"地理位置";
    std::tm tm{};
    tm.tm_year = now.year - 1900;
    tm.tm_mon = now.month - 1;
    tm.tm_mday = now.day;
    tm.tm_hour = now.hour;
    tm.tm_min = now.minute;
    AddWeather(c, tm);
    AddDays(c, now);
    return c;
}

void CFlowWindow::Draw() {
    // One reading of the clock for every text, so they agree at midnight.
    const PanelContent content = Content(core::SystemClock().Now());
    hot_ = LinkAt(CursorInClient());
    const PanelPictures pictures{&background_, &gear_, &icons_};
    if (!frame_.Draw(content, dpi_, PanelColours(dark_), pictures, hot_)) return;

    // A new height keeps the edge beside the taskbar where it is: the
    // bottom on the lower half of the screen, else the top.
    RECT r{};
    GetWindowRect(hwnd(), &r);
    SIZE size = frame_.size();
    POINT origin{r.left, r.top};
    if (size.cy != r.bottom - r.top) {
        MONITORINFO monitor{sizeof(monitor)};
        GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &monitor);
        if ((r.top + r.bottom) / 2 > (monitor.rcMonitor.top + monitor.rcMonitor.bottom) / 2)
            origin.y = r.bottom - size.cy;
    }
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    win::WindowDc windowDc(hwnd());
    if (!windowDc) return;
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(hwnd(), windowDc.get(), &origin, &size, frame_.dc(), &source, 0, &blend, ULW_ALPHA);

    const std::wstring lines = LinesOf(content);
    if (lines != lines_) {
        lines_ = lines;
        SetWindowTextW(hwnd(), lines_.c_str());
    }
}

// Each day's icon is "<program folder>resources\<image number>.png", or the
// one drawn for the panel's DPI ("-150.png", "-200.png"). Only a
// plain number of up to three digits names a file: whatever else a reply
// carries gives no icon rather than a path elsewhere.
void CFlowWindow::ShowForecast(const weather::ForecastState& forecast, weather::UpdateFailure failure) {
    forecast_ = forecast;
    failure_ = failure;
    ReloadIcons();
    if (Visible()) Draw();
}

void CFlowWindow::ShowAlmanac(bool on) {
    if (on == almanac_) return;
    almanac_ = on;
    if (Visible()) Draw();
}

void CFlowWindow::ReloadIcons() {
    const std::wstring folder = app::App().programFolder + L"resources\\";
    for (std::size_t day = 0; day < icons_.size(); ++day) {
        const std::wstring& image = forecast_.days[day].image;
        if (!weather::IsIconNumber(image))
            icons_[day].Reset();
        else if (!icons_[day].LoadFile(folder + image + ui::IconSuffixForDpi(dpi_) + L".png", kMaxIconBytes))
            icons_[day].LoadFile(folder + image + L".png", kMaxIconBytes);  // icons of the user's own, 100 % only
    }
}

}  // namespace panel
