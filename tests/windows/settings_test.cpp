// The settings dialog of the real program, driven through its controls:
// presets (listed by what they show, stored by their codes) and the user's
// own format with the live preview, OK, Apply,
// Cancel, Restore defaults, the two validation messages, the location lists
// and the autostart box.
#include <gtest/gtest.h>

#include <string>

#include "app/tray_messages.h"
#include "core/clock_presets.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "support/dialog_controls.h"
#include "support/tray_program.h"
#include "support/xml_dump.h"
#include "win/handles.h"

namespace {

using namespace testing_win;

class SettingsDialog : public TrayProgram {
protected:
    void StartAll(const std::string& settingsFile = "") {
        if (!settingsFile.empty()) {
            CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
            CreateDirectoryW(configFolder_.c_str(), nullptr);
            ASSERT_TRUE(WriteTextFile(configFolder_ + L"\\" + kSettingsFile, settingsFile));
        }
        ASSERT_TRUE(StartTaskbarAndProgram());
        // Taken over once the clock's class no longer asks for double clicks;
        // the spy goes on top of the takeover's procedure.
        ASSERT_TRUE(PumpUntil([&] { return !(GetClassLongPtrW(standin_->clock(), GCL_STYLE) & CS_DBLCLKS); }, kWait));
        ASSERT_EQ(standin_->Control(L"spy"), 1);
        // The records the takeover brings may still be on their way: the
        // switch toggled there and back is handled after them (the main
        // window's queue keeps the order), and then the spy starts afresh.
        const int shown = SettingsFile().find(L"<ShowSwitch Show=\"true\"") != std::wstring::npos ? 1 : 0;
        PostMessageW(main_, WM_COMMAND, ID_SWITCH_WEATHER, 0);
        PostMessageW(main_, WM_COMMAND, ID_SWITCH_WEATHER, 0);
        ASSERT_TRUE(PumpUntil(
            [&] {
                return standin_->Control(L"spy-with-flag " + std::to_wstring(1 - shown)) >= 1 &&
                       standin_->Control(L"spy-flag") == shown;
            },
            kWait));
        standin_->Control(L"spy-reset");
    }

    // "设置(&S)" from the menu: the controls reload from memory, the dialog shows.
    HWND Open() {
        PostMessageW(main_, WM_COMMAND, ID_SETTINGS, 0);
        HWND dialog = nullptr;
        PumpUntil(
            [&] {
                dialog = FindWindowOf(ravlo_->pid(), L"#32770");
                return dialog && IsWindowVisible(dialog);
            },
            kWait);
        return dialog;
    }

