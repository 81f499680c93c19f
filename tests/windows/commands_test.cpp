// The main window's commands and the about dialog, in this process: the
// requests the launchers make, the sibling-product lookup in the real
// registry, the context menu's items, and the about dialog's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/xml_config.h"
#include "core/clock_presets.h"
#include "dialogs/about_dialog.h"
#include "dialogs/settings_dialog.h"
#include "res/resource_ids.h"
#include "shell/commands.h"
#include "shell/context_menu.h"
#include "support/bmp.h"
#include "support/pump.h"
#include "support/test_files.h"
#include "ui/tooltip.h"
#include "win/gdiplus_handles.h"
#include "win/handles.h"

namespace {

using namespace shell;
using testing_win::PumpFor;

// Builds the prefix that every launcher path must carry. GetSystemDirectoryW leaves out the
// trailing backslash unless the folder is a drive's root, so one is added only where it is
// missing, and callers can append a file name directly.
std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    std::wstring f = folder;
    if (f.back() != L'\\') f.push_back(L'\\');
    return f;
}

// A few rows of the launcher table, and what every launcher shares: a
// program of the system folder by its full path, opened normally.
TEST(Launchers, StartSystemProgramsByTheirFullPath) {
    // One expected request. `program` is the bare file name, which the loop puts behind
    // SystemFolder(); the comparison minds the case of letters, so the names must be spelled as
    // the table spells them.
    struct Row {
        unsigned id;
        const wchar_t* program;
        const wchar_t* parameters;
    };
    const Row rows[] = {
        {ID_DATE_TIME, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL timedate.cpl"},
        {ID_TASK_MANAGER, L"TaskMgr.exe", L""},
        {ID_POWER_OPTIONS, L"Rundll32.exe", L"Shell32.dll,Control_RunDLL powercfg.cpl"},
    };
    for (const Row& row : rows) {
        ShellRequest r;
        ASSERT_TRUE(LauncherRequest(row.id, r)) << row.id;
        EXPECT_EQ(r.file, SystemFolder() + row.program) << row.id;
        EXPECT_EQ(r.parameters, row.parameters) << row.id;
    }
    int launchers = 0;
    // Walks the id range and skips whatever LauncherRequest refuses. This relies on ID_EXIT being
    // numbered below ID_WEBSITE; a launcher numbered outside the two is not seen here.
    for (unsigned id = ID_EXIT; id <= ID_WEBSITE; ++id) {
        ShellRequest r;
        if (!LauncherRequest(id, r)) continue;
        ++launchers;
        EXPECT_EQ(r.verb, L"open") << id;
        // rfind with position 0 can only match at the very start, so 0 means "begins with the
        // system folder" and anything else is npos.
        EXPECT_EQ(r.file.rfind(SystemFolder(), 0), 0u) << id;
        EXPECT_EQ(r.file.find(L'\\', SystemFolder().size()), std::wstring::npos) << id << ": in the folder itself";
        EXPECT_EQ(r.show, SW_SHOWNORMAL) << id;
    }
    // Keeps the loop from passing because it checked nothing: the three rows alone are not enough,
    // a fourth launcher must have turned up.
    EXPECT_GT(launchers, 3) << "more launchers than the rows above";
    ShellRequest r;
    EXPECT_FALSE(LauncherRequest(ID_EXIT, r));
    EXPECT_FALSE(LauncherRequest(ID_WEBSITE, r));
    EXPECT_FALSE(LauncherRequest(12345, r));
}

// What Record was given, in the order it ran. It is a global because the runner is a plain
// function with no state of its own; a test that uses it clears it first.
std::vector<ShellRequest> g_ran;
// Stands in for the real start: the request is copied and reported on later, so no browser or
// program opens during the test.
void Record(HWND, const ShellRequest& r) { g_ran.push_back(r); }

// Works on the machine's real registry, so it needs the right to write under HKEY_LOCAL_MACHINE.
// The key is deleted before and after each test, and an entry that was there before the run is not
// put back.
class SiblingProduct : public ::testing::Test {
protected:
    // Names the 32-bit view outright: on 64-bit Windows, Wow6432Node is where the Software keys of
    // 32-bit programs are kept.
    static constexpr const wchar_t* kKey = L"Software\\Wow6432Node\\corvale\\Vexmo3";
    void SetUp() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey); }
    // The ASSERT inside ends only this helper, not the test that called it; a key that could not
    // be made then shows up as a wrong path in the caller's checks.
    void SetInstallDir(const std::wstring& dir) {
        win::Key key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        // The size is in bytes and counts the terminating null, which REG_SZ data must bring
        // along: a folder of 4 characters gives (4 + 1) * 2 = 10.
        RegSetValueExW(key.get(), L"Install_Dir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()),
                       static_cast<DWORD>((dir.size() + 1) * sizeof(wchar_t)));
    }
};

