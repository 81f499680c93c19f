#include "dialogs/settings_dialog.h"

#include <commctrl.h>

#include "config/app_settings.h"
#include "config/autostart.h"
#include "config/settings_store.h"
#include "core/clock_format.h"
#include "core/clock_presets.h"
#include "dialogs/dialog_look.h"
#include "res/resource_ids.h"
#include "weather/forecast.h"

namespace dialogs {
namespace {

enum Control : int {
    kPresetList = 1002,
    kProvinceList = 1003,
    kCityList = 1004,
    kRegionList = 1005,
    kSwitching = 1009,
    kCustomField = 1010,
    kAutostart = 1012,
    kIntervalField = 1013,
    kFromBelow = 1014,
    kFromRight = 1015,
    kPreview = 1020,
    kApply = 1021,
    kPresetMode = 1024,
    kCustomMode = 1025,
    kRestoreDefaults = 3,
};

constexpr UINT_PTR kPreviewTimer = 1;
constexpr UINT kPreviewMs = 1000;
// What the clock's record carries of a format.
constexpr int kLongestFormat = 99;

RECT ChildRect(HWND dialog, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void Message(HWND owner, const wchar_t* text) { MessageBoxW(owner, text, L"Tindra", MB_OK | MB_ICONINFORMATION); }

}  // namespace

const wchar_t* const CDateTimeSetDlg::kFormatHelp =
    L"年：yyyy(4位数字)，yy(2位数字)；YY(2位中文)，YYYY(4位中文)\n"
    L"月：mm(零起始数字)，m(非零起始数字)；M(中文)\n"
    L"日：dd(零起始数字)，d(非零起始数字)；D(中文)\n"
    L"时：12小时制：hh(零起始数字)，h(非零起始数字)；24小时制：HH(零起始中文)，H(非零起始中文)\n"
    L"分：ff(零起始数字)，f(非零起始数字)\n"
    L"秒：ss(零起始数字)，s(非零起始数字)\n"
    L"星期：ddd(周几)，dddd(星期几)\n"
    L"上下午：tt(AM/PM)，TT(上午/下午)\n"
    L"农历年：nn(如显示为：龙年)";

bool CDateTimeSetDlg::CreateHidden(HWND owner, config::XmlConfig& settingsDocument) {
    settingsDocument_ = &settingsDocument;
    return Create(owner, IDD_SETTINGS) != nullptr;
}

bool CDateTimeSetDlg::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CDateTimeSetDlg;
    return ui::Dispatch<Self>(this,
                              {
                                  {WM_INITDIALOG, &Self::OnInitDialog},
                                  {WM_COMMAND, &Self::OnCommand},
                                  {WM_TIMER, &Self::OnTimer},
                                  {WM_MOUSEFIRST, WM_MOUSELAST, &Self::OnMouse},
                                  {ui::kMsgTooltipQuery, &Self::OnTooltipQuery},
                                  {WM_ERASEBKGND, &Self::OnEraseBackground},
                                  {WM_PRINTCLIENT, &Self::OnPrintClient},
                                  {WM_CTLCOLORSTATIC, &Self::OnCtlColorStatic},
                                  {WM_CTLCOLORBTN, &Self::OnCtlColorStatic},
                              },
                              msg, wParam, lParam, result);
}

bool CDateTimeSetDlg::Checked(int id) const { return IsDlgButtonChecked(hwnd(), id) == BST_CHECKED; }

void CDateTimeSetDlg::Check(int id, bool on) { CheckDlgButton(hwnd(), id, on ? BST_CHECKED : BST_UNCHECKED); }

LRESULT CDateTimeSetDlg::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    CentreInWorkArea(hwnd());
    SetSmallIcon(hwnd(), icon_);
    ApplyRegularFont(hwnd(), font_);
    Check(kSwitching, true);
    Check(kFromBelow, true);
    presets_ = Item(kPresetList);
    location_.Attach(Item(kProvinceList), Item(kCityList), Item(kRegionList));
    // The clock's record carries 99 characters of a format; a longer one
    // would preview text the clock never shows.
    SendMessageW(Item(kCustomField), EM_LIMITTEXT, kLongestFormat, 0);
    for (const wchar_t* preset : core::kClockPresets)
        SendMessageW(presets_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset));
    ReloadFromMemory();
    location_.FillAll();
    presetHelp_ = ChildRect(hwnd(), presets_);
    customHelp_ = ChildRect(hwnd(), Item(kCustomField));
    const std::wstring& format = config::Settings().formatText;
    for (std::size_t i = 0; i < core::kClockPresets.size(); ++i)
        if (format == core::kClockPresets[i]) {
            SendMessageW(presets_, CB_SETCURSEL, i, 0);
            break;
        }
    RefreshPreview();
    WriteFields();
    return TRUE;
}

void CDateTimeSetDlg::WriteFields() {
    if (!SetDlgItemTextW(hwnd(), kCustomField, customFormat_.c_str())) {
        MessageBeep(MB_OK);
        SetFocus(Item(kCustomField));
    }
    if (!SetDlgItemInt(hwnd(), kIntervalField, static_cast<UINT>(switchInterval_), TRUE)) {
        MessageBeep(MB_OK);
        SetFocus(Item(kIntervalField));
    }
}

