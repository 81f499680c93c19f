// The user's days in the real Ravlo.exe: an entry due today and one on its
// notice day show in the panel and in a reminder beside the clock that
// takes no focus, once a day, also across a restart.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/anniversary.h"
#include "core/calendar_text.h"
#include "core/local_time.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "support/bmp.h"
#include "support/dialog_controls.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/test_files.h"
#include "support/tray_program.h"
#include "support/xml_dump.h"
#include "tests/core/calendar_reader.h"
#include "tools/clocktext/utf8.h"

namespace {

using namespace testing_win;

// Turns wide text into UTF-8 for the failure messages below, which gtest prints as bytes.
std::string Utf8(const std::wstring& text) { return clocktext::ToUtf8(text); }

// For a window of another process GetWindowTextW gives only the caption the system holds and asks
// the window nothing; text typed into a foreign edit box needs WM_GETTEXT instead. Text past 511
// characters is cut, and a failed call leaves the empty string.
std::wstring TextOf(HWND window) {
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

// Each call reads the clock again, so a caller that needs one date for several values keeps the
// result, as WriteDays does.
core::SolarDate Today() {
    const core::LocalTime now = core::SystemClock().Now();
    return {now.year, now.month, now.day};
}

// Goes through the day number, so month and year ends carry over: three days from 30 December is 2
// January.
core::SolarDate DaysFrom(const core::SolarDate& day, int n) { return core::DateOfDayNumber(core::DayNumber(day) + n); }

// A window of the test's own with the focus in its edit box, in front.
class FocusedWindow {
public:
    // The outer window comes first because the edit box is its child. Both belong to the thread
    // that runs the test, which GetFocus and DestroyWindow depend on.
    FocusedWindow() {
        window_ = CreateWindowExW(0, L"STATIC", L"focus holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 120,
                                  nullptr, nullptr, nullptr, nullptr);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, window_, nullptr,
                                nullptr, nullptr);
        Hold();
    }
    // Acts only on what has moved, so calling it over and over is harmless. GetFocus sees the
    // calling thread's focus alone, so this must run on the thread that made the windows.
    void Hold() const {
        if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
        if (GetFocus() != edit_) SetFocus(edit_);
    }
    // Destroying the outer window takes its child, the edit box, with it.
    ~FocusedWindow() { DestroyWindow(window_); }
    HWND window() const { return window_; }
    HWND edit() const { return edit_; }

private:
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
};

class DaysInTheProgram : public TrayProgram {
protected:
    // Today's lunar date as 妈妈生日, an anniversary three days on with a
    // notice of three days, and a day a month away.
    void WriteDays() {
        // One reading of the clock serves all three entries, so their distances from each other
        // and from today are exact.
        const core::SolarDate today = Today();
        const core::LunarDay lunar = core::SolarToLunarDay(today.year, today.month, today.day);
        // Three days on with a notice of three is the first day that entry may show; thirty days
        // on with a notice of seven is well outside, so it must stay out of the reminder.
        const core::SolarDate inThree = DaysFrom(today, 3), inThirty = DaysFrom(today, 30);
        // The lunar date in the core's own words, so the expected texts follow whatever day the
        // test runs on.
        motherSpec_ = core::RecurringDateText({core::DateKind::kLunar, lunar.date.month, lunar.date.day, lunar.leap});
        // No entry has a Kind, as in a list from before kinds; the name 妈妈生日 makes the first a
        // birthday. The second one's FirstYear is ten years before its next date, which gives the
        // 10周年 the reminder must show: 2016 for a day in 2026.
        const std::string xml =
            "<?xml version='1.0' encoding='utf-8'?><Anniversaries>"
            "<Day Name='妈妈生日' Calendar='lunar' Month='" +
            std::to_string(lunar.date.month) + "' Day='" + std::to_string(lunar.date.day) + "' Leap='" +
            (lunar.leap ? "true" : "false") +
            "' Notice='0'/>"
            "<Day Name='结婚纪念日' Calendar='solar' Month='" +
            std::to_string(inThree.month) + "' Day='" + std::to_string(inThree.day) + "' FirstYear='" +
            std::to_string(inThree.year - 10) +
            "' Notice='3'/>"
            "<Day Name='远的' Calendar='solar' Month='" +
            std::to_string(inThirty.month) + "' Day='" + std::to_string(inThirty.day) +
            "' Notice='7'/>"
            "</Anniversaries>";
        // CreateDirectoryW makes a single level, so the outer folder goes first. Its result is not
        // needed: a folder that exists is fine, and a missing one makes the write below fail.
        CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
        CreateDirectoryW(configFolder_.c_str(), nullptr);
        ASSERT_TRUE(WriteTextFile(configFolder_ + L"\\" + kAnniversariesFile, xml));
    }