TEST_F(SiblingProduct, StartsTheInstalledProgramOrOpensItsSite) {
    const std::wstring folder = testing_win::FreshFolder(L"sibling");
    // Two bytes will do, since SiblingProductRequest only returns a request and nothing here runs
    // the file.
    ASSERT_TRUE(testing_win::WriteTextFile(folder + L"\\Vexmo3.exe", "MZ"));
    const std::wstring missing = testing_win::FreshFolder(L"sibling-empty");
    struct Case {
        const wchar_t* why;
        std::wstring installDir;  // empty: no key at all
        std::wstring expected;
    };
    const std::wstring site = L"https://www.corvale.com/";
    // Both spellings of the folder must lead to the same path with a single backslash before the
    // program. A folder that is registered but lacks the program counts as not installed.
    const Case cases[] = {
        {L"no key", L"", site},
        {L"without a trailing backslash", folder, folder + L"\\Vexmo3.exe"},
        {L"with a trailing backslash", folder + L"\\", folder + L"\\Vexmo3.exe"},
        {L"installed folder without the program", missing, site},
    };
    for (const Case& c : cases) {
        // Each case starts without the key, so the folder of the case before cannot answer for
        // this one.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        if (!c.installDir.empty()) SetInstallDir(c.installDir);
        const ShellRequest r = SiblingProductRequest();
        EXPECT_EQ(r.file, c.expected) << c.why;
        EXPECT_TRUE(r.verb.empty()) << c.why;
        EXPECT_EQ(r.show, SW_SHOW);
    }
}

TEST(Commands, WebPagesAndLaunchersGoToTheShell) {
    g_ran.clear();
    // From here to the reset below, RunSimpleCommand's requests land in g_ran.
    SetShellRunner(&Record);
    EXPECT_TRUE(RunSimpleCommand(nullptr, ID_FEEDBACK));
    EXPECT_TRUE(RunSimpleCommand(nullptr, ID_WEBSITE));
    EXPECT_TRUE(RunSimpleCommand(nullptr, ID_TASK_MANAGER));
    EXPECT_FALSE(RunSimpleCommand(nullptr, 40000));
    // Taken back before the first ASSERT, so that a failure below cannot leave Record in place for
    // the tests that follow.
    SetShellRunner(nullptr);
    // Three requests from four calls: the unknown id returned false and also ran nothing. It is an
    // ASSERT because the lines below index into the list.
    ASSERT_EQ(g_ran.size(), 3u);
    EXPECT_NE(g_ran[0].file.find(L"/forum-57-1.html"), std::wstring::npos);
    EXPECT_EQ(g_ran[0].file.rfind(L"https://", 0), 0u);
    EXPECT_EQ(g_ran[1].file.rfind(L"https://", 0), 0u);
    EXPECT_EQ(g_ran[1].file.back(), L'/') << "the site's root page";
    for (int i : {0, 1}) {
        EXPECT_TRUE(g_ran[static_cast<std::size_t>(i)].verb.empty());
        EXPECT_EQ(g_ran[static_cast<std::size_t>(i)].show, SW_SHOW);
    }
    EXPECT_EQ(g_ran[2].file, SystemFolder() + L"TaskMgr.exe");
}

// Reads by position because separators and the submenu's item have no id of their own to ask for.
// A separator gives an empty string.
std::wstring ItemText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

