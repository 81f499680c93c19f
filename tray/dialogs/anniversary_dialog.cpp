/*
 * Edits a private copy of the anniversary list in a modeless dialog. ShowWith loads the copy, the
 * list view shows one row per entry, and the form below writes each change straight into the
 * selected entry, then refreshes its row and the preview. OK hands the whole copy to the commit
 * callback, while Cancel only hides the dialog. Year, month and day lists depend on one another in
 * that order, so a change refills those after it. selected_ ties row, form and entry together, and
 * filling_ keeps the form's own updates from counting as edits.
 */
#include "dialogs/anniversary_dialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/data_files.h"
#include "app/file_replace.h"
#include "config/anniversary_store.h"
#include "core/calendar_text.h"
#include "core/icalendar.h"
#include "dialogs/dialog_look.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "win/dpi.h"

namespace dialogs {
namespace {

struct Column {
    const wchar_t* title;
    int width;  // dialog units
};
constexpr Column kColumns[] = {{L"名称", 96}, {L"日期", 80}, {L"下次", 74}, {L"还有", 40}};
// Paired by position with core::kNoticeChoices, which supplies the values; the two must keep the
// same order and length.
constexpr const wchar_t* kNoticeNames[] = {L"当天", L"提前1天", L"提前3天", L"提前7天"};
constexpr const wchar_t* kNewName = L"新纪念日";

void Message(HWND owner, const wchar_t* text) { MessageBoxW(owner, text, kProductTitle, MB_OK | MB_ICONINFORMATION); }

core::SolarDate Today() {
    const core::LocalTime now = core::SystemClock().Now();
    return {now.year, now.month, now.day};
}

// The extra place is for the terminating null, which the resize drops again: for "abc" the buffer
// holds 4 and ends at 3.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The value is attached at the index the list reports, so it stays with its text even in a sorting
// list. A negative result means nothing was added.
void AddChoice(HWND list, const std::wstring& text, LPARAM value) {
    const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (at >= 0) SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), value);
}

// Selects the entry whose value is `value`, else the one of the largest
// value below it (the ordinary month for a leap month the year lacks, the
// 29th for a 30th), else the first.
void SelectChoice(HWND list, LPARAM value) {
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    LRESULT best = count > 0 ? 0 : -1;
    LRESULT bestValue = -1;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT v = SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        // Month values are twice the month, plus one for a leap month. Looking for 9 (leap fourth
        // month) in a list without it settles on 8, the ordinary fourth month.
        if (v <= value && v > bestValue) best = i, bestValue = v;
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(best), 0);
}

// The value of the chosen entry, or -1 with nothing chosen; callers must rule that out before
// using it as a month, day or index.
LPARAM ChosenValue(HWND list) {
    const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
    return at < 0 ? -1 : SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
}

std::wstring DaysLeftText(int days) {
    if (days == 0) return L"今天";
    return std::to_wstring(days) + L"天";
}

// The current UTC time in iCalendar's basic form, such as 20260131T080509Z: 16 characters and a
// null, within the 20 reserved.
std::string Stamp() {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    char text[20];
    std::snprintf(text, sizeof text, "%04u%02u%02uT%02u%02u%02uZ", utc.wYear, utc.wMonth, utc.wDay, utc.wHour,
                  utc.wMinute, utc.wSecond);
    return text;
}

// Creates or empties the file and counts as success only if every byte was written, so a short
// write is reported as a failure too.
bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    const win::File file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// A kind's value in its list is its place among the kinds.
LPARAM KindValue(core::AnniversaryKind kind) {
    for (std::size_t i = 0; i < std::size(core::kAnniversaryKinds); ++i)
        if (core::kAnniversaryKinds[i] == kind) return static_cast<LPARAM>(i);
    // A kind outside the table falls back to the first one.
    return 0;
}

}  // namespace

std::wstring ExportedText(std::size_t entries, const std::wstring& path) {
    return L"已导出" + std::to_wstring(entries) + L"项到\n" + path;
}

