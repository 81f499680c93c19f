// The settings dialog of the real program, driven through its controls:
// presets and the user's own format with the live preview, OK, Apply,
// Cancel, Restore defaults, the two validation messages, the location lists
// and the autostart box.
#include <gtest/gtest.h>

#include <string>

#include "common/win_handles.h"
#include "core/clock_presets.h"
#include "support/dialog_controls.h"
#include "support/tray_program.h"
#include "support/xml_dump.h"

namespace {

using namespace testing_win;

enum : int {
    kPresetList = 1002, kProvinceList = 1003, kCityList = 1004, kRegionList = 1005, kSwitching = 1009,
    kCustomField = 1010, kAutostart = 1012, kIntervalField = 1013, kFromBelow = 1014, kFromRight = 1015,
    kPreview = 1020, kApply = 1021, kPresetMode = 1024, kCustomMode = 1025, kRestoreDefaults = 3,
};
constexpr UINT kCmdSettings = 32786;
constexpr UINT kCmdSwitchWeather = 32818;

class SettingsDialog : public TrayProgram {
protected:
    void StartAll(const std::string& settingsFile = "") {
        if (!settingsFile.empty()) {
            CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
            CreateDirectoryW(configFolder_.c_str(), nullptr);
            ASSERT_TRUE(WriteTextFile(configFolder_ + L"\\Horalu.xml", settingsFile));
        }
        StartTaskbar();
        ravlo_ = &StartProgram();
        main_ = ravlo_->WaitForMainWindow(kWait);
        ASSERT_NE(main_, nullptr);
        // Taken over once the clock's class no longer asks for double clicks;
        // the spy goes on top of the takeover's procedure.
        ASSERT_TRUE(PumpUntil([&] { return !(GetClassLongPtrW(standin_->clock(), GCL_STYLE) & CS_DBLCLKS); }, kWait));
        PumpFor(300);
        ASSERT_EQ(standin_->Control(L"spy"), 1);
    }

    // "设置(&S)" from the menu: the controls reload from memory, the dialog shows.
    HWND Open() {
        PostMessageW(main_, WM_COMMAND, kCmdSettings, 0);
        HWND dialog = nullptr;
        PumpUntil(
            [&] {
                dialog = FindWindowOf(ravlo_->pid(), L"#32770");
                return dialog && IsWindowVisible(dialog);
            },
            kWait);
        return dialog;
    }

    std::wstring SettingsFile() { return DumpXmlFile(configFolder_ + L"\\Horalu.xml"); }
    LRESULT Spy(const wchar_t* what) { return standin_->Control(what); }

    RavloProcess* ravlo_ = nullptr;
    HWND main_ = nullptr;
};

TEST_F(SettingsDialog, APresetStoredWithOkIsThereWhenTheDialogOpensAgain) {
    StartAll();
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(dialog, title, 64);
    EXPECT_STREQ(title, L"Tindra设置");
    ASSERT_EQ(Count(dialog, kPresetList), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(Entry(dialog, kPresetList, i), core::kClockPresets[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Entry(dialog, kProvinceList, 0), L"省份");
    EXPECT_EQ(Entry(dialog, kCityList, 0), L"地级市");
    EXPECT_EQ(Entry(dialog, kRegionList, 0), L"市、县级市、县");

    Click(dialog, kPresetMode);
    Choose(dialog, kPresetList, 3);
    const Image shot = CaptureClient(dialog, OutputPath(L"settings-dialog.bmp"));
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.At(3, 3), 0xFFFFFFu) << "white without composition";
    EXPECT_NE(Text(dialog, kPreview).find(L"星期"), std::wstring::npos) << "preset 3 previews the long weekday";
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
    EXPECT_EQ(Selection(dialog, kPresetList), 3);
    Choose(dialog, kPresetList, 7);
    Click(dialog, IDCANCEL);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, kWait));
    PumpFor(300);
    EXPECT_EQ(Spy(L"spy-settings"), 1);
    EXPECT_EQ(SettingsFile(), file);
    dialog = Open();
    EXPECT_EQ(Selection(dialog, kPresetList), 3);
}