TEST(ContextMenu, ItemsAndTheSwitchingMark) {
    for (bool switching : {true, false}) {
        const win::Menu owned = BuildContextMenu(switching);
        const HMENU menu = owned.get();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(GetMenuItemCount(menu), 8);
        // In menu order: 0 is a separator's id, and -1 is what GetMenuItemID returns for an item
        // that opens a submenu, here the help item at position 5.
        const UINT ids[] = {ID_SETTINGS,  ID_ANNIVERSARIES,      0, ID_SWITCH_WEATHER,
                            ID_DATE_TIME, static_cast<UINT>(-1), 0, ID_EXIT};
        const wchar_t* texts[] = {
            L"设置(&S)", L"纪念日(&R)…", L"", L"时间和天气切换显示(&D)", L"调整系统日期/时间(&A)", L"帮助",
            L"",         L"退出(&X)"};
        for (UINT i = 0; i < 8; ++i) {
            EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(i)), ids[i]) << i;
            EXPECT_EQ(ItemText(menu, i), texts[i]) << i;
        }
        const HMENU help = GetSubMenu(menu, 5);
        ASSERT_NE(help, nullptr);
        // Position 2 of the submenu is counted but not examined.
        ASSERT_EQ(GetMenuItemCount(help), 4);
        EXPECT_EQ(GetMenuItemID(help, 0), static_cast<UINT>(ID_WEBSITE));
        EXPECT_EQ(ItemText(help, 0), L"官方网站(&O)");
        EXPECT_EQ(GetMenuItemID(help, 1), static_cast<UINT>(ID_FEEDBACK));
        EXPECT_EQ(ItemText(help, 1), L"提点建议(&S)");
        EXPECT_EQ(GetMenuItemID(help, 3), static_cast<UINT>(ID_ABOUT));
        EXPECT_EQ(ItemText(help, 3), L"关于(&A)");
        // GetMenuState returns -1 for an id the menu lacks, and that has the MF_CHECKED bit set
        // too; the round with `switching` false tells the two apart.
        const bool checked = GetMenuState(menu, ID_SWITCH_WEATHER, MF_BYCOMMAND) & MF_CHECKED;
        EXPECT_EQ(checked, switching);
    }
}

// The settings item's gear is the picture drawn for the DPI: 15, 23 and 30
// pixels for 100, 150 and 200 %, and the smaller for the scales between
// (a menu cuts a larger bitmap to its check-mark size).
TEST(ContextMenu, TheGearIsTheOneDrawnForTheMonitorsDpi) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    // Declared ahead of the loop, so it outlives every bitmap made in it.
    const win::gdip::Session gdiplus(token);
    struct Case {
        UINT dpi;
        LONG size;
    };
    // 120 and 168 DPI are the scales between, 125 and 175 %: they take the 15 and 23 pixel
    // pictures instead of the next larger one.
    for (const Case& c : {Case{96, 15}, Case{120, 15}, Case{144, 23}, Case{168, 23}, Case{192, 30}}) {
        const win::Menu menu = BuildContextMenu(false);
        // A menu item only refers to its bitmap and does not free it, so the returned owner must
        // be kept for as long as the menu is on show.
        const win::Bitmap gear = SetSettingsGear(menu.get(), c.dpi);
        ASSERT_TRUE(gear) << c.dpi;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_CHECKMARKS;
        ASSERT_TRUE(GetMenuItemInfoW(menu.get(), ID_SETTINGS, FALSE, &info));
        // The gear sits in the check-mark column as the picture for the unchecked state.
        EXPECT_EQ(info.hbmpUnchecked, gear.get()) << c.dpi;
        BITMAP bitmap{};
        ASSERT_TRUE(GetObjectW(gear.get(), sizeof(bitmap), &bitmap));
        EXPECT_EQ(bitmap.bmWidth, c.size) << c.dpi;
        EXPECT_EQ(bitmap.bmHeight, c.size) << c.dpi;
    }
}