// Encodes each month as m * 2 and its leap twin as m * 2 + 1, so the twin sorts directly after it.
// For 2020, which has a leap fourth month, the list runs 2, 4, 6, 8, 9, 10 and on to 24. With no
// first year (0), a leap month is offered if any year in the lunar table has it.
std::vector<int> LunarMonthChoices(int firstYear) {
    std::vector<int> choices;
    for (int m = 1; m <= 12; ++m) {
        choices.push_back(m * 2);
        bool leap = false;
        if (firstYear != 0)
            leap = core::LunarLeapMonth(firstYear) == m;
        else
            for (int y = core::kFirstLunarYear; y <= core::kLastLunarYear && !leap; ++y)
                leap = core::LunarLeapMonth(y) == m;
        if (leap) choices.push_back(m * 2 + 1);
    }
    return choices;
}

// The largest day the form may offer for the date's month. With no first year it is the most
// generous answer: February gets 29 because 2000 is a leap year, and a lunar month gets its
// longest length over the whole table. With a first year, only that year counts.
int DayChoices(const core::RecurringDate& date, int firstYear) {
    if (date.kind == core::DateKind::kSolar) return core::GregorianMonthDays(firstYear ? firstYear : 2000, date.month);
    int most = 0;
    for (int y = core::kFirstLunarYear; y <= core::kLastLunarYear; ++y) {
        if (firstYear != 0 && y != firstYear) continue;
        const core::LunarMonthLength l = core::LunarMonthDays(y, date.month);
        // A leap date in a year without that leap month falls in the ordinary one.
        const bool inLeap = date.leap && core::LunarLeapMonth(y) == date.month;
        most = std::max(most, inLeap ? l.leapDays : l.days);
    }
    return most;
}

// The list view class has to be registered before Create, since a dialog template naming an
// unknown class fails to open. The callback is kept for Ok.
bool CAnniversaryDlg::CreateHidden(HWND owner, CommitDays commit) {
    commit_ = std::move(commit);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    return Create(owner, IDD_ANNIVERSARIES) != nullptr;
}

void CAnniversaryDlg::ShowWith(const std::vector<core::Anniversary>& entries) {
    // A dialog already on screen keeps its copy and the user's unsaved edits; `entries` is taken
    // only when it was hidden. That is also how cancelled edits get discarded.
    if (!IsWindowVisible(hwnd())) {
        entries_ = entries;
        FillList();
        Select(entries_.empty() ? -1 : 0);
    }
    Show();
    SetForegroundWindow(hwnd());
}

bool CAnniversaryDlg::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CAnniversaryDlg;
    return ui::Dispatch<Self>(this,
                              {
                                  // FALSE: no focus yet, which would activate the dialog made
                                  // hidden; its first activation gives the first control the focus.
                                  ui::On<&Self::OnInitDialog>(WM_INITDIALOG, ui::Returns(FALSE)),
                                  ui::OnCommand<&Self::OnCommand>(),
                                  ui::On<&Self::OnNotify>(WM_NOTIFY),
                                  ui::OnDc<&Self::PaintBackgroundOn>(WM_ERASEBKGND, ui::Returns(1)),
                                  ui::OnDc<&Self::PaintBackgroundOn>(WM_PRINTCLIENT),
                                  ui::OnDc<&Self::OnCtlColorStatic>(WM_CTLCOLORSTATIC),
                                  ui::OnDc<&Self::OnCtlColorStatic>(WM_CTLCOLORBTN),
                                  ui::On<&Self::OnDpiChanged>(win::kMsgDpiChanged),
                                  ui::On<&Self::OnSettingChange>(WM_SETTINGCHANGE, ui::kThenDefault),
                              },
                              msg, wParam, lParam, result);
}