    // Empty until WriteDays has run.
    std::wstring motherSpec_;
};

TEST_F(DaysInTheProgram, AnEntryDueTodayShowsInThePanelAndOnceInAReminderThatTakesNoFocus) {
    WriteDays();
    StartTaskbar();
    FocusedWindow focus;
    RavloProcess& ravlo = StartProgram();
    // The focus held in the test's window until the reminder comes: whatever
    // the program's start does first, the reminder itself must not move it.
    HWND reminder = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            // The visible reminder is tested for before the focus is taken back. Once it is there
            // nothing here restores the focus, so a reminder that stole it would still have it at
            // the checks below.
            reminder = FindWindowOf(ravlo.pid(), kReminderClass);
            if (reminder && IsWindowVisible(reminder)) return true;
            focus.Hold();
            return false;
        },
        kWait))
        << "a reminder at start";
    // Today's entry stands before the one three days off. The first has no FirstYear, so its
    // brackets hold the lunar date instead of a count; the third entry is absent.
    const std::wstring expected = L"今天：妈妈生日（" + motherSpec_ + L"）\n3天后：结婚纪念日（10周年）";
    EXPECT_EQ(TextOf(reminder), expected) << Utf8(TextOf(reminder));
    // The style is what keeps a click on the window from activating it; the two focus checks after
    // the pause test the effect itself.
    EXPECT_TRUE(GetWindowLongPtrW(reminder, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    // Time for a late activation to arrive before the focus is looked at.
    PumpFor(300);
    EXPECT_EQ(GetForegroundWindow(), focus.window()) << "the focus stays where it was";
    EXPECT_EQ(GetFocus(), focus.edit());

    // Beside the clock, on its monitor, inside the work area.
    RECT r{}, clock{}, work{};
    GetWindowRect(reminder, &r);
    GetWindowRect(standin_->clock(), &clock);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The lower of the two limits is the one that counts, whichever of work area and clock starts
    // higher up. With a work area ending at 1040 and a clock top of 1045, the reminder's bottom
    // must lie from 1020 to 1040.
    EXPECT_LE(r.bottom, std::min(work.bottom, clock.top)) << "above the taskbar, never over the clock";
    EXPECT_GE(r.bottom, std::min(work.bottom, clock.top) - 20) << "just above the taskbar";
    EXPECT_GE(r.right, clock.left) << "over the clock's end of the taskbar";
    const Image shot = CaptureScreen(r, OutputPath(L"day-reminder.bmp"));
    SavePng(shot, L"day-reminder.png");
    // Strong blue with hardly any red picks out the button's fill; white text and background have
    // too much red. The extent found here also gives the point to click further down.
    auto isButton = [](std::uint32_t p) { return Blue(p) > 200 && Red(p) < 60; };
    const Extent button = Find(shot, isButton, shot.width / 2, shot.height / 2);
    ASSERT_TRUE(button.found()) << "知道了";

    // The panel's line, red on the left; the holiday count grey on the right.
    ASSERT_TRUE(WaitForTakeover());
    const HWND panel = FindWindowOf(ravlo.pid(), kPanelClass);
    // The real cursor is moved onto the middle of the clock, since hovering is what brings up the
    // panel.
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 3000)) << "hover";
    PumpFor(1200);
    RECT p{};
    GetWindowRect(panel, &p);
    const Image shown = CaptureScreen(p, OutputPath(L"day-panel.bmp"));
    SavePng(shown, L"day-panel.png");
    // The cursor leaves only after the picture is taken, because the panel is shown for the hover.
    SetCursorPos(10, 10);
    // A grey has its three parts equal, so it cannot pass both the lower limit for red and the
    // upper ones for green and blue; the grey holiday count is thus never taken for the day's
    // line.
    auto isDayRed = [](std::uint32_t c) { return Red(c) > 150 && Green(c) < 120 && Blue(c) < 120; };
    const Extent line = Find(shown, isDayRed, 8, 130, 250, shown.height);
    ASSERT_TRUE(line.found()) << "今天：妈妈生日…";
    // Wide enough to be a line of text and not a few stray red pixels.
    EXPECT_GT(line.right - line.left, 120);
    wchar_t lines[1024] = L"";
    GetWindowTextW(panel, lines, 1024);
    EXPECT_NE(std::wstring(lines).find(L"今天：妈妈生日（" + motherSpec_ + L"） 等2项"), std::wstring::npos)
        << Utf8(lines) << ": the nearest day and how many more";

    // "知道了" closes it, a click that still takes no focus.
    focus.Hold();
    // The extent is relative to the picture, whose corner is the reminder's corner, so adding r
    // gives screen coordinates. With r.left 1500 and a button from 200 to 260, press.x is 1730.
    const POINT press{r.left + (button.left + button.right) / 2, r.top + (button.top + button.bottom) / 2};
    // The message wants client coordinates; taking the window's corner off again (1730 to 230)
    // gives them as long as the window has no frame. Only the release is posted, so the real
    // cursor plays no part.
    PostMessageW(reminder, WM_LBUTTONUP, 0, MAKELPARAM(press.x - r.left, press.y - r.top));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(reminder); }, 3000));
    EXPECT_EQ(GetForegroundWindow(), focus.window());

    // Shown today, in the file: a restart the same day shows no reminder.
    const std::wstring stored = DumpXmlFile(configFolder_ + L"\\" + kAnniversariesFile);
    wchar_t day[16];
    const core::SolarDate today = Today();
    // The month and day are padded with zeros, the form in which the file holds the date.
    swprintf(day, 16, L"%04d-%02d-%02d", today.year, today.month, today.day);
    EXPECT_NE(stored.find(std::wstring(L"Shown=") + day), std::wstring::npos) << Utf8(stored);
    // The first program is gone before the second starts, so the second can know of the reminder
    // only from the file.
    PostMessageW(ravlo.WaitForMainWindow(kWait), WM_CLOSE, 0, 0);
    ASSERT_TRUE(ravlo.WaitForExit(kWait));
    RavloProcess& again = StartProgram();
    ASSERT_NE(again.WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(WaitForTakeover());
    PumpFor(5000);  // the first round comes two seconds after the start
    const HWND second = FindWindowOf(again.pid(), kReminderClass);
    // Either no reminder window at all or a hidden one will do.
    EXPECT_TRUE(!second || !IsWindowVisible(second)) << "once a day";
}

}  // namespace

