// The dialog of the user's days: the list (name, the date as entered, the
// next date, the days left), adding, editing and deleting, the edit form
// (with the kind, which says how the years count) with a live preview, and
// the export to calendars. It edits a copy; OK hands the copy to the commit
// function its owner gave. Created once, hidden; shown from the clock's menu.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/anniversary.h"
#include "dialogs/dialog_look.h"
#include "ui/dialog.h"
#include "win/handles.h"

namespace dialogs {

using CommitDays = std::function<void(const std::vector<core::Anniversary>&)>;

class CAnniversaryDlg : public ui::ModelessDialog {
public:
    static constexpr const wchar_t* kExportTitle = L"导出到日历";

    bool CreateHidden(HWND owner, CommitDays commit);
    // Shows a copy of `entries` to edit; a dialog already shown keeps its edits.
    void ShowWith(const std::vector<core::Anniversary>& entries);

protected:
    bool ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnInitDialog();
    bool OnCommand(UINT id, UINT code, HWND control);
    LRESULT OnNotify(LPARAM header);
    void PaintBackgroundOn(HDC dc);
    LRESULT OnCtlColorStatic(HDC dc);
    void OnDpiChanged(WPARAM wParam, LPARAM lParam);
    void OnSettingChange();

    void Ok();
    void Add();
    void Delete();
    void Export();
    void SizeColumns();
    void FillList();
    void ShowRow(int index);
    void Select(int index);
    // The form from the selected entry, and back.
    void FillForm();
    void FillMonths();
    void FillDays();
    void FormChanged(UINT id);
    void RefreshPreview();
    void EnableForm(bool on);
    core::Anniversary* Selected();
    HWND Item(int id) const { return GetDlgItem(hwnd(), id); }

    CommitDays commit_;
    std::vector<core::Anniversary> entries_;
    int selected_ = -1;
    bool filling_ = false;  // the form is being set from the entry
    win::Font font_;
    win::Icon icon_;
    DarkTitleBar titleBar_;
    UINT dpi_ = 96;
};

// What the export says it wrote: 已导出3项到, a line break, the file.
std::wstring ExportedText(std::size_t entries, const std::wstring& path);

// What the month list offers for a lunar date, in order: each month, and
// after it its leap month where one exists (in `firstYear` when set, else in
// any year of the tables). Values are month * 2 + leap.
std::vector<int> LunarMonthChoices(int firstYear);
// The days the day list offers: 1 to this many.
int DayChoices(const core::RecurringDate& date, int firstYear);

}  // namespace dialogs