// Fills everything that stays the same for the dialog's lifetime: columns, notice periods, kinds
// and years. Months and days depend on the entry and are filled by FillMonths and FillDays.
void CAnniversaryDlg::OnInitDialog() {
    dpi_ = TakeOverDpiScaling(hwnd());
    titleBar_.Follow(hwnd());
    CentreInWorkArea(hwnd());
    SetSmallIcon(hwnd(), icon_, dpi_);
    ApplyRegularFont(hwnd(), font_, dpi_);
    const HWND list = Item(IDC_DAY_LIST);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(kColumns[i].title);
        // A provisional width; SizeColumns sets the real one once all the columns exist.
        column.cx = 60;
        ListView_InsertColumn(list, i, &column);
    }
    SizeColumns();
    // Limits what the user types or pastes; text set by the program is not cut by it.
    SendMessageW(Item(IDC_DAY_NAME), EM_LIMITTEXT, core::kMaxAnniversaryName, 0);
    for (std::size_t i = 0; i < std::size(kNoticeNames); ++i)
        AddChoice(Item(IDC_DAY_NOTICE), kNoticeNames[i], core::kNoticeChoices[i]);
    for (const core::AnniversaryKind kind : core::kAnniversaryKinds)
        AddChoice(Item(IDC_DAY_KIND), core::KindName(kind), KindValue(kind));
    // Value 0 stands for no first year, as in the entry itself. The years follow newest first,
    // ending at the first year of the lunar table and never starting beyond its last.
    AddChoice(Item(IDC_DAY_FIRST_YEAR), L"（不计）", 0);
    for (int y = std::min(Today().year, core::kLastLunarYear); y >= core::kFirstLunarYear; --y)
        AddChoice(Item(IDC_DAY_FIRST_YEAR), std::to_wstring(y) + L"年", y);
    EnableForm(false);
}

// The columns in dialog units, so they grow with the font and the DPI.
void CAnniversaryDlg::SizeColumns() {
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        RECT r{0, 0, kColumns[i].width, 1};
        MapDialogRect(hwnd(), &r);
        ListView_SetColumnWidth(Item(IDC_DAY_LIST), i, r.right);
    }
}

// Rows are inserted in the order of entries_, so a row's index is also its entry's index; Select,
// OnNotify and ShowRow depend on that.
void CAnniversaryDlg::FillList() {
    const HWND list = Item(IDC_DAY_LIST);
    ListView_DeleteAllItems(list);
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertItem(list, &item);
        ShowRow(i);
    }
}

// Rewrites all four cells from the entry. With no valid next occurrence, the last two stay blank.
// If today is 30 January and the next date is 2 February, the day numbers differ by 3 and the cell
// reads 3天.
void CAnniversaryDlg::ShowRow(int index) {
    const core::Anniversary& e = entries_[static_cast<std::size_t>(index)];
    const core::SolarDate today = Today();
    const core::Occurrence next = core::NextOccurrence(e, today);
    const std::wstring texts[] = {
        e.name,
        core::RecurringDateText(e.date),
        next.IsValid() ? core::SolarDateText(next.date) : L"",
        next.IsValid() ? DaysLeftText(core::DayNumber(next.date) - core::DayNumber(today)) : L"",
    };
    for (int column = 0; column < static_cast<int>(std::size(texts)); ++column)
        ListView_SetItemText(Item(IDC_DAY_LIST), index, column, const_cast<wchar_t*>(texts[column].c_str()));
}

void CAnniversaryDlg::Select(int index) {
    // Set before the list is touched: ListView_SetItemState sends LVN_ITEMCHANGED at once, and
    // OnNotify ignores a row that already equals selected_. Otherwise the form would be filled
    // twice. An index of -1 leaves no entry and disables the form.
    selected_ = index;
    const HWND list = Item(IDC_DAY_LIST);
    if (index >= 0) {
        ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, index, FALSE);
    }
    FillForm();
}

// The entry being edited, or null without one. The pointer goes into the vector, so it must not be
// kept across Add, Delete or ShowWith, which can move or remove the elements.
core::Anniversary* CAnniversaryDlg::Selected() {
    return selected_ >= 0 && selected_ < static_cast<int>(entries_.size())
               ? &entries_[static_cast<std::size_t>(selected_)]
               : nullptr;
}

// Covers only the controls that need an entry; adding, exporting, OK and Cancel stay as they are
// with an empty list.
void CAnniversaryDlg::EnableForm(bool on) {
    for (const int id : {IDC_DAY_NAME, IDC_DAY_LUNAR, IDC_DAY_SOLAR, IDC_DAY_MONTH, IDC_DAY_DAY, IDC_DAY_FIRST_YEAR,
                         IDC_DAY_KIND, IDC_DAY_NOTICE, IDC_DAY_EDIT, IDC_DAY_DELETE})
        EnableWindow(Item(id), on);
}