// --- the dialog ------------------------------------------------------------------

// The dialog's top-level window of `pid` with the caption `title`, or null.
HWND DialogOf(DWORD pid, const wchar_t* title) {
    // The callback is a plain function pointer, so its lambda can capture nothing; the two
    // conditions go in and the result comes out through this struct.
    struct Search {
        DWORD pid;
        const wchar_t* title;
        HWND found;
    } search{pid, title, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            wchar_t cls[64] = L"";
            GetClassNameW(w, cls, 64);
            // #32770 is the system's class for dialogs. Process, class and caption must all agree;
            // visibility is not asked for, so callers that need it test it themselves.
            if (owner != s.pid || std::wstring(cls) != L"#32770" || TextOf(w) != s.title) return TRUE;
            s.found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first edit box among the descendants of `parent`.
HWND EditInside(HWND parent) {
    HWND found = nullptr;
    // Without this, EnumChildWindows given null would walk the top-level windows of the whole
    // desktop.
    if (!parent) return nullptr;
    // The walk goes down through all levels, which the save box needs: its edit box sits inside a
    // combo box. The comparison ignores case because the class is registered as "Edit" and often
    // written "EDIT".
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM p) -> BOOL {
            wchar_t cls[16] = L"";
            GetClassNameW(w, cls, 16);
            if (lstrcmpiW(cls, L"Edit") != 0) return TRUE;
            *reinterpret_cast<HWND*>(p) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// This message carries no pointer, so it works on a list in another process.
int ListCount(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageW(dialog, IDC_DAY_LIST, LVM_GETITEMCOUNT, 0, 0));
}

// rfind from position 0 asks whether the entry begins with 闰: 闰四月 counts, 四月 does not.
int LeapChoices(HWND dialog) {
    int leap = 0;
    for (int i = 0; i < Count(dialog, IDC_DAY_MONTH); ++i)
        if (Entry(dialog, IDC_DAY_MONTH, i).rfind(L"闰", 0) == 0) ++leap;
    return leap;
}

// The date form of iCalendar, eight digits without separators: 1 June 2020 is 20200601.
std::string DateValue(const core::SolarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

// One dialog is opened three times: edited and cancelled, edited again and stored with OK, then
// used for the export. The counts build on each other: three entries, three again after Cancel,
// four after OK, and those four are what is exported.
TEST_F(DaysInTheProgram, TheDialogFromTheMenuEditsACopyAndExportsTheCalendar) {
    WriteDays();
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    const HWND main = main_;

    // The menu's item opens it.
    RECT clock{};
    GetWindowRect(standin_->clock(), &clock);
    SetCursorPos(clock.left + 10, clock.top + 5);
    // Posted, not sent: a menu runs its own loop until it is closed, and a sent message could keep
    // the test waiting for that long.
    PostMessageW(standin_->clock(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(standin_->clock()),
                 MAKELPARAM(clock.left + 10, clock.top + 5));
    HWND menu = nullptr;
    // #32768 is the system's class for menus. Each try looks the window up again, since it does
    // not exist until the program has handled the message.
    ASSERT_TRUE(
        PumpUntil([&] { return (menu = FindWindowOf(ravlo.pid(), L"#32768")) && IsWindowVisible(menu); }, kWait));
    // The virtual key and then its character go straight to the menu window, which picks the item
    // by its letter; no keyboard focus is needed.
    PostMessageW(menu, WM_KEYDOWN, 'R', 0);
    PostMessageW(menu, WM_CHAR, L'r', 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (dialog = DialogOf(ravlo.pid(), L"纪念日")) && IsWindowVisible(dialog); }, kWait));
    SetCursorPos(10, 10);
    EXPECT_EQ(ListCount(dialog), 3);
    EXPECT_EQ(Text(dialog, IDC_DAY_NAME), L"妈妈生日") << "the first entry in the form";
    EXPECT_EQ(Entry(dialog, IDC_DAY_KIND, Selection(dialog, IDC_DAY_KIND)), L"生日") << "as the older list counted it";
    EXPECT_EQ(Count(dialog, IDC_DAY_KIND), 3);

    // A memorial day on 闰四月初十 of 2020: the leap months the year has, the days its month has.
    Click(dialog, IDC_DAY_ADD);
    EXPECT_EQ(ListCount(dialog), 4);
    EXPECT_EQ(Text(dialog, IDC_DAY_NAME), L"新纪念日");
    EXPECT_EQ(Entry(dialog, IDC_DAY_KIND, Selection(dialog, IDC_DAY_KIND)), L"纪念日");
    SetDlgItemTextW(dialog, IDC_DAY_NAME, L"外婆忌日");
    EXPECT_GT(LeapChoices(dialog), 1) << "without a first year: every leap month of the tables";
    Choose(dialog, IDC_DAY_FIRST_YEAR, FindEntry(dialog, IDC_DAY_FIRST_YEAR, L"2020年"));
    EXPECT_EQ(LeapChoices(dialog), 1);
    Choose(dialog, IDC_DAY_MONTH, FindEntry(dialog, IDC_DAY_MONTH, L"闰四月"));
    EXPECT_EQ(Count(dialog, IDC_DAY_DAY), 29) << "2020's 闰四月 has 29 days";
    Choose(dialog, IDC_DAY_DAY, FindEntry(dialog, IDC_DAY_DAY, L"初十"));
    // 2021 has no 闰四月: the ordinary month, as the rule has it.
    Choose(dialog, IDC_DAY_FIRST_YEAR, FindEntry(dialog, IDC_DAY_FIRST_YEAR, L"2021年"));
    EXPECT_EQ(Entry(dialog, IDC_DAY_MONTH, Selection(dialog, IDC_DAY_MONTH)), L"四月");
    // Going back to 2020 leaves the ordinary month selected, so the leap month is chosen again by
    // hand; the day, set before both changes, is not.
    Choose(dialog, IDC_DAY_FIRST_YEAR, FindEntry(dialog, IDC_DAY_FIRST_YEAR, L"2020年"));
    Choose(dialog, IDC_DAY_MONTH, FindEntry(dialog, IDC_DAY_MONTH, L"闰四月"));
    EXPECT_EQ(Entry(dialog, IDC_DAY_DAY, Selection(dialog, IDC_DAY_DAY)), L"初十") << "the day kept";
    // The same values as the form now holds. The core works out the expected text from them, since
    // the next date depends on the day the test runs.
    const core::Anniversary memorial{L"外婆忌日", {core::DateKind::kLunar, 4, 10, true}, 2020, 0};
    EXPECT_EQ(Text(dialog, IDC_DAY_PREVIEW), core::PreviewText(memorial, Today()));
    EXPECT_EQ(Text(dialog, IDC_DAY_PREVIEW).rfind(L"下次：", 0), 0u) << Utf8(Text(dialog, IDC_DAY_PREVIEW));
    // 公历 2月: 29 days, for the years that have them.
    Click(dialog, IDC_DAY_SOLAR);
    EXPECT_EQ(Count(dialog, IDC_DAY_MONTH), 12);
    // The index counts from 0, so 1 is February.
    Choose(dialog, IDC_DAY_MONTH, 1);
    EXPECT_EQ(Count(dialog, IDC_DAY_DAY), 29) << "2020 is a leap year";
    Click(dialog, IDC_DAY_LUNAR);
    // The solar calendar had replaced both lists, so the lunar month and day are chosen anew, the
    // month first because it decides which days there are.
    Choose(dialog, IDC_DAY_MONTH, FindEntry(dialog, IDC_DAY_MONTH, L"闰四月"));
    Choose(dialog, IDC_DAY_DAY, FindEntry(dialog, IDC_DAY_DAY, L"初十"));
    const Image shot = CaptureClient(dialog, OutputPath(L"days-dialog.bmp"));
    SavePng(shot, L"days-dialog.png");

    // Cancel forgets the copy; OK stores it.
    Click(dialog, IDCANCEL);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, kWait));
    EXPECT_EQ(DumpXmlFile(configFolder_ + L"\\" + kAnniversariesFile).find(L"外婆忌日"), std::wstring::npos);
    PostMessageW(main, WM_COMMAND, ID_ANNIVERSARIES, 0);
    // The handle from the first opening is used again: the test counts on the program hiding the
    // dialog and not destroying it.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dialog) != FALSE; }, kWait));
    EXPECT_EQ(ListCount(dialog), 3) << "a fresh copy";
    Click(dialog, IDC_DAY_ADD);
    SetDlgItemTextW(dialog, IDC_DAY_NAME, L"外婆忌日");
    Choose(dialog, IDC_DAY_FIRST_YEAR, FindEntry(dialog, IDC_DAY_FIRST_YEAR, L"2020年"));
    Choose(dialog, IDC_DAY_MONTH, FindEntry(dialog, IDC_DAY_MONTH, L"闰四月"));
    Choose(dialog, IDC_DAY_DAY, FindEntry(dialog, IDC_DAY_DAY, L"初十"));
    Choose(dialog, IDC_DAY_KIND, FindEntry(dialog, IDC_DAY_KIND, L"其他"));
    Click(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, kWait));
    const std::wstring stored = DumpXmlFile(configFolder_ + L"\\" + kAnniversariesFile);
    // Kind=other shows that the choice made in the form was stored, not the 纪念日 a new entry starts
    // with.
    EXPECT_NE(stored.find(L"Name=外婆忌日 Calendar=lunar Month=4 Day=10 Leap=true FirstYear=2020 Notice=0 Kind=other"),
              std::wstring::npos)
        << Utf8(stored);
    EXPECT_NE(stored.find(L"Name=妈妈生日 Calendar=lunar"), std::wstring::npos);
    EXPECT_NE(stored.find(L"Kind=birthday"), std::wstring::npos) << "the guessed kind kept";

    // The export: the system's save box, in the user's documents (moved to a
    // folder of the test's own) unless told otherwise, a file that calendars
    // read, and a box that says what was written where.
    PostMessageW(main, WM_COMMAND, ID_ANNIVERSARIES, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dialog) != FALSE; }, kWait));
    EXPECT_EQ(ListCount(dialog), 4);
    // Posted because the save box is modal: a sent click would not return until the box is closed,
    // and the test has to close it itself.
    PostMessageW(GetDlgItem(dialog, IDC_DAY_EXPORT), BM_CLICK, 0, 0);
    HWND save = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (save = DialogOf(ravlo.pid(), L"导出到日历")) && IsWindowVisible(save); }, kWait));
    const std::wstring path = documents_ + L"\\纪念日.ics";
    const HWND name = EditInside(GetDlgItem(save, 0x47c));  // cmb13, the file name box
    ASSERT_NE(name, nullptr);
    wchar_t offered[MAX_PATH] = L"";
    // The edit box belongs to another process, so its text is asked for by message; GetWindowTextW
    // would not read it.
    SendMessageW(name, WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(offered));
    EXPECT_STREQ(offered, L"纪念日.ics") << "the name it offers";
    PostMessageW(GetDlgItem(save, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(save) || !IsWindowVisible(save); }, kWait));
    HWND said = nullptr;
    // A message box: the caption the about dialog has too, and a text (0xFFFF).
    ASSERT_TRUE(PumpUntil([&] { return (said = VisibleDialogWith(ravlo.pid(), 0xFFFF)) != nullptr; }, kWait))
        << "no box after the export";
    EXPECT_EQ(TextOf(said), kProductTitle);
    EXPECT_EQ(Text(said, 0xFFFF), L"已导出4项到\n" + path);
    PostMessageW(said, WM_COMMAND, IDOK, 0);
    std::string file;
    // The last bytes read stay in `file` and are parsed below.
    ASSERT_TRUE(PumpUntil([&] { return !(file = ReadBytes(path)).empty(); }, kWait)) << "no file in the documents";
    const auto events = test::ReadCalendarEvents(file);
    const core::SolarDate today = Today();
    // The day is capped at 28, which every month has, so the end is a real date: from 2026-03-31
    // it is 2046-03-28.
    const core::SolarDate end{today.year + 20, today.month, std::min(today.day, 28)};
    std::size_t expected = 0;
    for (const auto& [spec, first] : std::vector<std::pair<const char*, int>>{{"lunar:L04-10", 2020}}) {
        core::RecurringDate date;
        ASSERT_TRUE(core::ParseRecurringSpec(spec, date));
        std::vector<std::string> days;
        // The core's own occurrences are the expected dates; those before the first year are
        // dropped, as the entry did not exist then.
        for (const core::Occurrence& o : core::OccurrencesBetween(date, today, end))
            if (o.year >= first) days.push_back(DateValue(o.date));
        std::vector<std::string> found;
        // `at` throws on an event without the field, so an incomplete event fails the test instead
        // of being passed over.
        for (const auto& e : events)
            if (e.at("SUMMARY") == "外婆忌日（农历闰四月初十）") found.push_back(e.at("DTSTART;VALUE=DATE"));
        EXPECT_EQ(found, days);
        expected = days.size();
    }
    // A lunar day moves against the solar year, so one of the twenty may fall outside the two
    // ends; nineteen are sure. For four entries that makes at least 76 events.
    EXPECT_GE(expected, 19u);
    EXPECT_GE(events.size(), 4 * 19u) << "twenty years of every entry";
    Click(dialog, IDCANCEL);
}