TEST_F(SettingsDialog, TheUsersOwnFormatPreviewsLive) {
    StartAll();
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, kCustomMode);
    EXPECT_TRUE(Checked(dialog, kCustomMode));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kPresetList)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kCustomField)));
    SetDlgItemTextW(dialog, kCustomField, L"HH:ff:ss");
    std::wstring first;
    ASSERT_TRUE(PumpUntil([&] { return (first = Text(dialog, kPreview)).size() == 9; }, 3000)) << Text(dialog, kPreview);
    EXPECT_EQ(first[2], L':');
    EXPECT_EQ(first.back(), L'\n') << "a one-line format leaves the second line empty";
    EXPECT_TRUE(PumpUntil([&] { return Text(dialog, kPreview) != first; }, 3000)) << "the seconds advance";
    // The field holds what the clock's record can carry.
    SetDlgItemTextW(dialog, kCustomField, std::wstring(150, L'y').c_str());
    EXPECT_LE(Text(dialog, kCustomField).size(), 150u);
    Click(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") == 1; }, kWait));
    EXPECT_LE(Spy(L"spy-format-length"), 99);
}

TEST_F(SettingsDialog, AnEmptyIntervalStoresZero) {
    StartAll();
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextW(dialog, kIntervalField, L"");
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
    Click(dialog, kCustomMode);
    if (!Checked(dialog, kSwitching)) Click(dialog, kSwitching);  // the interval field is enabled
    SetDlgItemTextW(dialog, kCustomField, L"HH:ff:ss");
    SetDlgItemTextW(dialog, kIntervalField, L"");
    const HWND field = GetDlgItem(dialog, kCustomField);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    ASSERT_EQ(FocusOf(dialog), field);
    PumpFor(2500);
    EXPECT_EQ(FocusOf(dialog), field) << "the preview ticks took the focus";
    Click(dialog, IDCANCEL);
    ASSERT_FALSE(IsWindowVisible(dialog));
    PumpFor(2500);
    EXPECT_NE(FocusOf(dialog), GetDlgItem(dialog, kIntervalField)) << "nor while hidden";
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
             Click(d, kCustomMode);
             SetDlgItemTextW(d, kCustomField, L"");
         },
         L"请设置自定义时间格式！"},
        {"a province without a city",
         [](HWND d) {
             Click(d, kPresetMode);
             Choose(d, kProvinceList, FindEntry(d, kProvinceList, L"河北"));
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

TEST_F(SettingsDialog, RestoreDefaultsThenCancelChangesMemoryOnly) {
    StartAll(
        "<?xml version=\"1.0\"?><Horalu><DateFormat FormatString=\"HH:ff\" FormatIndex=\"-1\"/>"
        "<SwitchTime TimeCount=\"9\"/><SwitchOrder Order=\"2\"/><ShowSwitch Show=\"false\"/></Horalu>");
    const std::wstring file = SettingsFile();
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Checked(dialog, kCustomMode)) << "index -1: the user's own format";
    EXPECT_EQ(Text(dialog, kCustomField), L"HH:ff");
    EXPECT_EQ(Text(dialog, kIntervalField), L"9");
    EXPECT_TRUE(Checked(dialog, kFromRight));
    Click(dialog, kRestoreDefaults);
    EXPECT_TRUE(Checked(dialog, kPresetMode));
    EXPECT_EQ(Selection(dialog, kPresetList), 0);
    EXPECT_EQ(Text(dialog, kIntervalField), L"3");
    EXPECT_TRUE(Checked(dialog, kSwitching));
    EXPECT_TRUE(Checked(dialog, kFromBelow));
    Click(dialog, IDCANCEL);
    PumpFor(300);
    EXPECT_EQ(Spy(L"spy-settings"), 0) << "the clock keeps the old format";
    EXPECT_EQ(SettingsFile(), file);
    // The next switch toggle sends the defaults now in memory.
    PostMessageW(main_, WM_COMMAND, kCmdSwitchWeather, 0);
    ASSERT_TRUE(PumpUntil([&] { return Spy(L"spy-settings") == 1; }, kWait));
    EXPECT_EQ(Spy(L"spy-format-length"), static_cast<LRESULT>(std::wstring(core::kClockPresets[0]).size()));
    EXPECT_EQ(Spy(L"spy-period"), 3000);
}

TEST_F(SettingsDialog, TheStoredLocationIsPreselectedAndTheListsDependOnEachOther) {
    StartAll(
        "<?xml version=\"1.0\"?><Horalu><UserSetLocation Province=\"北京\" City=\"北京市\" Region=\"海淀区\"/></Horalu>");
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Entry(dialog, kProvinceList, Selection(dialog, kProvinceList)), L"北京");
    EXPECT_EQ(Entry(dialog, kCityList, Selection(dialog, kCityList)), L"北京市");
    EXPECT_EQ(Entry(dialog, kRegionList, Selection(dialog, kRegionList)), L"海淀区");

    const int macao = FindEntry(dialog, kProvinceList, L"澳门");
    ASSERT_GT(macao, 0);
    Choose(dialog, kProvinceList, macao);
    EXPECT_EQ(Selection(dialog, kCityList), 0) << "the stored city is not Macao's";
    EXPECT_EQ(Entry(dialog, kCityList, 1), L"澳门");
    EXPECT_EQ(Count(dialog, kRegionList), 1) << "no city chosen yet";
    Choose(dialog, kCityList, 1);
    EXPECT_GT(Count(dialog, kRegionList), 1);
    EXPECT_EQ(Selection(dialog, kRegionList), 0);

    Choose(dialog, kProvinceList, 0);
    EXPECT_EQ(Selection(dialog, kCityList), 0);
    EXPECT_EQ(Count(dialog, kCityList), 1);
    EXPECT_EQ(Selection(dialog, kRegionList), 0);
    EXPECT_EQ(Count(dialog, kRegionList), 1);
}