// Shows the selected entry, or neutral defaults without one. It is not purely a display step:
// FillMonths and FillDays may correct the entry's month and day to what the lists offer.
void CAnniversaryDlg::FillForm() {
    const core::Anniversary* e = Selected();
    // Setting the name raises EN_CHANGE immediately, which would come back through FormChanged as
    // if the user had typed it.
    filling_ = true;
    EnableForm(e != nullptr);
    SetWindowTextW(Item(IDC_DAY_NAME), e ? e->name.c_str() : L"");
    CheckRadioButton(hwnd(), IDC_DAY_LUNAR, IDC_DAY_SOLAR,
                     !e || e->date.kind == core::DateKind::kLunar ? IDC_DAY_LUNAR : IDC_DAY_SOLAR);
    SelectChoice(Item(IDC_DAY_FIRST_YEAR), e ? e->firstYear : 0);
    SelectChoice(Item(IDC_DAY_NOTICE), e ? e->noticeDays : 0);
    SelectChoice(Item(IDC_DAY_KIND), KindValue(e ? e->kind : core::GuessedKind(kNewName)));
    FillMonths();
    filling_ = false;
    RefreshPreview();
}

// Rebuilds the month list for the entry's calendar and first year, then the day list, whose length
// depends on the month chosen here.
void CAnniversaryDlg::FillMonths() {
    const HWND months = Item(IDC_DAY_MONTH);
    SendMessageW(months, CB_RESETCONTENT, 0, 0);
    core::Anniversary* e = Selected();
    if (!e) {
        SendMessageW(Item(IDC_DAY_DAY), CB_RESETCONTENT, 0, 0);
        return;
    }
    if (e->date.kind == core::DateKind::kLunar) {
        // An odd choice is a leap month: 9 gives the leap prefix and the name of month 4.
        for (const int choice : LunarMonthChoices(e->firstYear))
            AddChoice(months, (choice % 2 ? L"闰" : L"") + core::LunarMonthName(choice / 2), choice);
        // A leap month the chosen year does not have: the ordinary month, as the rule has it.
        SelectChoice(months, e->date.month * 2 + (e->date.leap ? 1 : 0));
        if (const LPARAM chosen = ChosenValue(months); chosen > 0)
            e->date.month = static_cast<int>(chosen / 2), e->date.leap = chosen % 2 == 1;
    } else {
        // Solar months use the same doubled values, always even, so FormChanged decodes both
        // calendars alike. Clearing the leap flag keeps one left over from a lunar date off a
        // solar one.
        for (int m = 1; m <= 12; ++m) AddChoice(months, std::to_wstring(m) + L"月", m * 2);
        e->date.leap = false;
        SelectChoice(months, e->date.month * 2);
    }
    FillDays();
}

void CAnniversaryDlg::FillDays() {
    const HWND days = Item(IDC_DAY_DAY);
    SendMessageW(days, CB_RESETCONTENT, 0, 0);
    core::Anniversary* e = Selected();
    if (!e) return;
    const int most = DayChoices(e->date, e->firstYear);
    for (int d = 1; d <= most; ++d)
        AddChoice(days, e->date.kind == core::DateKind::kLunar ? core::LunarDayName(d) : std::to_wstring(d) + L"日", d);
    // A day past the end of the month is pulled back in the entry itself: the 31st becomes the
    // 30th on moving to April, and stays the 30th on moving back to a longer month.
    e->date.day = std::min(e->date.day, most);
    SelectChoice(days, e->date.day);
}