// From the bar's edge away from the clock, level with the pointer on the
// bar (else with the clock), the clock kept clear.
TEST(ContextMenu, OpensFromTheBarsFarEdgeOnEveryEdge) {
    // The cases are built from the real primary screen, so that bars and clocks touch its edges at
    // any resolution.
    const LONG sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* what;
        RECT bar, clock;
        POINT cursor;
        POINT at;
        UINT flags;
    };
    const RECT bottomClock{sw - 150, sh - 40, sw - 10, sh}, leftClock{0, sh - 60, 62, sh - 12};
    // With a screen 1920 wide, the bottom clock spans 1770 to 1910. A pointer on the bar at 1820
    // puts the menu at 1820; a pointer at (10, 10) is off the bar, so the clock's middle, 1840 (sw
    // - 80), is taken. The other coordinate is the bar's inner edge: sh - 40 at the bottom, 48 at
    // the top, 62 on the left, sw - 62 on the right.
    const Case cases[] = {
        {"bottom",
         {0, sh - 40, sw, sh},
         bottomClock,
         {sw - 100, sh - 20},
         {sw - 100, sh - 40},
         TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_VERTICAL},
        {"bottom, the pointer away (the menu key)",
         {0, sh - 40, sw, sh},
         bottomClock,
         {10, 10},
         {sw - 80, sh - 40},
         TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_VERTICAL},
        {"top",
         {0, 0, sw, 48},
         {sw - 150, 0, sw - 10, 48},
         {sw - 120, 20},
         {sw - 120, 48},
         TPM_TOPALIGN | TPM_VERTICAL},
        {"left", {0, 0, 62, sh}, leftClock, {30, sh - 30}, {62, sh - 30}, TPM_BOTTOMALIGN | TPM_HORIZONTAL},
        {"right",
         {sw - 62, 0, sw, sh},
         {sw - 62, sh - 60, sw, sh - 12},
         {sw - 30, sh - 40},
         {sw - 62, sh - 40},
         TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_HORIZONTAL},
    };
    for (const Case& c : cases) {
        const MenuPlace place = PlaceMenu(c.bar, c.clock, c.cursor);
        EXPECT_EQ(place.at.x, c.at.x) << c.what;
        EXPECT_EQ(place.at.y, c.at.y) << c.what;
        // TPM_LEFTALIGN, TPM_TOPALIGN and TPM_HORIZONTAL are all 0, so they only document the
        // rows: the "top" case really compares with TPM_VERTICAL alone.
        EXPECT_EQ(place.flags, c.flags) << c.what;
        EXPECT_TRUE(EqualRect(&place.exclude, &c.clock)) << c.what;
    }
}

class AboutDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
        const win::gdip::Session gdiplus(token);
        gdiplus_.reset(token);
        // Never shown; it is there to own the dialog, which the first test checks.
        owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(about_.CreateHidden(owner_));
    }
    void TearDown() override {
        // Destroying an owner destroys the windows it owns, so the dialog's window goes here as
        // well, before the about_ object does.
        DestroyWindow(owner_);
        gdiplus_.reset();
    }
    // The message loop as the program runs it, with the dialog's filter.
    void Pump(DWORD ms) {
        // Runs for the whole time given and does not return early. The inner loop empties the
        // queue, and the short sleep keeps the wait from using up a processor.
        const ULONGLONG until = GetTickCount64() + ms;
        while (GetTickCount64() < until) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                if (!about_.PreTranslateMessage(msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            Sleep(10);
        }
    }
    // A control that does not exist reads as empty, just like a blank one, so a check for text
    // also proves that the control is there.
    std::wstring Text(int id) {
        wchar_t text[256] = {};
        GetDlgItemTextW(about_.hwnd(), id, text, 256);
        return text;
    }

    win::gdip::Session gdiplus_;
    HWND owner_ = nullptr;
    dialogs::CAboutDlg about_;
};