    std::wstring SettingsFile() { return DumpXmlFile(configFolder_ + L"\\" + kSettingsFile); }
    LRESULT Spy(const wchar_t* what) { return standin_->Control(what); }
};

TEST_F(SettingsDialog, APresetStoredWithOkIsThereWhenTheDialogOpensAgain) {
    StartAll();
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(dialog, title, 64);
    EXPECT_STREQ(title, L"Tindra设置");
    // Each preset by what it shows now (the minute may turn while it is read).
    ASSERT_EQ(Count(dialog, IDC_PRESET_LIST), 15);
    for (int i = 0; i < 15; ++i) {
        const wchar_t* const preset = core::kClockPresets[static_cast<std::size_t>(i)];
        const std::wstring before = core::FormatShownText(preset);
        const std::wstring shown = Entry(dialog, IDC_PRESET_LIST, i);
        if (shown != before) {
            EXPECT_EQ(shown, core::FormatShownText(preset)) << "preset " << i;
        }
    }
    EXPECT_EQ(Entry(dialog, IDC_PROVINCE_LIST, 0), L"省份");
    EXPECT_EQ(Entry(dialog, IDC_CITY_LIST, 0), L"地级市");
    EXPECT_EQ(Entry(dialog, IDC_REGION_LIST, 0), L"市、县级市、县");

    Click(dialog, IDC_PRESET_MODE);
    Choose(dialog, IDC_PRESET_LIST, 3);
    const Image shot = CaptureClient(dialog, OutputPath(L"settings-dialog.bmp"));
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.At(3, 3), 0xFFFFFFu) << "white without composition";
    EXPECT_NE(Text(dialog, IDC_PREVIEW).find(L"星期"), std::wstring::npos) << "preset 3 previews the long weekday";
    Click(dialog, IDOK);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, kWait)) << "OK hides";
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") == 1; }, kWait)) << "the clock gets the settings";
    EXPECT_EQ(Spy(L"spy-format-length"), static_cast<LRESULT>(std::wstring(core::kClockPresets[3]).size()));
    const std::wstring file = SettingsFile();
    EXPECT_NE(file.find(L"FormatIndex=3"), std::wstring::npos) << file;
    EXPECT_NE(file.find(std::wstring(L"FormatString=") + core::kClockPresets[3]), std::wstring::npos) << file;

    // Another choice, then Cancel: nothing stored, nothing sent, the old one back.
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Selection(dialog, IDC_PRESET_LIST), 3);
    Choose(dialog, IDC_PRESET_LIST, 7);
    Click(dialog, IDCANCEL);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, kWait));
    PumpFor(300);
    EXPECT_EQ(Spy(L"spy-settings"), 1);
    EXPECT_EQ(SettingsFile(), file);
    dialog = Open();
    EXPECT_EQ(Selection(dialog, IDC_PRESET_LIST), 3);
}

// "在面板显示今日宜忌": off at first and in a file from before it; OK stores it
// and the panel shows today's 宜 and 忌 on a line of its own; off again, the
// line goes.
TEST_F(SettingsDialog, ThePanelsAlmanacLineIsChosenHere) {
    StartAll("<?xml version=\"1.0\"?><Horalu><DateFormat FormatString=\"HH:ff\" FormatIndex=\"-1\"/></Horalu>");
    const HWND panel = FindWindowOf(ravlo_->pid(), kPanelClass);
    ASSERT_NE(panel, nullptr);
    RECT clock{};
    GetWindowRect(standin_->clock(), &clock);
    // What the panel's lines say, shown by the pointer on the clock.
    auto panelLines = [&] {
        SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
        PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 3000);
        PumpFor(1200);
        wchar_t text[2048] = L"";
        GetWindowTextW(panel, text, 2048);
        SetCursorPos(10, 10);
        PumpUntil([&] { return !IsWindowVisible(panel); }, 3000);
        return std::wstring(text);
    };
    EXPECT_EQ(panelLines().find(L"宜 "), std::wstring::npos) << "off unless chosen";
    for (const bool on : {true, false}) {
        PostMessageW(main_, WM_COMMAND, ID_SETTINGS, 0);
        HWND dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (dialog = VisibleDialogWith(ravlo_->pid(), IDC_PANEL_ALMANAC)) != nullptr; },
                              kWait));
        EXPECT_EQ(Text(dialog, IDC_PANEL_ALMANAC), L"在面板显示今日宜忌");

        EXPECT_EQ(Checked(dialog, IDC_PANEL_ALMANAC), !on);
        Click(dialog, IDC_PANEL_ALMANAC);
        Click(dialog, IDOK);
        ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, kWait));
        EXPECT_TRUE(PumpUntil(
            [&] {
                return SettingsFile().find(on ? L"Panel(Almanac=true)" : L"Panel(Almanac=false)") != std::wstring::npos;
            },
            kWait))
            << SettingsFile();
        const std::wstring lines = panelLines();
        EXPECT_EQ(lines.find(L"宜 ") != std::wstring::npos, on) << (on ? "on" : "off");
        if (on) {
            EXPECT_NE(lines.find(L"  忌 "), std::wstring::npos) << "宜 and 忌 on one line";
        }
    }
}