// Takes one control's new value into the selected entry, refills the lists that depend on it, then
// redraws the row and the preview. Changes raised while filling_ is set are ignored.
void CAnniversaryDlg::FormChanged(UINT id) {
    core::Anniversary* e = Selected();
    if (filling_ || !e) return;
    filling_ = true;
    switch (id) {
        case IDC_DAY_NAME: e->name = WindowText(Item(IDC_DAY_NAME)); break;
        case IDC_DAY_LUNAR:
        case IDC_DAY_SOLAR:
            e->date.kind = IsDlgButtonChecked(hwnd(), IDC_DAY_SOLAR) == BST_CHECKED ? core::DateKind::kSolar
                                                                                    : core::DateKind::kLunar;
            FillMonths();
            break;
        case IDC_DAY_MONTH: {
            const LPARAM v = ChosenValue(Item(IDC_DAY_MONTH));
            // Undoes the month encoding: 9 gives month 4 with the leap flag, 8 the ordinary month
            // 4.
            if (v > 0) e->date.month = static_cast<int>(v / 2), e->date.leap = v % 2 == 1;
            FillDays();
            break;
        }
        case IDC_DAY_DAY:
            if (const LPARAM v = ChosenValue(Item(IDC_DAY_DAY)); v > 0) e->date.day = static_cast<int>(v);
            break;
        case IDC_DAY_FIRST_YEAR:
            // No selection gives -1, which is raised to 0 and so means no first year. A different
            // year can add or remove a leap month, hence the refill from the months down.
            e->firstYear = static_cast<int>(std::max<LPARAM>(0, ChosenValue(Item(IDC_DAY_FIRST_YEAR))));
            FillMonths();
            break;
        case IDC_DAY_NOTICE:
            e->noticeDays = static_cast<int>(std::max<LPARAM>(0, ChosenValue(Item(IDC_DAY_NOTICE))));
            break;
        case IDC_DAY_KIND:
            if (const LPARAM v = ChosenValue(Item(IDC_DAY_KIND));
                v >= 0 && static_cast<std::size_t>(v) < std::size(core::kAnniversaryKinds))
                e->kind = core::kAnniversaryKinds[v];
            break;
        default: break;
    }
    filling_ = false;
    // selected_ is a valid row here, because Selected() returned an entry at the top.
    ShowRow(selected_);
    RefreshPreview();
}

void CAnniversaryDlg::RefreshPreview() {
    const core::Anniversary* e = Selected();
    std::wstring text;
    if (!e)
        text = entries_.empty() ? L"点“添加”记下生日、纪念日或忌日，按农历或公历每年提醒。" : L"";
    else if (core::CleanAnniversaryName(e->name).empty())
        text = L"请填写名称。";
    else
        text = core::PreviewText(*e, Today());
    SetWindowTextW(Item(IDC_DAY_PREVIEW), text.c_str());
}

// Sorts notifications by control and takes only the one that means a user action; the other codes
// of these controls count as handled and do nothing. Enter and Esc pass the click test too, since
// the dialog manager sends their command with a code of 0, the value of BN_CLICKED.
bool CAnniversaryDlg::OnCommand(UINT id, UINT code, HWND) {
    const bool clicked = code == BN_CLICKED;
    switch (id) {
        case IDOK:
            if (clicked) Ok();
            return true;
        case IDCANCEL:
            if (clicked) ShowWindow(hwnd(), SW_HIDE);  // the copy goes with the next showing
            return true;
        case IDC_DAY_ADD:
            if (clicked) Add();
            return true;
        case IDC_DAY_EDIT:
            if (clicked && Selected()) {
                SetFocus(Item(IDC_DAY_NAME));
                // 0 to -1 selects the whole name, so typing replaces it.
                Edit_SetSel(Item(IDC_DAY_NAME), 0, -1);
            }
            return true;
        case IDC_DAY_DELETE:
            if (clicked) Delete();
            return true;
        case IDC_DAY_EXPORT:
            if (clicked) Export();
            return true;
        case IDC_DAY_NAME:
            if (code == EN_CHANGE) FormChanged(id);
            return true;
        case IDC_DAY_LUNAR:
        case IDC_DAY_SOLAR:
            if (clicked) FormChanged(id);
            return true;
        case IDC_DAY_MONTH:
        case IDC_DAY_DAY:
        case IDC_DAY_FIRST_YEAR:
        case IDC_DAY_KIND:
        case IDC_DAY_NOTICE:
            if (code == CBN_SELCHANGE) FormChanged(id);
            return true;
        default: return false;
    }
}

LRESULT CAnniversaryDlg::OnNotify(LPARAM header) {
    const auto* h = reinterpret_cast<const NMHDR*>(header);
    if (!h || h->idFrom != IDC_DAY_LIST || h->code != LVN_ITEMCHANGED) return 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Moving the selection reports the row that loses it as well as the one that gains it; only
    // the gain counts. Clicking on empty space therefore deselects the row but leaves the form on
    // its last entry.
    if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && change->iItem != selected_) {
        selected_ = change->iItem;
        FillForm();
    }
    return 0;
}

