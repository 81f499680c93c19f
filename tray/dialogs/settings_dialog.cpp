/*
 * Runs the settings window around one working copy, chosen_. ReloadFromMemory fills it from the
 * settings in use, ShowChoice writes it out to the controls, ReadChoice gathers the controls back
 * into it, and OkOrApply passes it to the commit callback. Messages enter through the table in
 * ProcessMessage, and control notifications go on from there to OnCommand. The preview is built
 * from the mode boxes, the preset list and customFormat_, which a timer refreshes from the field
 * while the window is shown. The lists have to be filled before the first ShowChoice, which
 * selects entries in them.
 */
#include "dialogs/settings_dialog.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "config/app_settings.h"
#include "config/autostart.h"
#include "core/clock_format.h"
#include "core/clock_presets.h"
#include "dialogs/dialog_look.h"
#include "dialogs/format_key.h"
#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "win/dpi.h"

namespace dialogs {
namespace {

constexpr UINT_PTR kPreviewTimer = 1;
constexpr UINT kPreviewMs = 1000;
// What the clock's record carries of a format.
constexpr int kLongestFormat = 99;

// The screen rectangle is mapped as two points, its corners, so the result is in the dialog's
// client coordinates, which RedrawWindow and the tooltip's hit test need.
RECT ChildRect(HWND dialog, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The buffer has one character more than the text for the terminator that GetWindowTextW writes;
// the last resize drops it, so a text of 5 characters is read into 6 and returned as 5.
std::wstring FieldText(HWND field) {
    const int length = GetWindowTextLengthW(field);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(field, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void Message(HWND owner, const wchar_t* text) { MessageBoxW(owner, text, kProductTitle, MB_OK | MB_ICONINFORMATION); }

// The clock text sizes, in list order.
struct TextSizeEntry {
    const wchar_t* name;
    int percent;
};
// An entry's place here is its index in the list, which is filled in this order; TextSizeIndex and
// SelectedTextSize rely on that to go from percentage to index and back.
constexpr TextSizeEntry kTextSizes[] = {{L"小", kTextSizeSmall}, {L"标准", kTextSizeStandard}, {L"大", kTextSizeLarge}};

WPARAM TextSizeIndex(int percent) {
    for (std::size_t i = 0; i < std::size(kTextSizes); ++i)
        if (kTextSizes[i].percent == percent) return i;
    return 1;  // 标准
}

// CB_GETCURSEL gives -1 when nothing is chosen; that, or an index past the table, reads as the
// standard size, the same fallback as in TextSizeIndex.
int SelectedTextSize(HWND list) {
    const LRESULT i = SendMessageW(list, CB_GETCURSEL, 0, 0);
    return i >= 0 && static_cast<std::size_t>(i) < std::size(kTextSizes) ? kTextSizes[i].percent : kTextSizeStandard;
}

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

// Windows sends WM_INITDIALOG while a dialog is being created, so on success the controls already
// hold the current settings.
bool CDateTimeSetDlg::CreateHidden(HWND owner, Commit commit) {
    commit_ = std::move(commit);
    return Create(owner, IDD_SETTINGS) != nullptr;
}

bool CDateTimeSetDlg::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CDateTimeSetDlg;
    // Erasing and WM_PRINTCLIENT share one painter, so what themed controls show behind them
    // matches the dialog's own background.
    return ui::Dispatch<Self>(this,
                              {
                                  // FALSE: no focus yet, which would activate the dialog made
                                  // hidden; its first activation gives the first control the focus.
                                  ui::On<&Self::OnInitDialog>(WM_INITDIALOG, ui::Returns(FALSE)),
                                  ui::OnCommand<&Self::OnCommand>(),
                                  ui::OnTimer<&Self::OnTimer>(ui::kThenDefault),
                                  ui::On<&Self::OnShowWindow>(WM_SHOWWINDOW, ui::kThenDefault),
                                  ui::On<&Self::OnDrawItem>(WM_DRAWITEM, ui::Returns(TRUE)),
                                  // The preset's code shows over the preset list, the format help over
                                  // the custom-format field.
                                  ui::Watch<&Self::RelayToTooltip>(WM_MOUSEFIRST, WM_MOUSELAST),
                                  ui::On<&Self::OnTooltipQuery>(ui::kMsgTooltipQuery),
                                  ui::OnDc<&Self::PaintBackgroundOn>(WM_ERASEBKGND, ui::Returns(1)),
                                  // Themed controls ask for their parent's background this way.
                                  ui::OnDc<&Self::PaintBackgroundOn>(WM_PRINTCLIENT),
                                  ui::OnDc<&Self::OnCtlColorStatic>(WM_CTLCOLORSTATIC),
                                  ui::OnDc<&Self::OnCtlColorStatic>(WM_CTLCOLORBTN),
                                  ui::On<&Self::OnDpiChanged>(win::kMsgDpiChanged),
                                  ui::On<&Self::OnSettingChange>(WM_SETTINGCHANGE, ui::kThenDefault),
                              },
                              msg, wParam, lParam, result);
}

bool CDateTimeSetDlg::Checked(int id) const { return IsDlgButtonChecked(hwnd(), id) == BST_CHECKED; }

// CheckDlgButton sends no BN_CLICKED, so setting a box from code does not run its click handler.
void CDateTimeSetDlg::Check(int id, bool on) { CheckDlgButton(hwnd(), id, on ? BST_CHECKED : BST_UNCHECKED); }

void CDateTimeSetDlg::OnInitDialog() {
    // First, because the icon and the font below are made for this DPI.
    dpi_ = TakeOverDpiScaling(hwnd());
    titleBar_.Follow(hwnd());
    CentreInWorkArea(hwnd());
    SetSmallIcon(hwnd(), icon_, dpi_);
    ApplyRegularFont(hwnd(), font_, dpi_);
    Check(IDC_SWITCHING, true);
    Check(IDC_FROM_BELOW, true);
    // The presets go in after the font is made, as Layout measures with it, and before
    // ReloadFromMemory, which selects one of them.
    presets_.Attach(Item(IDC_PRESET_LIST));
    presets_.Layout(Item(IDC_TEXT_SIZE), font_.get());
    SetDlgItemTextW(hwnd(), IDC_FORMAT_KEY, core::kFormatKey);
    location_.Attach(Item(IDC_PROVINCE_LIST), Item(IDC_CITY_LIST), Item(IDC_REGION_LIST));
    // The clock's record carries 99 characters of a format; a longer one
    // would preview text the clock never shows.
    SendMessageW(Item(IDC_CUSTOM_FORMAT), EM_LIMITTEXT, kLongestFormat, 0);
    for (const TextSizeEntry& size : kTextSizes)
        SendMessageW(Item(IDC_TEXT_SIZE), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size.name));
    // Taken once the font and the layout are in place; OnTooltipQuery tests the mouse against
    // these stored rectangles, so they must be measured again whenever the controls move.
    presetHelp_ = ChildRect(hwnd(), presets_.hwnd());
    customHelp_ = ChildRect(hwnd(), Item(IDC_CUSTOM_FORMAT));
    ReloadFromMemory();
}

void CDateTimeSetDlg::WriteFields() {
    if (!SetDlgItemTextW(hwnd(), IDC_CUSTOM_FORMAT, customFormat_.c_str())) {
        MessageBeep(MB_OK);
        SetFocus(Item(IDC_CUSTOM_FORMAT));
    }
    // TRUE writes the number as signed, as ReadInterval reads it: -5 cast to UINT still shows as
    // -5.
    if (!SetDlgItemInt(hwnd(), IDC_INTERVAL, static_cast<UINT>(chosen_.switchSeconds), TRUE)) {
        MessageBeep(MB_OK);
        SetFocus(Item(IDC_INTERVAL));
    }
}

// Sets both boxes and both controls, so that whatever the state before, just one of the list and
// the field is enabled. The custom text is left alone and is there again when the user switches
// back.
void CDateTimeSetDlg::EnterPresetMode() {
    EnableWindow(presets_.hwnd(), TRUE);
    Check(IDC_PRESET_MODE, true);
    Check(IDC_CUSTOM_MODE, false);
    EnableWindow(Item(IDC_CUSTOM_FORMAT), FALSE);
}

void CDateTimeSetDlg::EnterCustomMode() {
    Check(IDC_PRESET_MODE, false);
    Check(IDC_CUSTOM_MODE, true);
    EnableWindow(presets_.hwnd(), FALSE);
    EnableWindow(Item(IDC_CUSTOM_FORMAT), TRUE);
}

// The last argument, TRUE, says that wParam is a window handle; with FALSE it would mean the next
// or the previous control.
void CDateTimeSetDlg::FocusLocation() {
    // As Tab would move it: the dialog's default button follows the focus.
    SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(location_.province()), TRUE);
}

// An edit that was not committed is lost here, which is what Cancel relies on.
void CDateTimeSetDlg::ReloadFromMemory() {
    chosen_ = config::Settings();
    ShowChoice();
}

// Every control, so that nothing of a cancelled edit stays in one to be
// stored by a later OK.
void CDateTimeSetDlg::ShowChoice() {
    const config::AppSettings& s = chosen_;
    // Order 1 is from below; any other value shows as from the right, and ReadChoice stores that
    // as 2.
    Check(IDC_FROM_BELOW, s.switchOrder == 1);
    Check(IDC_FROM_RIGHT, s.switchOrder != 1);
    // A negative index marks the user's own format: -1 puts formatText into the field, while 0 or
    // more leaves the field empty and selects a preset.
    customFormat_ = s.formatIndex < 0 ? s.formatText : std::wstring();
    if (s.formatIndex < 0) {
        EnterCustomMode();
    } else {
        EnterPresetMode();
        // The stored index is only the first guess: index 0 with the text of preset 1 ends on
        // preset 1, and a text that matches no preset stays on index 0.
        presets_.Select(s.formatIndex);
        // The preset whose text the format is, should the index disagree.
        for (std::size_t i = 0; i < core::kClockPresets.size(); ++i)
            if (s.formatText == core::kClockPresets[i]) {
                presets_.Select(static_cast<int>(i));
                break;
            }
    }
    Check(IDC_SWITCHING, s.showWeather);
    for (int id : {IDC_INTERVAL, IDC_FROM_BELOW, IDC_FROM_RIGHT}) EnableWindow(Item(id), s.showWeather);
    // Read from its own store and not from chosen_, so restoring the defaults leaves this box
    // showing the real autostart state.
    Check(IDC_AUTOSTART, config::AutostartEnabled());
    SendMessageW(Item(IDC_TEXT_SIZE), CB_SETCURSEL, TextSizeIndex(s.textSizePercent), 0);
    Check(IDC_ALL_TASKBARS, s.allTaskbars);
    Check(IDC_HOLIDAY_UPDATE, s.holidayUpdate);
    Check(IDC_PANEL_ALMANAC, s.panelAlmanac);
    location_.FillAll(s.place);
    // Works before WriteFields because the preview takes the custom text from customFormat_ and
    // not from the field.
    RefreshPreview();
    WriteFields();
}

// In custom mode the text is the one last copied into customFormat_, so typing appears in the
// preview at the next timer tick.
void CDateTimeSetDlg::RefreshPreview() {
    presets_.Refresh();
    const std::wstring format = Checked(IDC_CUSTOM_MODE) ? customFormat_ : presets_.SelectedFormat();
    const core::ClockFormat parsed = core::ParseClockFormat(format);
    const std::wstring text = core::RenderClockLine(parsed.line1, parsed.tokens1) + L"\n" +
                              core::RenderClockLine(parsed.line2, parsed.tokens2);
    // An unchanged text needs no repaint: a format showing only hours and minutes repaints on one
    // tick in sixty, without flicker on the others.
    if (FieldText(Item(IDC_PREVIEW)) == text) return;
    SetDlgItemTextW(hwnd(), IDC_PREVIEW, text.c_str());
    // The preview is drawn over the dialog's own background: repaint it whole.
    const RECT r = ChildRect(hwnd(), Item(IDC_PREVIEW));
    // RDW_ALLCHILDREN carries the repaint into the preview control itself, and RDW_UPDATENOW does
    // it at once instead of at the next WM_PAINT.
    RedrawWindow(hwnd(), &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// GetDlgItemInt returns 0 for a failed read as well as for a typed 0; ok tells them apart, so only
// the failed read beeps and moves the focus.
int CDateTimeSetDlg::ReadInterval() {
    BOOL ok = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(hwnd(), IDC_INTERVAL, &ok, TRUE));
    if (ok) return value;
    MessageBeep(MB_OK);
    SetFocus(Item(IDC_INTERVAL));
    return 0;
}

void CDateTimeSetDlg::OnTimer(UINT_PTR id) {
    if (id != kPreviewTimer) return;
    // The interval is checked on OK and Apply only: checking it here would
    // beep and take the focus every second.
    if (Checked(IDC_CUSTOM_MODE)) customFormat_ = FieldText(Item(IDC_CUSTOM_FORMAT));
    RefreshPreview();
}

// The preview and the presets follow the clock while the dialog is shown;
// hidden, it costs nothing.
void CDateTimeSetDlg::OnShowWindow(WPARAM shown) {
    if (shown) {
        // Setting a timer with the same window and id replaces the running one, so a repeated show
        // does not add a second.
        SetTimer(hwnd(), kPreviewTimer, kPreviewMs, nullptr);
        // The first tick is a second away, and until then the texts would be those of the time the
        // dialog was last hidden.
        RefreshPreview();
    } else {
        KillTimer(hwnd(), kPreviewTimer);
    }
}

// Both owner-drawn controls send their items to the dialog, and the control id picks the painter.
void CDateTimeSetDlg::OnDrawItem(LPARAM item) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(item);
    if (draw && draw->CtlID == IDC_PRESET_LIST) presets_.Draw(*draw);
    if (draw && draw->CtlID == IDC_FORMAT_KEY) DrawFormatKey(*draw);
}

void CDateTimeSetDlg::PresetModeClicked() {
    if (Checked(IDC_PRESET_MODE)) {
        EnableWindow(presets_.hwnd(), TRUE);
        EnableWindow(Item(IDC_CUSTOM_FORMAT), FALSE);
        // Shows the chosen preset at once; the switch to custom mode leaves the preview to the
        // next tick.
        RefreshPreview();
    } else {
        EnterCustomMode();
    }
}

// Goes by the preset box and not by its own: while that is checked, preset mode is set up again in
// full, otherwise custom mode is.
void CDateTimeSetDlg::CustomModeClicked() {
    if (Checked(IDC_PRESET_MODE))
        EnterPresetMode();
    else
        EnterCustomMode();
}

// The controls are only greyed. Their values stay, and ReadChoice stores the interval and the
// direction with switching off as well.
void CDateTimeSetDlg::SwitchingClicked() {
    const bool on = Checked(IDC_SWITCHING);
    for (int id : {IDC_INTERVAL, IDC_FROM_BELOW, IDC_FROM_RIGHT}) EnableWindow(Item(id), on);
    for (int id : {IDC_FROM_BELOW, IDC_FROM_RIGHT})
        RedrawWindow(Item(id), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Checking one direction clears the other; a click that leaves its box unchecked changes nothing
// else.
void CDateTimeSetDlg::DirectionClicked(int id) {
    if (!Checked(id)) return;
    Check(id == IDC_FROM_BELOW ? IDC_FROM_RIGHT : IDC_FROM_BELOW, false);
}

// The tests that can refuse come before the first write to chosen_, so a refused choice leaves the
// copy as it was. customFormat_ has taken the field's text by then.
bool CDateTimeSetDlg::ReadChoice() {
    customFormat_ = FieldText(Item(IDC_CUSTOM_FORMAT));
    const int seconds = ReadInterval();
    const bool custom = Checked(IDC_CUSTOM_MODE);
    if (custom && customFormat_.empty()) {
        Message(hwnd(), L"请设置自定义时间格式！");
        SetFocus(Item(IDC_CUSTOM_FORMAT));
        return false;
    }
    const LRESULT p = SendMessageW(location_.province(), CB_GETCURSEL, 0, 0);
    const LRESULT c = SendMessageW(location_.city(), CB_GETCURSEL, 0, 0);
    // Index 0 is a list's default entry. Province 0 with city 3, or province 3 with city 0, is
    // half a place and is refused; 0 with 0 and 3 with 3 pass. A list with nothing chosen gives
    // -1, which passes here but fails the next test, so the stored place is kept.
    if ((p == 0 && c > 0) || (p > 0 && c == 0)) {
        Message(hwnd(), L"设置城市所在地，请至少选择到城市。\n若不想设置请选择每一下拉菜单的默认项第一项");
        return false;
    }
    // Both lists at their first entries keep the province and city as they are.
    if (p > 0 && c > 0) {
        chosen_.place.province = SelectedText(location_.province());
        chosen_.place.city = SelectedText(location_.city());
    }
    const LRESULT r = SendMessageW(location_.region(), CB_GETCURSEL, 0, 0);
    // Unlike the province and the city, the region is written each time, and its first entry
    // clears it.
    chosen_.place.region = r != 0 ? SelectedText(location_.region()) : std::wstring();
    // -1 is what ShowChoice reads back as a custom format. With no preset chosen the index becomes
    // 0, in step with SelectedFormat, which then gives the first preset's text.
    chosen_.formatIndex = custom ? -1 : std::max(0, presets_.Selected());
    chosen_.formatText = custom ? customFormat_ : presets_.SelectedFormat();
    chosen_.switchSeconds = seconds;
    chosen_.switchOrder = Checked(IDC_FROM_BELOW) ? 1 : 2;
    chosen_.showWeather = Checked(IDC_SWITCHING);
    chosen_.textSizePercent = SelectedTextSize(Item(IDC_TEXT_SIZE));
    chosen_.allTaskbars = Checked(IDC_ALL_TASKBARS);
    chosen_.holidayUpdate = Checked(IDC_HOLIDAY_UPDATE);
    chosen_.panelAlmanac = Checked(IDC_PANEL_ALMANAC);
    return true;
}

// A refused choice keeps the dialog open and commits nothing. With OK the window is hidden before
// the callback runs, so the user does not wait on it. An empty callback is skipped, since calling
// an empty std::function throws.
void CDateTimeSetDlg::OkOrApply(bool ok) {
    if (!ReadChoice()) return;
    if (ok) ShowWindow(hwnd(), SW_HIDE);
    if (commit_) commit_(chosen_);
}

// Nothing of the edit stays, in memory or in the controls.
void CDateTimeSetDlg::Cancel() {
    // Hidden first, so the user does not see the controls jump back.
    ShowWindow(hwnd(), SW_HIDE);
    ReloadFromMemory();
}

// Changes the working copy and the controls only: OK or Apply stores the defaults, and Cancel
// brings the settings in use back.
void CDateTimeSetDlg::RestoreDefaults() {
    config::AppSettings defaults;
    defaults.formatText = core::kClockPresets[0];
    defaults.formatIndex = 0;
    chosen_ = defaults;
    ShowChoice();
    RedrawWindow(presets_.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool CDateTimeSetDlg::OnCommand(UINT id, UINT code, HWND control) {
    // The codes are plain numbers that control types share, BN_CLICKED being 0 and CBN_SELCHANGE
    // 1, so they mean something only together with the id; each case therefore tests the one that
    // fits its control.
    const bool clicked = code == BN_CLICKED;
    const bool changed = code == CBN_SELCHANGE;
    switch (id) {
        case IDOK:
            if (clicked) OkOrApply(true);
            return true;
        case IDC_APPLY:
            if (clicked) OkOrApply(false);
            return true;
        case IDCANCEL:
            if (clicked) Cancel();
            return true;
        case IDC_RESTORE_DEFAULTS:
            if (clicked) RestoreDefaults();
            return true;
        case IDC_PRESET_LIST:
            if (changed) RefreshPreview();
            // Texts that changed while the list was open can go into its strings now that it has
            // closed.
            if (code == CBN_CLOSEUP) presets_.SyncStrings();
            return true;
        case IDC_PROVINCE_LIST:
            if (changed) location_.ProvinceChosen();
            return true;
        case IDC_CITY_LIST:
            if (changed) location_.CityChosen();
            return true;
        // Nothing to do on a change: ReadChoice reads both lists at OK or Apply.
        case IDC_REGION_LIST:
        case IDC_TEXT_SIZE: return true;
        case IDC_SWITCHING:
            if (clicked) SwitchingClicked();
            return true;
        case IDC_AUTOSTART:
            if (clicked) config::SetAutostart(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
            return true;
        case IDC_ALL_TASKBARS:
        case IDC_PANEL_ALMANAC: return true;  // stored with OK or Apply
        case IDC_FROM_BELOW:
        case IDC_FROM_RIGHT:
            if (clicked) DirectionClicked(static_cast<int>(id));
            return true;
        case IDC_PRESET_MODE:
            if (clicked) PresetModeClicked();
            return true;
        case IDC_CUSTOM_MODE:
            if (clicked) CustomModeClicked();
            return true;
        // IDC_HOLIDAY_UPDATE ends here too; its box is read by ReadChoice and needs no handling on
        // a click.
        default: return false;
    }
}

void CDateTimeSetDlg::RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam) {
    tooltip_.RelayEvent(hwnd(), msg, wParam, lParam);
}

LRESULT CDateTimeSetDlg::OnTooltipQuery(WPARAM record, LPARAM point) {
    // These macros keep the sign: -5 stays -5, where LOWORD would give 65531.
    const POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    if (PtInRect(&presetHelp_, p)) {
        // Kept in a member so that the pointer handed over below outlives this call.
        presetTip_ = L"格式代码：" + presets_.SelectedFormat();
        return ui::AnswerTooltipQuery(record, presetHelp_, presetTip_.c_str());
    }
    if (PtInRect(&customHelp_, p)) return ui::AnswerTooltipQuery(record, customHelp_, kFormatHelp);
    return -1;
}

// Windows also announces a switch between light and dark with this message, so the title bar is
// matched again whichever setting changed.
void CDateTimeSetDlg::OnSettingChange() { titleBar_.Follow(hwnd()); }

void CDateTimeSetDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    // Comes first, as the icon, the list layout and the help areas below depend on the new DPI and
    // font.
    FollowDpiChange(hwnd(), font_, dpi_, wParam, lParam);
    SetSmallIcon(hwnd(), icon_, dpi_);
    presets_.Layout(Item(IDC_TEXT_SIZE), font_.get());
    // The help areas follow their controls.
    presetHelp_ = ChildRect(hwnd(), presets_.hwnd());
    customHelp_ = ChildRect(hwnd(), Item(IDC_CUSTOM_FORMAT));
}

void CDateTimeSetDlg::PaintBackgroundOn(HDC dc) {
    // The whole client area is painted, not just the part that needs it, so the background lines
    // up whichever message asked.
    RECT client{};
    GetClientRect(hwnd(), &client);
    PaintBackground(hwnd(), dc, client);
}

LRESULT CDateTimeSetDlg::OnCtlColorStatic(HDC dc) { return TransparentStatic(dc); }

}  // namespace dialogs
