#include "panel/flow_window.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "app/app_globals.h"
#include "app/data_files.h"
#include "app/tray_messages.h"
#include "online/city_choice.h"
#include "online/location.h"
#include "panel/web_weather.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "ui/png_resource.h"
#include "weather/fetched_forecast.h"
#include "weather/forecast.h"
#include "weather/weather_lines.h"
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

}  // namespace

POINT PopupPosition(const RECT* taskbarRect, int sw, int sh, SIZE size) {
    if (!taskbarRect) return {0, 0};
    const RECT& t = *taskbarRect;
    // On the bar's far side, wherever the bar stands and however thick it is.
    switch (taskbar::TaskbarEdge(t, sw, sh)) {
        case taskbar::Edge::kBottom: return {sw - size.cx, t.top - size.cy};
        case taskbar::Edge::kTop: return {sw - size.cx, t.bottom};
        case taskbar::Edge::kRight: return {t.left - size.cx, sh - size.cy};
        case taskbar::Edge::kLeft: break;
    }
    return {t.right, sh - size.cy};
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
                WS_EX_TOOLWINDOW | WS_EX_LAYERED))
        return false;
    Hide();
    return true;
}

// At the DPI of the taskbar's monitor, where the panel shows.
void CFlowWindow::PlacePopupNearTaskbar() {
    RECT bar{};
    const HWND taskbarWindow = taskbar::FindTaskbar();
    const bool found = taskbarWindow && GetWindowRect(taskbarWindow, &bar);
    const UINT dpi = win::MonitorDpi(found ? MonitorFromRect(&bar, MONITOR_DEFAULTTOPRIMARY)
                                           : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    if (dpi != dpi_ || !background_) {
        dpi_ = dpi;
        LoadPictures();
        if (weatherReady_) ReloadIcons();
    }
    const SIZE size{win::Scale(kWidth, dpi_), win::Scale(kHeight, dpi_)};
    const POINT p =
        PopupPosition(found ? &bar : nullptr, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), size);
    MoveWindow(hwnd(), p.x, p.y, size.cx, size.cy, FALSE);
    SetWindowPos(hwnd(), HWND_TOPMOST, p.x, p.y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
}

void CFlowWindow::LoadPictures() {
    background_ = ui::PngResourceForDpi(ui::kPanelPicture, dpi_);
    gear_ = ui::PngResourceForDpi(ui::kGearPicture, dpi_);
}

// The panel goes where the taskbar is, so the taskbar's monitor decides its
// DPI, not the rectangle the system suggests.
void CFlowWindow::OnDpiChanged() { PlacePopupNearTaskbar(); }

POINT CFlowWindow::ToLayout(POINT device) const {
    return {MulDiv(device.x, win::kDefaultDpi, static_cast<int>(dpi_)),
            MulDiv(device.y, win::kDefaultDpi, static_cast<int>(dpi_))};
}

RECT CFlowWindow::ToDevice(const RECT& r) const {
    return {win::Scale(r.left, dpi_), win::Scale(r.top, dpi_), win::Scale(r.right, dpi_), win::Scale(r.bottom, dpi_)};
}

// The same beside another taskbar, at the DPI of that taskbar's monitor.
void CFlowWindow::PlaceBeside(const RECT& bar, const RECT& monitor) {
    const UINT dpi = win::MonitorDpi(MonitorFromRect(&bar, MONITOR_DEFAULTTOPRIMARY));
    if (dpi != dpi_ || !background_) {
        dpi_ = dpi;
        LoadPictures();
        if (weatherReady_) ReloadIcons();
    }
    const SIZE size{win::Scale(kWidth, dpi_), win::Scale(kHeight, dpi_)};
    const RECT inMonitor{bar.left - monitor.left, bar.top - monitor.top, bar.right - monitor.left,
                         bar.bottom - monitor.top};
    const POINT p = PopupPosition(&inMonitor, monitor.right - monitor.left, monitor.bottom - monitor.top, size);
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
                              },
                              msg, wParam, lParam, result);
}

void CFlowWindow::OnCreate() {
    settingsArea_ = {300, 10, 315, 25};
    webArea_ = {250, 317, 330, 347};
    locationArea_ = {265, 100, 335, 130};
    warningArea_ = {10, 300, 330, 318};
    PlacePopupNearTaskbar();  // which loads the pictures for its DPI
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

// In the 96-DPI layout, as the areas are.
POINT CFlowWindow::CursorInClient() const {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd(), &p);
    return ToLayout(p);
}

bool CFlowWindow::OverAnArea(POINT at) const {
    return Contains(settingsArea_, at) || Contains(webArea_, at) || Contains(locationArea_, at);
}

// The link under the cursor is redrawn with its underline; the hand shows
// over every clickable area.
void CFlowWindow::OnHover() {
    // The panel stays open while the pointer is on it; the main window
    // hears when it leaves.
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    const POINT at = CursorInClient();
    for (const RECT* area : {&settingsArea_, &webArea_, &locationArea_}) {
        if (!Contains(*area, at)) continue;
        const RECT r = ToDevice(*area);
        InvalidateRect(hwnd(), &r, FALSE);
        break;
    }
    SetCursor(LoadCursorW(nullptr, OverAnArea(at) ? IDC_HAND : IDC_ARROW));
}

void CFlowWindow::OnMouseLeave() {
    tracking_ = false;
    PostMessageW(app::App().mainWindow, app::kMsgPanelLeft, 0, 0);
}

void CFlowWindow::OnClick(POINT device) {
    const POINT at = ToLayout(device);
    if (Contains(settingsArea_, at)) {
        PostMessageW(app::App().mainWindow, app::kMsgShowSettings, 0, 0);
    } else if (Contains(locationArea_, at)) {
        PostMessageW(app::App().mainWindow, app::kMsgShowSettings, app::kSettingsAtLocation, 0);
    } else if (Contains(webArea_, at)) {
        const std::wstring url = WebWeatherUrl(weather::ChooseCityCode(weather::Location(), app::App().configFolder));
        ShellExecuteW(nullptr, nullptr, url.c_str(), nullptr, nullptr, SW_SHOW);
    }
}

// The tooltip works in the window's pixels.
LRESULT CFlowWindow::OnTooltipQuery(WPARAM record, LPARAM point) {
    const POINT at = ToLayout({GET_X_LPARAM(point), GET_Y_LPARAM(point)});
    if (Contains(settingsArea_, at)) return ui::AnswerTooltipQuery(record, ToDevice(settingsArea_), kSettingsTip);
    if (Contains(locationArea_, at)) return ui::AnswerTooltipQuery(record, ToDevice(locationArea_), kLocationTip);
    if (Contains(webArea_, at)) return ui::AnswerTooltipQuery(record, ToDevice(webArea_), kWebTip);
    if (weatherReady_ && !forecast_.warnings.empty() && Contains(warningArea_, at))
        return ui::AnswerTooltipQuery(record, ToDevice(warningArea_), weather::WarningsTip(forecast_).c_str());
    return -1;
}

// Each day's icon is "<program folder>resources\<image number>.png", or the
// one drawn for the panel's DPI ("-150.png", "-200.png"). Only a
// plain number of up to three digits names a file: whatever else a reply
// carries gives no icon rather than a path elsewhere.
void CFlowWindow::ShowForecast(const weather::ForecastState& forecast) {
    forecast_ = forecast;
    ReloadIcons();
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
    weatherReady_ = true;  // the next tick draws the columns
}

}  // namespace panel