TEST_F(SettingsDialog, TheUsersOwnFormatPreviewsLive) {
    StartAll();
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_CUSTOM_MODE);
    EXPECT_TRUE(Checked(dialog, IDC_CUSTOM_MODE));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_PRESET_LIST)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CUSTOM_FORMAT)));
    SetDlgItemTextW(dialog, IDC_CUSTOM_FORMAT, L"HH:ff:ss");
    std::wstring first;
    ASSERT_TRUE(PumpUntil([&] { return (first = Text(dialog, IDC_PREVIEW)).size() == 9; }, 3000))
        << Text(dialog, IDC_PREVIEW);
    EXPECT_EQ(first[2], L':');
    EXPECT_EQ(first.back(), L'\n') << "a one-line format leaves the second line empty";
    EXPECT_TRUE(PumpUntil([&] { return Text(dialog, IDC_PREVIEW) != first; }, 3000)) << "the seconds advance";
    // The field holds what the clock's record can carry.
    SetDlgItemTextW(dialog, IDC_CUSTOM_FORMAT, std::wstring(150, L'y').c_str());
    EXPECT_LE(Text(dialog, IDC_CUSTOM_FORMAT).size(), 150u);
    Click(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") == 1; }, kWait));
    EXPECT_LE(Spy(L"spy-format-length"), 99);
}

TEST_F(SettingsDialog, AnEmptyIntervalStoresZero) {
    StartAll();
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextW(dialog, IDC_INTERVAL, L"");
    Click(dialog, IDOK);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, kWait)) << "a beep, and OK goes on";
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") == 1; }, kWait));
    EXPECT_EQ(Spy(L"spy-period"), 0);
    EXPECT_NE(SettingsFile().find(L"TimeCount=0"), std::wstring::npos);
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{sizeof(info)};
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The live preview of the user's own format runs every second; an empty
// interval is checked on OK and Apply only, never by the preview: it took the
// focus every second, shown or hidden.
TEST_F(SettingsDialog, AnEmptyIntervalInCustomModeLeavesTheFocusAlone) {
    StartAll();
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_CUSTOM_MODE);
    if (!Checked(dialog, IDC_SWITCHING)) Click(dialog, IDC_SWITCHING);  // the interval field is enabled
    SetDlgItemTextW(dialog, IDC_CUSTOM_FORMAT, L"HH:ff:ss");
    SetDlgItemTextW(dialog, IDC_INTERVAL, L"");
    const HWND field = GetDlgItem(dialog, IDC_CUSTOM_FORMAT);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    ASSERT_EQ(FocusOf(dialog), field);
    PumpFor(2500);
    EXPECT_EQ(FocusOf(dialog), field) << "the preview ticks took the focus";
    Click(dialog, IDCANCEL);
    ASSERT_FALSE(IsWindowVisible(dialog));
    PumpFor(2500);
    EXPECT_NE(FocusOf(dialog), GetDlgItem(dialog, IDC_INTERVAL)) << "nor while hidden";
    EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(SettingsDialog, ShowsTheTwoValidationMessages) {
    StartAll();
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* why;
        void (*arrange)(HWND);
        const wchar_t* text;
    };
    const Case cases[] = {
        {"an empty format of the user's own",
         [](HWND d) {
             Click(d, IDC_CUSTOM_MODE);
             SetDlgItemTextW(d, IDC_CUSTOM_FORMAT, L"");
         },
         L"请设置自定义时间格式！"},
        {"a province without a city",
         [](HWND d) {
             Click(d, IDC_PRESET_MODE);
             Choose(d, IDC_PROVINCE_LIST, FindEntry(d, IDC_PROVINCE_LIST, L"河北"));
         },
         L"设置城市所在地，请至少选择到城市。\n若不想设置请选择每一下拉菜单的默认项第一项"},
    };
    for (const Case& c : cases) {
        c.arrange(dialog);
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(ravlo_->pid(), kWait, &box)) << c.why;
        EXPECT_EQ(box.text, c.text) << c.why;
        EXPECT_EQ(box.caption, L"Tindra");
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), dialog) << "owned by the dialog";
        PressOk(box);
        PumpFor(300);
        EXPECT_TRUE(IsWindowVisible(dialog)) << c.why << ": the dialog stays";
        EXPECT_EQ(Spy(L"spy-settings"), 0) << c.why << ": nothing stored";
    }
}