void CDateTimeSetDlg::EnterPresetMode() {
    KillTimer(hwnd(), kPreviewTimer);
    EnableWindow(presets_, TRUE);
    Check(kPresetMode, true);
    Check(kCustomMode, false);
    EnableWindow(Item(kCustomField), FALSE);
}

void CDateTimeSetDlg::EnterCustomMode() {
    SetTimer(hwnd(), kPreviewTimer, kPreviewMs, nullptr);
    Check(kPresetMode, false);
    Check(kCustomMode, true);
    EnableWindow(presets_, FALSE);
    EnableWindow(Item(kCustomField), TRUE);
}

void CDateTimeSetDlg::FocusLocation() {
    // As Tab would move it: the dialog's default button follows the focus.
    SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(location_.province()), TRUE);
}

void CDateTimeSetDlg::ReloadFromMemory() {
    const config::AppSettings& s = config::Settings();
    switchInterval_ = s.switchSeconds;
    direction_ = s.switchOrder;
    Check(kFromBelow, direction_ == 1);
    Check(kFromRight, direction_ != 1);
    if (s.formatIndex < 0) {
        EnterCustomMode();
        customFormat_ = s.formatText;
    } else {
        KillTimer(hwnd(), kPreviewTimer);
        EnableWindow(presets_, TRUE);
        Check(kPresetMode, true);
        Check(kCustomMode, false);
        EnableWindow(Item(kCustomField), FALSE);
        SendMessageW(presets_, CB_SETCURSEL, static_cast<WPARAM>(s.formatIndex), 0);
    }
    Check(kSwitching, s.showWeather);
    for (int id : {kIntervalField, kFromBelow, kFromRight}) EnableWindow(Item(id), s.showWeather);
    Check(kAutostart, s.autostart);
}