// Commits all or nothing: the first entry whose cleaned name is empty is selected for correction,
// and the dialog stays open with nothing handed over.
void CAnniversaryDlg::Ok() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (core::CleanAnniversaryName(entries_[i].name).empty()) {
            Select(static_cast<int>(i));
            Message(hwnd(), L"请填写纪念日的名称！");
            SetFocus(Item(IDC_DAY_NAME));
            return;
        }
    if (commit_) commit_(entries_);
    ShowWindow(hwnd(), SW_HIDE);
}

void CAnniversaryDlg::Add() {
    if (entries_.size() >= core::kMaxAnniversaries) {
        Message(hwnd(), L"最多可以记500个纪念日。");
        return;
    }
    const core::SolarDate today = Today();
    const core::LunarDay lunar = core::SolarToLunarDay(today.year, today.month, today.day);
    // The new entry starts on today's lunar date, repeats without a first year and has 0 days'
    // notice. The first day of the first month stands in when today cannot be converted.
    core::Anniversary entry{kNewName, {core::DateKind::kLunar, 1, 1, false}, 0, 0, core::GuessedKind(kNewName)};
    if (lunar.date.IsValid()) entry.date = {core::DateKind::kLunar, lunar.date.month, lunar.date.day, lunar.leap};
    entries_.push_back(entry);
    FillList();
    Select(static_cast<int>(entries_.size()) - 1);
    SetFocus(Item(IDC_DAY_NAME));
    Edit_SetSel(Item(IDC_DAY_NAME), 0, -1);
}

void CAnniversaryDlg::Delete() {
    if (!Selected()) return;
    entries_.erase(entries_.begin() + selected_);
    FillList();
    // After the erase the same index names the following entry. Deleting index 2 of 3 leaves 2
    // entries, so the selection moves to index 1; an emptied list gives -1.
    Select(entries_.empty() ? -1 : std::min(selected_, static_cast<int>(entries_.size()) - 1));
}

// The next twenty years of every entry, as the list stands in the dialog,
// into the user's documents unless the user chooses another folder.
void CAnniversaryDlg::Export() {
    // Holds the suggested name going in and the full chosen path coming out.
    wchar_t path[MAX_PATH] = L"纪念日.ics";
    const std::wstring documents = app::DocumentsFolder();
    OPENFILENAMEW choice{};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = hwnd();
    choice.lpstrFilter = L"iCalendar 日历文件 (*.ics)\0*.ics\0";
    choice.lpstrFile = path;
    choice.nMaxFile = MAX_PATH;
    // Points into `documents`, which has to live until the file dialog returns. Null leaves the
    // starting folder to Windows.
    choice.lpstrInitialDir = documents.empty() ? nullptr : documents.c_str();
    choice.lpstrTitle = kExportTitle;
    choice.lpstrDefExt = L"ics";
    choice.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    // Cancelling ends the export without a message.
    if (!GetSaveFileNameW(&choice)) return;
    std::size_t written = 0;
    const std::string file = core::CalendarFile(entries_, Today(), core::kCalendarExportYears, Stamp(), &written);
    // The calendar is built completely in memory first; the callback then writes it to whichever
    // path ReplaceFileContent passes in. The message reports the count CalendarFile stored in
    // `written`.
    if (!app::ReplaceFileContent(path, [&file](const std::wstring& copy) { return WriteBytes(copy, file); }))
        Message(hwnd(), (std::wstring(L"无法写入 ") + path).c_str());
    else
        Message(hwnd(), ExportedText(written, path).c_str());
}

// Serves WM_PRINTCLIENT as well as erasing, because themed child controls ask the parent to draw
// the background behind them that way.
void CAnniversaryDlg::PaintBackgroundOn(HDC dc) {
    RECT client{};
    GetClientRect(hwnd(), &client);
    PaintBackground(hwnd(), dc, client);
}

LRESULT CAnniversaryDlg::OnCtlColorStatic(HDC dc) { return TransparentStatic(dc); }

void CAnniversaryDlg::OnSettingChange() { titleBar_.Follow(hwnd()); }

void CAnniversaryDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    FollowDpiChange(hwnd(), font_, dpi_, wParam, lParam);
    SetSmallIcon(hwnd(), icon_, dpi_);
    // Column widths are plain pixels that the list view does not rescale, so they are worked out
    // again after the dialog has taken on the new DPI.
    SizeColumns();
}

}  // namespace dialogs