// Cancel drops the whole edit, Restore defaults included: the settings in
// memory stay the stored ones, so a cancelled choice never reaches the clock
// later (it did with the next switch toggle), nor stays in a control for a
// later OK.
TEST_F(SettingsDialog, CancelAfterRestoreDefaultsLeavesTheStoredSettingsInUse) {
    StartAll(
        "<?xml version=\"1.0\"?><Horalu><DateFormat FormatString=\"HH:ff\" FormatIndex=\"-1\"/>"
        "<SwitchTime TimeCount=\"9\"/><SwitchOrder Order=\"2\"/><ShowSwitch Show=\"false\"/>"
        "<UserSetLocation Province=\"北京\" City=\"北京市\" Region=\"海淀区\"/></Horalu>");
    const std::wstring file = SettingsFile();
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Checked(dialog, IDC_CUSTOM_MODE)) << "index -1: the user's own format";
    EXPECT_EQ(Text(dialog, IDC_CUSTOM_FORMAT), L"HH:ff");
    EXPECT_EQ(Text(dialog, IDC_INTERVAL), L"9");
    EXPECT_TRUE(Checked(dialog, IDC_FROM_RIGHT));
    Click(dialog, IDC_RESTORE_DEFAULTS);
    EXPECT_TRUE(Checked(dialog, IDC_PRESET_MODE));
    EXPECT_EQ(Selection(dialog, IDC_PRESET_LIST), 0);
    EXPECT_EQ(Text(dialog, IDC_INTERVAL), L"3");
    EXPECT_TRUE(Checked(dialog, IDC_SWITCHING));
    EXPECT_TRUE(Checked(dialog, IDC_FROM_BELOW));
    EXPECT_EQ(Selection(dialog, IDC_PROVINCE_LIST), 0) << "no place";
    // On a loaded machine the start's own records may reach the clock after
    // the spy went on: counted from here.
    const LRESULT sent = Spy(L"spy-settings");
    Click(dialog, IDCANCEL);
    PumpFor(300);
    EXPECT_EQ(Spy(L"spy-settings"), sent) << "the clock keeps the old format";
    EXPECT_EQ(SettingsFile(), file);
    // The next switch toggle sends the stored settings, the switch flipped.
    PostMessageW(main_, WM_COMMAND, ID_SWITCH_WEATHER, 0);
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") == sent + 1; }, kWait));
    EXPECT_EQ(Spy(L"spy-format-length"), 5) << "HH:ff";
    EXPECT_EQ(Spy(L"spy-period"), 9000);

    // The panel's link shows the dialog as it is stored, not as it was left.
    PostMessageW(main_, app::kMsgShowSettings, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dialog) != FALSE; }, kWait));
    EXPECT_TRUE(Checked(dialog, IDC_CUSTOM_MODE));
    EXPECT_EQ(Text(dialog, IDC_CUSTOM_FORMAT), L"HH:ff");
    EXPECT_EQ(Text(dialog, IDC_INTERVAL), L"9");
    EXPECT_EQ(Entry(dialog, IDC_CITY_LIST, Selection(dialog, IDC_CITY_LIST)), L"北京市");
    Click(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") == sent + 2; }, kWait));
    EXPECT_EQ(Spy(L"spy-format-length"), 5);
    EXPECT_EQ(Spy(L"spy-period"), 9000);
}

