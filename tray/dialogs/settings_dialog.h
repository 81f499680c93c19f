// The settings dialog: the clock format (a preset, listed by what it shows,
// or the user's own, with a key to its letters and a live preview), the
// time-and-weather switching, the weather location and autostart. Created
// once, hidden; shown from the menu and the panel.
// It edits a copy of the settings in use and hands the copy to its owner's
// commit on OK and Apply; Cancel drops it. Only the autostart box acts at
// once: the Run key is its store.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "config/app_settings.h"
#include "dialogs/dialog_look.h"
#include "dialogs/location_pickers.h"
#include "dialogs/preset_list.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/tooltip.h"
#include "win/handles.h"

namespace dialogs {

class CDateTimeSetDlg : public ui::ModelessDialog {
public:
    // The format help, as the tooltip over the custom-format field shows it.
    static const wchar_t* const kFormatHelp;

    // Stores, applies and starts what a choice needs; the dialog's owner.
    using Commit = std::function<void(const config::AppSettings& chosen)>;

    bool CreateHidden(HWND owner, Commit commit);
    // Takes a new copy of the settings in use and shows it in every control
    // (the menu does this before showing).
    void ReloadFromMemory();
    // Puts the focus on the province list, for the panel's location link.
    void FocusLocation();

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnInitDialog();
    bool OnCommand(UINT id, UINT code, HWND control);
    void OnTimer(UINT_PTR id);
    void OnShowWindow(WPARAM shown);
    void OnDrawItem(LPARAM item);
    void RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnTooltipQuery(WPARAM record, LPARAM point);
    void PaintBackgroundOn(HDC dc);
    LRESULT OnCtlColorStatic(HDC dc);
    void OnDpiChanged(WPARAM wParam, LPARAM lParam);
    void OnSettingChange();

    void OkOrApply(bool ok);
    void Cancel();
    void RestoreDefaults();
    // Shows `chosen_` in the controls, the two fields and the location lists.
    void ShowChoice();
    void PresetModeClicked();
    void CustomModeClicked();
    void SwitchingClicked();
    void DirectionClicked(int id);
    void EnterPresetMode();
    void EnterCustomMode();
    // The preview and the preset list, as the format and the time are now.
    void RefreshPreview();
    // Reads the interval field; a field that is not a number beeps, takes the
    // focus and reads as 0.
    int ReadInterval();
    void WriteFields();
    // The copy as the controls now hold it; false (with a message) when the
    // format or the location is incomplete.
    bool ReadChoice();
    bool Checked(int id) const;
    void Check(int id, bool on);
    HWND Item(int id) const { return GetDlgItem(hwnd(), id); }

    Commit commit_;
    config::AppSettings chosen_;  // the copy being edited
    std::wstring customFormat_;
    PresetList presets_;
    std::wstring presetTip_;  // the tooltip's text over the preset list
    LocationPickers location_;
    RECT presetHelp_{};
    RECT customHelp_{};
    win::Font font_;
    win::Icon icon_;
    ui::_AtlTooltip2 tooltip_;
    DarkTitleBar titleBar_;
    UINT dpi_ = 96;  // the DPI the controls are laid out at
};

}  // namespace dialogs