void CDateTimeSetDlg::RefreshPreview() {
    const std::wstring format = Checked(kCustomMode) ? customFormat_ : SelectedText(presets_);
    const core::ClockFormat parsed = core::ParseClockFormat(format);
    const std::wstring text = core::RenderClockLine(parsed.line1, parsed.tokens1) + L"\n" +
                              core::RenderClockLine(parsed.line2, parsed.tokens2);
    SetDlgItemTextW(hwnd(), kPreview, text.c_str());
    // The preview is drawn over the dialog's own background: repaint it whole.
    const RECT r = ChildRect(hwnd(), Item(kPreview));
    RedrawWindow(hwnd(), &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

int CDateTimeSetDlg::ReadInterval() {
    BOOL ok = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(hwnd(), kIntervalField, &ok, TRUE));
    if (ok) return value;
    MessageBeep(MB_OK);
    SetFocus(Item(kIntervalField));
    return 0;
}

std::wstring FieldText(HWND field) {
    const int length = GetWindowTextLengthW(field);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(field, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

LRESULT CDateTimeSetDlg::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    handled = false;  // and on to default processing
    if (wParam != kPreviewTimer) return 0;
    // The interval is checked on OK and Apply only: checking it here would
    // beep and take the focus every second, hidden or not.
    customFormat_ = FieldText(Item(kCustomField));
    RefreshPreview();
    return 0;
}

void CDateTimeSetDlg::PresetModeClicked() {
    if (Checked(kPresetMode)) {
        KillTimer(hwnd(), kPreviewTimer);
        EnableWindow(presets_, TRUE);
        EnableWindow(Item(kCustomField), FALSE);
        config::Settings().formatIndex = static_cast<int>(SendMessageW(presets_, CB_GETCURSEL, 0, 0));
        RefreshPreview();
    } else {
        EnterCustomMode();
        config::Settings().formatIndex = -1;
    }
}

void CDateTimeSetDlg::CustomModeClicked() {
    if (Checked(kPresetMode)) {
        EnterPresetMode();
        config::Settings().formatIndex = static_cast<int>(SendMessageW(presets_, CB_GETCURSEL, 0, 0));
    } else {
        EnterCustomMode();
        config::Settings().formatIndex = -1;
    }
}

void CDateTimeSetDlg::SwitchingClicked() {
    const bool on = Checked(kSwitching);
    config::Settings().showWeather = on;
    for (int id : {kIntervalField, kFromBelow, kFromRight}) EnableWindow(Item(id), on);
    for (int id : {kFromBelow, kFromRight}) RedrawWindow(Item(id), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CDateTimeSetDlg::DirectionClicked(int id) {
    if (!Checked(id)) return;
    direction_ = id == kFromBelow ? 1 : 2;
    config::Settings().switchOrder = direction_;
    Check(id == kFromBelow ? kFromRight : kFromBelow, false);
}

void CDateTimeSetDlg::OkOrApply(bool ok) {
    customFormat_ = FieldText(Item(kCustomField));
    switchInterval_ = ReadInterval();
    if (Checked(kCustomMode) && customFormat_.empty()) {
        Message(hwnd(), L"请设置自定义时间格式！");
        SetFocus(Item(kCustomField));
        return;
    }
    const LRESULT p = SendMessageW(location_.province(), CB_GETCURSEL, 0, 0);
    const LRESULT c = SendMessageW(location_.city(), CB_GETCURSEL, 0, 0);
    weather::LocationInfo location = weather::Location();
    if (p > 0 && c > 0) {
        location.province = SelectedText(location_.province());
        location.city = SelectedText(location_.city());
    } else if ((p == 0 && c > 0) || (p > 0 && c == 0)) {
        Message(hwnd(), L"设置城市所在地，请至少选择到城市。\n若不想设置请选择每一下拉菜单的默认项第一项");
        return;
    }
    const LRESULT r = SendMessageW(location_.region(), CB_GETCURSEL, 0, 0);
    location.region = r != 0 ? SelectedText(location_.region()) : std::wstring();
    weather::SetUserLocation(location);
    if (Checked(kPresetMode))
        config::Settings().formatIndex = static_cast<int>(SendMessageW(presets_, CB_GETCURSEL, 0, 0));
    if (ok) ShowWindow(hwnd(), SW_HIDE);

    config::DialogChoice choice;
    choice.dialog = hwnd();
    choice.customFormat = Checked(kCustomMode);
    choice.customText = customFormat_;
    choice.presetText = SelectedText(presets_);
    choice.switchSeconds = switchInterval_;
    choice.fromBelow = Checked(kFromBelow);
    choice.place = {location.province, location.city, location.region};
    if (settingsDocument_) config::StoreSettings(choice, *settingsDocument_);
}

void CDateTimeSetDlg::RestoreDefaults() {
    SendMessageW(presets_, CB_SETCURSEL, 0, 0);
    config::AppSettings& s = config::Settings();
    s.formatText = core::kClockPresets[0];
    s.formatIndex = 0;
    s.switchOrder = 1;
    s.switchSeconds = 3;
    s.showWeather = true;
    weather::LocationInfo location = weather::Location();
    location.province.clear();
    location.city.clear();
    location.region.clear();
    weather::SetUserLocation(location);
    ReloadFromMemory();
    location_.FillAll();
    KillTimer(hwnd(), kPreviewTimer);
    RedrawWindow(presets_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RefreshPreview();
    WriteFields();
}

LRESULT CDateTimeSetDlg::OnCommand(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const bool clicked = code == BN_CLICKED;
    const bool changed = code == CBN_SELCHANGE;
    switch (id) {
        case IDOK: if (clicked) OkOrApply(true); return 0;
        case kApply: if (clicked) OkOrApply(false); return 0;
        case IDCANCEL: if (clicked) ShowWindow(hwnd(), SW_HIDE); return 0;
        case kRestoreDefaults: if (clicked) RestoreDefaults(); return 0;
        case kPresetList: if (changed) RefreshPreview(); return 0;
        case kProvinceList: if (changed) location_.ProvinceChosen(); return 0;
        case kCityList: if (changed) location_.CityChosen(); return 0;
        case kRegionList: return 0;
        case kSwitching: if (clicked) SwitchingClicked(); return 0;
        case kAutostart: if (clicked) config::AutostartClicked(reinterpret_cast<HWND>(lParam)); return 0;
        case kFromBelow:
        case kFromRight: if (clicked) DirectionClicked(id); return 0;
        case kPresetMode: if (clicked) PresetModeClicked(); return 0;
        case kCustomMode: if (clicked) CustomModeClicked(); return 0;
        default: handled = false; return 0;
    }
}

// The format help shows over the preset list and the custom-format field.
LRESULT CDateTimeSetDlg::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    tooltip_.RelayEvent(hwnd(), msg, wParam, lParam);
    handled = false;
    return 0;
}

LRESULT CDateTimeSetDlg::OnTooltipQuery(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    for (const RECT* area : {&presetHelp_, &customHelp_})
        if (PtInRect(area, p)) return ui::AnswerTooltipQuery(wParam, *area, kFormatHelp);
    return -1;
}

LRESULT CDateTimeSetDlg::OnEraseBackground(UINT, WPARAM wParam, LPARAM, bool&) {
    RECT client{};
    GetClientRect(hwnd(), &client);
    PaintBackground(hwnd(), reinterpret_cast<HDC>(wParam), client);
    return 1;
}

// Themed controls ask for their parent's background this way.
LRESULT CDateTimeSetDlg::OnPrintClient(UINT, WPARAM wParam, LPARAM, bool&) {
    RECT client{};
    GetClientRect(hwnd(), &client);
    PaintBackground(hwnd(), reinterpret_cast<HDC>(wParam), client);
    return 0;
}

LRESULT CDateTimeSetDlg::OnCtlColorStatic(UINT, WPARAM wParam, LPARAM, bool&) {
    return TransparentStatic(reinterpret_cast<HDC>(wParam));
}

}  // namespace dialogs