// A choice in every control, then Cancel: reopened, the dialog shows what is
// stored, and OK stores that.
TEST_F(SettingsDialog, ACancelledEditNeverReachesTheClockOrTheFile) {
    StartAll();
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_CUSTOM_MODE);
    SetDlgItemTextW(dialog, IDC_CUSTOM_FORMAT, L"ss");
    SetDlgItemTextW(dialog, IDC_INTERVAL, L"7");
    Choose(dialog, IDC_TEXT_SIZE, 2);
    Click(dialog, IDC_ALL_TASKBARS);
    Click(dialog, IDCANCEL);
    PumpFor(300);
    const std::wstring file = SettingsFile();
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Checked(dialog, IDC_PRESET_MODE));
    EXPECT_EQ(Text(dialog, IDC_INTERVAL), L"3");
    EXPECT_EQ(Selection(dialog, IDC_TEXT_SIZE), 1);
    EXPECT_TRUE(Checked(dialog, IDC_ALL_TASKBARS));
    const LRESULT sent = Spy(L"spy-settings");
    Click(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") == sent + 1; }, kWait));
    EXPECT_EQ(Spy(L"spy-format-length"), static_cast<LRESULT>(std::wstring(core::kClockPresets[0]).size()));
    EXPECT_EQ(Spy(L"spy-period"), 3000);
    EXPECT_EQ(Spy(L"spy-text-size"), 100);
    const std::wstring stored = SettingsFile();
    EXPECT_NE(stored.find(L"TimeCount=3"), std::wstring::npos) << stored;
    EXPECT_EQ(stored.find(L"Size=120"), std::wstring::npos) << stored;
}

// 小, 标准 and 大 in the dialog, in "Horalu.xml" under ClockText, and in
// the record the clock gets before every settings record.
TEST_F(SettingsDialog, TheClockTextSizeIsChosenStoredAndSent) {
    // A file from before the setting: the standard size, and the file stays as it is.
    StartAll("<?xml version=\"1.0\"?><Horalu><DateFormat FormatString=\"HH:ff\" FormatIndex=\"-1\"/></Horalu>");
    EXPECT_EQ(SettingsFile().find(L"ClockText"), std::wstring::npos) << SettingsFile();
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(Count(dialog, IDC_TEXT_SIZE), 3);
    EXPECT_EQ(Entry(dialog, IDC_TEXT_SIZE, 0), L"小");
    EXPECT_EQ(Entry(dialog, IDC_TEXT_SIZE, 1), L"标准");
    EXPECT_EQ(Entry(dialog, IDC_TEXT_SIZE, 2), L"大");
    EXPECT_EQ(Selection(dialog, IDC_TEXT_SIZE), 1);
    EXPECT_EQ(Text(dialog, IDC_TEXT_SIZE_LABEL), L"时钟文字大小：");

    Choose(dialog, IDC_TEXT_SIZE, 2);
    Click(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") >= 1; }, kWait));
    EXPECT_EQ(Spy(L"spy-text-sizes"), 1) << "one with the settings record";
    EXPECT_EQ(Spy(L"spy-text-size"), 120);
    EXPECT_NE(SettingsFile().find(L"Size=120"), std::wstring::npos) << SettingsFile();
    dialog = Open();
    EXPECT_EQ(Selection(dialog, IDC_TEXT_SIZE), 2);

    // Cancel keeps what was stored; Restore defaults goes back to 标准.
    Choose(dialog, IDC_TEXT_SIZE, 0);
    Click(dialog, IDCANCEL);
    dialog = Open();
    EXPECT_EQ(Selection(dialog, IDC_TEXT_SIZE), 2);
    Click(dialog, IDC_RESTORE_DEFAULTS);
    EXPECT_EQ(Selection(dialog, IDC_TEXT_SIZE), 1);
    Choose(dialog, IDC_TEXT_SIZE, 0);
    Click(dialog, IDC_APPLY);
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-text-size") == 85; }, kWait));
    EXPECT_NE(SettingsFile().find(L"Size=85"), std::wstring::npos) << SettingsFile();
}

// A size the dialog does not offer reads as 标准.
TEST_F(SettingsDialog, AStoredTextSizeItDoesNotOfferIsTheStandardOne) {
    StartAll("<?xml version=\"1.0\"?><Horalu><ClockText Size=\"300\"/></Horalu>");
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Selection(dialog, IDC_TEXT_SIZE), 1);
    PostMessageW(main_, WM_COMMAND, ID_SWITCH_WEATHER, 0);  // sends the settings in memory
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-text-sizes") == 1; }, kWait));
    EXPECT_EQ(Spy(L"spy-text-size"), 100);
}