TEST_F(AboutDialog, ShowsTheVersionAndHidesOnOkEscAndTheCloseBox) {
    const HWND dlg = about_.hwnd();
    EXPECT_FALSE(IsWindowVisible(dlg));
    wchar_t caption[64] = {};
    GetWindowTextW(dlg, caption, 64);
    EXPECT_STREQ(caption, L"Tindra");
    EXPECT_EQ(Text(IDC_ABOUT_VERSION), L"当前版本 1.0 Beta1 1.0.0.3");
    EXPECT_EQ(Text(IDOK), L"确   定");
    EXPECT_FALSE(Text(IDC_ABOUT_COPYRIGHT).empty());
    EXPECT_EQ(Text(IDC_ABOUT_CREDIT), L"天气数据 Open-Meteo.com（CC BY 4.0）")
        << "the second forecast service is credited";
    EXPECT_EQ(Text(IDC_ABOUT_HOLIDAY_CREDIT), L"节假日数据 holiday-cn、chinese-days（MIT）")
        << "the holiday data is credited";
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), owner_);

    struct Way {
        const char* name;
        void (*close)(HWND);
    };
    const Way ways[] = {
        {"OK", [](HWND d) { SendMessageW(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }},
        {"Esc",
         [](HWND d) {
             // The key message goes to the OK button, so the button gets the focus first, as it
             // would have with a real key press.
             SetFocus(GetDlgItem(d, IDOK));
             // Posted, not sent: only a queued message comes through Pump and so through the
             // dialog's PreTranslateMessage. A sent one would go straight to the button.
             PostMessageW(GetDlgItem(d, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
         }},
        {"close box", [](HWND d) { SendMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    // All three ways act on the same window in turn, so each round also proves that the dialog can
    // be shown again after the last one hid it.
    for (const Way& w : ways) {
        about_.Show();
        about_.Show();  // twice: still the one window
        EXPECT_EQ(about_.hwnd(), dlg);
        EXPECT_TRUE(IsWindowVisible(dlg)) << w.name;
        w.close(dlg);
        // The posted Esc waits in the queue until this loop runs.
        Pump(200);
        EXPECT_FALSE(IsWindowVisible(dlg)) << w.name;
        EXPECT_TRUE(IsWindow(dlg)) << w.name << ": hidden, not destroyed";
    }
}

TEST_F(AboutDialog, DrawsTheLogoOnWhiteWithoutComposition) {
    about_.Show();
    Pump(100);
    const testing_win::Image shot =
        testing_win::CaptureClient(about_.hwnd(), testing_win::OutputPath(L"about-dialog.bmp"));
    ASSERT_FALSE(shot.empty());
    // Composition is off under this desktop: white around the logo, the logo at (40, 25), 48 x 48.
    int logoPixels = 0, strayPixels = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 90; ++x) {
            // Half-open bounds: 40 + 48 = 88 and 25 + 48 = 73 are the first column and row outside
            // the logo. The scan ends at 90 x 80, so whatever is drawn farther right or down is
            // not counted.
            const bool inLogo = x >= 40 && x < 88 && y >= 25 && y < 73;
            if (shot.At(x, y) != 0xFFFFFF) ++(inLogo ? logoPixels : strayPixels);
        }
    EXPECT_EQ(shot.At(5, 5), 0xFFFFFFu);
    // A quarter of the square, 576 of 2304 pixels, must differ from white, which leaves room for
    // the logo's own white or clear parts.
    EXPECT_GT(logoPixels, 48 * 48 / 4);
    EXPECT_EQ(strayPixels, 0) << "nothing of it outside that square";
}

// The tooltip over the preset list gives the chosen preset's code; over the
// custom field, the format help; nowhere else, nothing.
TEST(SettingsDialogHelp, AnswersOverTheTwoFormatControls) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    const win::gdip::Session gdiplus(token);
    const HWND owner =
        CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        // The inner block ends the dialog's life before the owner is destroyed below; the other
        // way round, its window would vanish while the object still held it.
        dialogs::CDateTimeSetDlg dialog;
        ASSERT_TRUE(dialog.CreateHidden(owner, nullptr));
        // Turns a control's screen rectangle into the dialog's client coordinates, the ones the
        // query and tool.rect use. The 2 says that the RECT is converted as two points.
        const auto areaOf = [&](int id) {
            RECT r{};
            GetWindowRect(GetDlgItem(dialog.hwnd(), id), &r);
            MapWindowPoints(nullptr, dialog.hwnd(), reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        // The dialog writes its answer into this buffer through tool.lpszText, so the text checked
        // after each query is the latest one given.
        wchar_t text[ui::_AtlTooltip2::kTextCapacity] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.lpszText = text;
        // Asks about a point 2 pixels inside the area's top left corner. The message is sent, so
        // the answer is complete on return: 1 where there is help, -1 where there is none.
        const auto query = [&](const RECT& area) {
            return SendMessageW(dialog.hwnd(), ui::kMsgTooltipQuery, reinterpret_cast<WPARAM>(&tool),
                                MAKELPARAM(area.left + 2, area.top + 2));
        };
        const RECT list = areaOf(IDC_PRESET_LIST);
        // CB_SETCURSEL does not notify the parent, so the answer has to come from the list's
        // selection at the time of the query. List position 3 must match kClockPresets[3].
        SendDlgItemMessageW(dialog.hwnd(), IDC_PRESET_LIST, CB_SETCURSEL, 3, 0);
        EXPECT_EQ(query(list), 1);
        EXPECT_EQ(std::wstring(text), std::wstring(L"格式代码：") + core::kClockPresets[3]);
        EXPECT_EQ(tool.rect.left, list.left);
        const RECT field = areaOf(IDC_CUSTOM_FORMAT);
        EXPECT_EQ(query(field), 1);
        EXPECT_STREQ(text, dialogs::CDateTimeSetDlg::kFormatHelp);
        EXPECT_EQ(tool.rect.left, field.left);
        EXPECT_EQ(std::count(text, text + lstrlenW(text), L'\n'), 8) << "nine lines";
        // Gives the point (2, 2), which lies on neither control.
        EXPECT_EQ(query(RECT{0, 0, 1, 1}), -1);
    }
    DestroyWindow(owner);
}

}  // namespace