// The panel's location link asks for the dialog at its location pickers:
// it shows with the focus on the province list.
TEST_F(SettingsDialog, ThePanelsLocationLinkOpensItAtTheLocationPickers) {
    StartAll();
    constexpr UINT kMsgShowSettings = WM_USER + 302;
    constexpr WPARAM kAtLocation = 1;
    PostMessageW(main_, kMsgShowSettings, kAtLocation, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = FindWindowOf(ravlo_->pid(), L"#32770")) && IsWindowVisible(dialog); },
                          kWait));
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    EXPECT_TRUE(PumpUntil(
        [&] {
            return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui) &&
                   gui.hwndFocus == GetDlgItem(dialog, kProvinceList);
        },
        kWait))
        << "the focus is on " << gui.hwndFocus;
}

TEST_F(SettingsDialog, TheAutostartBoxWritesTheRunValueAtOnce) {
    StartAll();
    win::Key run;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, run.put(), nullptr);
    RegDeleteValueW(run.get(), L"Horalu");
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Checked(dialog, kAutostart));
    Click(dialog, kAutostart);
    Click(dialog, IDCANCEL);
    wchar_t value[1024] = {};
    DWORD bytes = sizeof(value) - sizeof(wchar_t);
    EXPECT_EQ(RegGetValueW(run.get(), nullptr, L"Horalu", RRF_RT_REG_SZ, nullptr, value, &bytes), ERROR_SUCCESS);
    EXPECT_NE(std::wstring(value).find(L"Ravlo.exe\""), std::wstring::npos) << "the quoted path";
    const HWND again = Open();
    EXPECT_TRUE(Checked(again, kAutostart));
    Click(again, kAutostart);
    bytes = sizeof(value) - sizeof(wchar_t);
    EXPECT_NE(RegGetValueW(run.get(), nullptr, L"Horalu", RRF_RT_REG_SZ, nullptr, value, &bytes), ERROR_SUCCESS);
}

}  // namespace