TEST_F(SettingsDialog, TheStoredLocationIsPreselectedAndTheListsDependOnEachOther) {
    StartAll(
        "<?xml version=\"1.0\"?><Horalu><UserSetLocation Province=\"北京\" City=\"北京市\" "
        "Region=\"海淀区\"/></Horalu>");
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Entry(dialog, IDC_PROVINCE_LIST, Selection(dialog, IDC_PROVINCE_LIST)), L"北京");
    EXPECT_EQ(Entry(dialog, IDC_CITY_LIST, Selection(dialog, IDC_CITY_LIST)), L"北京市");
    EXPECT_EQ(Entry(dialog, IDC_REGION_LIST, Selection(dialog, IDC_REGION_LIST)), L"海淀区");

    const int macao = FindEntry(dialog, IDC_PROVINCE_LIST, L"澳门");
    ASSERT_GT(macao, 0);
    Choose(dialog, IDC_PROVINCE_LIST, macao);
    EXPECT_EQ(Selection(dialog, IDC_CITY_LIST), 0) << "the stored city is not Macao's";
    EXPECT_EQ(Entry(dialog, IDC_CITY_LIST, 1), L"澳门");
    EXPECT_EQ(Count(dialog, IDC_REGION_LIST), 1) << "no city chosen yet";
    Choose(dialog, IDC_CITY_LIST, 1);
    EXPECT_GT(Count(dialog, IDC_REGION_LIST), 1);
    EXPECT_EQ(Selection(dialog, IDC_REGION_LIST), 0);

    Choose(dialog, IDC_PROVINCE_LIST, 0);
    EXPECT_EQ(Selection(dialog, IDC_CITY_LIST), 0);
    EXPECT_EQ(Count(dialog, IDC_CITY_LIST), 1);
    EXPECT_EQ(Selection(dialog, IDC_REGION_LIST), 0);
    EXPECT_EQ(Count(dialog, IDC_REGION_LIST), 1);
}

// The panel's location link asks for the dialog at its location pickers:
// it shows with the focus on the province list.
TEST_F(SettingsDialog, ThePanelsLocationLinkOpensItAtTheLocationPickers) {
    StartAll();
    PostMessageW(main_, app::kMsgShowSettings, app::kSettingsAtLocation, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = FindVisibleWindowOf(ravlo_->pid(), L"#32770")) != nullptr; }, kWait));
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    EXPECT_TRUE(PumpUntil(
        [&] {
            return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui) &&
                   gui.hwndFocus == GetDlgItem(dialog, IDC_PROVINCE_LIST);
        },
        kWait))
        << "the focus is on " << gui.hwndFocus;
}

TEST_F(SettingsDialog, TheAutostartBoxWritesTheRunValueAtOnce) {
    StartAll();
    win::Key run;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, run.put(), nullptr);
    RegDeleteValueW(run.get(), kRunValue);
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Checked(dialog, IDC_AUTOSTART));
    Click(dialog, IDC_AUTOSTART);
    Click(dialog, IDCANCEL);
    wchar_t value[1024] = {};
    DWORD bytes = sizeof(value) - sizeof(wchar_t);
    EXPECT_EQ(RegGetValueW(run.get(), nullptr, kRunValue, RRF_RT_REG_SZ, nullptr, value, &bytes), ERROR_SUCCESS);
    EXPECT_NE(std::wstring(value).find(L"Ravlo.exe\""), std::wstring::npos) << "the quoted path";
    const HWND again = Open();
    EXPECT_TRUE(Checked(again, IDC_AUTOSTART));
    Click(again, IDC_AUTOSTART);
    bytes = sizeof(value) - sizeof(wchar_t);
    EXPECT_NE(RegGetValueW(run.get(), nullptr, kRunValue, RRF_RT_REG_SZ, nullptr, value, &bytes), ERROR_SUCCESS);
}

}  // namespace
