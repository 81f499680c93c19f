#include "panel/flow_window.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "app/app_globals.h"
#include "app/data_files.h"
#include "app/tray_messages.h"
#include "common/taskbar_windows.h"
#include "panel/web_weather.h"
#include "res/resource_ids.h"
#include "weather/city_choice.h"
#include "weather/forecast.h"
#include "weather/forecast_page.h"

namespace panel {
namespace {

const ui::WindowClass kClass{L"_Vexmo_LunarCalendar_FlowWindow", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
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

POINT PopupPosition(const RECT* taskbarRect, int sw, int sh) {
    if (!taskbarRect) return {0, 0};
    const RECT& t = *taskbarRect;
    switch (taskbar::TaskbarEdge(t, sw, sh)) {
        case taskbar::Edge::kBottom: return {sw - CFlowWindow::kWidth, sh - (t.bottom - t.top) - CFlowWindow::kHeight};
        case taskbar::Edge::kTop: return {sw - CFlowWindow::kWidth, t.bottom};
        case taskbar::Edge::kRight: return {t.left - CFlowWindow::kWidth, sh - CFlowWindow::kHeight};
        case taskbar::Edge::kLeft: break;
    }
    return {t.right, sh - CFlowWindow::kHeight};
}

CFlowWindow::~CFlowWindow() {
    // The window goes while this object is still whole: its last messages
    // come to this class's handlers.
    tooltip_.Destroy();
    Destroy();
}

bool CFlowWindow::CreatePanel() {
    const RECT r{0, 0, kWidth, kHeight};
    if (!Create(kClass, nullptr, r, L"", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW))
        return false;
    Hide();
    return true;
}

void CFlowWindow::PlacePopupNearTaskbar() {
    RECT bar{};
    const HWND taskbarWindow = taskbar::FindTaskbar();
    const bool found = taskbarWindow && GetWindowRect(taskbarWindow, &bar);
    const POINT p = PopupPosition(found ? &bar : nullptr, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(hwnd(), p.x, p.y, kWidth, kHeight, FALSE);
    SetWindowPos(hwnd(), HWND_TOPMOST, p.x, p.y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
}

void CFlowWindow::PlaceBeside(const RECT& bar, const RECT& monitor) {
    const RECT inMonitor{bar.left - monitor.left, bar.top - monitor.top, bar.right - monitor.left,
                         bar.bottom - monitor.top};
    const POINT p = PopupPosition(&inMonitor, monitor.right - monitor.left, monitor.bottom - monitor.top);
    SetWindowPos(hwnd(), HWND_TOPMOST, monitor.left + p.x, monitor.top + p.y, kWidth, kHeight, SWP_NOACTIVATE);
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
                                  ui::On<&Self::OnTooltipQuery>(ui::kMsgTooltipQuery),
                                  ui::On<&Self::OnReloadIcons>(app::kMsgReloadIcons),
                              },
                              msg, wParam, lParam, result);
}

void CFlowWindow::OnCreate() {
    settingsArea_ = {300, 10, 315, 25};
    webArea_ = {250, 317, 330, 347};
    locationArea_ = {265, 100, 335, 130};
    PlacePopupNearTaskbar();
    background_.LoadResource(nullptr, IDR_PANEL_BACKGROUND, RT_PNG_NAME);
    gear_.LoadResource(nullptr, IDR_GEAR, RT_PNG_NAME);
    SetTimer(hwnd(), kDrawTimer, kDrawMs, nullptr);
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
    return Contains(settingsArea_, at) || Contains(webArea_, at) || Contains(locationArea_, at);
}

// The link under the cursor is redrawn with its underline; the hand shows
// over every clickable area.
void CFlowWindow::OnHover() {
    const POINT at = CursorInClient();
    if (Contains(settingsArea_, at))
        InvalidateRect(hwnd(), &settingsArea_, FALSE);
    else if (Contains(webArea_, at))
        InvalidateRect(hwnd(), &webArea_, FALSE);
    else if (Contains(locationArea_, at))
        InvalidateRect(hwnd(), &locationArea_, FALSE);
    SetCursor(LoadCursorW(nullptr, OverAnArea(at) ? IDC_HAND : IDC_ARROW));
}

void CFlowWindow::OnClick(POINT at) {
    if (Contains(settingsArea_, at)) {
        PostMessageW(app::App().mainWindow, app::kMsgShowSettings, 0, 0);
    } else if (Contains(locationArea_, at)) {
        PostMessageW(app::App().mainWindow, app::kMsgShowSettings, app::kSettingsAtLocation, 0);
    } else if (Contains(webArea_, at)) {
        const std::wstring url = WebWeatherUrl(weather::ChooseCityCode(weather::Location(), app::App().configFolder));
        ShellExecuteW(nullptr, nullptr, url.c_str(), nullptr, nullptr, SW_SHOW);
    }
}

LRESULT CFlowWindow::OnTooltipQuery(WPARAM record, LPARAM point) {
    const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    if (Contains(settingsArea_, at)) return ui::AnswerTooltipQuery(record, settingsArea_, kSettingsTip);
    if (Contains(locationArea_, at)) return ui::AnswerTooltipQuery(record, locationArea_, kLocationTip);
    if (Contains(webArea_, at)) return ui::AnswerTooltipQuery(record, webArea_, kWebTip);
    return -1;
}

// Each day's icon is "<program folder>resources\<image number>.png". Only a
// plain number of up to three digits names a file: whatever else a reply
// carries gives no icon rather than a path elsewhere.
void CFlowWindow::OnReloadIcons() {
    const weather::ForecastState forecast = weather::Forecast();
    const std::wstring folder = app::App().programFolder + L"resources\\";
    for (std::size_t day = 0; day < icons_.size(); ++day) {
        const std::wstring& image = forecast.days[day].image;
        if (weather::IsIconNumber(image))
            icons_[day].LoadFile(folder + image + L".png", kMaxIconBytes);
        else
            icons_[day].Reset();
    }
    weatherReady_ = true;  // the next tick draws the columns
}

}  // namespace panel
