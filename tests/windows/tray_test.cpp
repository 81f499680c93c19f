// The real Ravlo.exe against the stand-in taskbar: start-up, the takeover,
// the data files, one copy per user, failures at start, taskbar restarts,
// the popup's hover and click handling, and the ways the program ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "protocol/clock_messages.h"
#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "support/bmp.h"
#include "support/clock_font.h"
#include "support/debug_output.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/tray_program.h"
#include "support/xml_dump.h"

namespace {

using namespace testing_win;

std::string Gbk(const std::wstring& text) {
    const int n =
        WideCharToMultiByte(936, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(936, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

TEST_F(TrayProgram, StartsTakesTheClockOverAndPaintsTheDefaultFormat) {
    ASSERT_TRUE(StartedAndTakenOver());
    const HWND main = main_;

    // A hidden main window with the program's title and styles.
    wchar_t title[128];
    GetWindowTextW(main, title, 128);
    EXPECT_STREQ(title, L"Tindra 1.0 Beta1 - Corvale");
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_TRUE(GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // Owned by the taskbar once the clock is painted: till then the shell
    // never waits for this window while it lays itself out.
    EXPECT_TRUE(PumpUntil([&] { return GetWindow(main, GW_OWNER) == standin_->taskbar(); }, kWait))
        << "owned by the notification area's window";

    const Image face = Capture();
    const int h = font_.LineHeight();
    const int top = (face.height - 2 * h) / 2;
    EXPECT_FALSE(Find(face, IsYellow).found());
    EXPECT_TRUE(Find(face, IsWhite, 0, top, -1, top + h).found());
    EXPECT_TRUE(Find(face, IsWhite, 0, top + h, -1, top + 2 * h).found());
}

TEST_F(TrayProgram, FirstStartInstallsHiddenDataFiles) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& first = *ravlo_;
    const std::wstring cities = configFolder_ + L"\\" + kCityListFile;
    const std::wstring page = configFolder_ + L"\\" + kCalendarPageFile;
    // Written once the clock is painted.
    const auto installed = [&] {
        return PumpUntil(
            [&] {
                return GetFileAttributesW(cities.c_str()) != INVALID_FILE_ATTRIBUTES &&
                       GetFileAttributesW(page.c_str()) != INVALID_FILE_ATTRIBUTES;
            },
            kWait);
    };
    ASSERT_TRUE(installed());
    EXPECT_TRUE(GetFileAttributesW(cities.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(GetFileAttributesW(page.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    const std::string bytes = ReadBytes(cities);
    EXPECT_EQ(bytes.rfind(Gbk(L"[CityList]\r\n北京=101010100\r\n"), 0), 0u) << "starts with the section and 北京";
    for (const wchar_t* row : {L"\r\n正定=101090103\r\n", L"\r\n青岛=101120201\r\n", L"\r\n海淀=101010200\r\n",
                               L"\r\n齐齐哈尔=101050201\r\n"})
        EXPECT_NE(bytes.find(Gbk(row)), std::string::npos);
    // The first 朝阳 is Beijing's; a lookup takes the first line.
    EXPECT_LT(bytes.find(Gbk(L"\r\n朝阳=101010300\r\n")), bytes.find(Gbk(L"\r\n朝阳=101071201\r\n")));
    EXPECT_GT(ReadBytes(page).size(), 0u);

    // The next start rewrites a copy that was changed and puts back one that
    // was deleted.
    PostMessageW(first.WaitForMainWindow(100), WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitForExit(kWait));
    SetFileAttributesW(cities.c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteTextFile(cities, "changed");
    DeleteFileW(page.c_str());
    Sleep(50);
    RavloProcess& second = StartProgram();
    ASSERT_NE(second.WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(WaitForTakeover());
    EXPECT_TRUE(PumpUntil([&] { return ReadBytes(cities) == bytes; }, kWait));
    ASSERT_TRUE(installed());
    EXPECT_TRUE(GetFileAttributesW(cities.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(GetFileAttributesW(page.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    // A hidden copy that is the program's own is not written again: its time
    // stays. One that differs (a failed write, an older release's page) is
    // replaced, and stays hidden.
    const FILETIME citiesTime = WriteTime(cities);
    const std::string pageBytes = ReadBytes(page);
    PostMessageW(second.WaitForMainWindow(100), WM_CLOSE, 0, 0);
    ASSERT_TRUE(second.WaitForExit(kWait));
    ASSERT_TRUE(WriteTextFile(page, "<html><body>an older release's page</body></html>"));
    SetFileAttributesW(page.c_str(), FILE_ATTRIBUTE_HIDDEN);
    RavloProcess& third = StartProgram();
    ASSERT_NE(third.WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(WaitForTakeover());
    EXPECT_TRUE(PumpUntil([&] { return ReadBytes(page) == pageBytes; }, kWait)) << "the program's own page again";
    const FILETIME after = WriteTime(cities);
    EXPECT_EQ(CompareFileTime(&citiesTime, &after), 0);
    EXPECT_TRUE(GetFileAttributesW(page.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    // A garbage list, hidden as the program leaves it, is repaired at the
    // next start, and the weather finds its city again.
    PostMessageW(third.WaitForMainWindow(100), WM_CLOSE, 0, 0);
    ASSERT_TRUE(third.WaitForExit(kWait));
    SetFileAttributesW(cities.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(WriteTextFile(cities, std::string(300, '\xA1')));
    SetFileAttributesW(cities.c_str(), FILE_ATTRIBUTE_HIDDEN);
    RavloProcess& fourth = StartProgram();
    ASSERT_NE(fourth.WaitForMainWindow(kWait), nullptr);
    // The files are in place once the clock is painted.
    ASSERT_TRUE(WaitForTakeover());
    EXPECT_TRUE(PumpUntil([&] { return ReadBytes(cities) == bytes; }, kWait));
    EXPECT_TRUE(GetFileAttributesW(cities.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(GetFileAttributesW((cities + L".tmp").c_str()) != INVALID_FILE_ATTRIBUTES) << "no copy left";
}

// The configuration folder is the known roaming application-data folder, not
// the deprecated "Shell Folders" copy of it, which may lag behind a
// redirection.
TEST_F(TrayProgram, TheConfigurationFolderIsTheKnownApplicationDataFolder) {
    const std::wstring stale = root_ + L"\\StaleCopy";
    CreateDirectoryW(stale.c_str(), nullptr);
    SetShellFolderValue(L"Shell Folders", L"AppData", REG_SZ, stale);
    ASSERT_TRUE(StartedAndTakenOver());
    EXPECT_NE(GetFileAttributesW((configFolder_ + L"\\" + kSettingsFile).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((stale + L"\\Ravlo").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing in the old copy";
}

TEST_F(TrayProgram, ASecondStartShowsTheFirstCopyAndEnds) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& first = *ravlo_;
    const HWND main = main_;
    ASSERT_FALSE(IsWindowVisible(main));
    RavloProcess& second = StartProgram();
    DWORD code = 1234;
    ASSERT_TRUE(second.WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(main) != FALSE; }, 2000)) << "the first copy's window shows";
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(FindWindowOf(second.pid(), kMainWindowClass), nullptr);
}

TEST_F(TrayProgram, AMissingHookLibraryIsReportedOnce) {
    StartTaskbar();
    RavloProcess& ravlo = StartProgram(/*withHookLibrary=*/false);
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(ravlo.pid(), kWait, &box));
    EXPECT_EQ(box.text, L"加载Zentick_x64.dll失败");
    EXPECT_EQ(box.caption, L"Tindra");
    EXPECT_EQ(CountMessageBoxes(ravlo.pid()), 1);
    PressOk(box);
    DWORD code = 1234;
    ASSERT_TRUE(ravlo.WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(Find(Capture(), IsYellow).found()) << "the shell keeps its own clock";
}

// A taskbar without a clock window gets a clock window of the program's own
// (clock_windows_test); only with no taskbar at all does the program give up.
TEST_F(TrayProgram, NoTaskbarAtAllIsReported) {
    if (FindWindowW(L"Shell_TrayWnd", L"") || FindWindowW(L"Shell_SecondaryTrayWnd", nullptr))
        GTEST_SKIP() << "this desktop keeps a taskbar window of its own";
    RavloProcess& ravlo = StartProgram();
    MessageBoxInfo box;
    ASSERT_TRUE(WaitForMessageBox(ravlo.pid(), kWait, &box));
    EXPECT_EQ(box.text, L"Tindra加载失败");
    EXPECT_EQ(box.caption, L"Tindra");
    PressOk(box);
    DWORD code = 1234;
    ASSERT_TRUE(ravlo.WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
}

// Where the program fails silently or with a box of its own, it writes a
// trace line only when the user's switch asks for one (here: an unreadable
// settings file, then no taskbar at all); it behaves the same either way.
TEST_F(TrayProgram, FailuresAreTracedOnlyWhenAsked) {
    DebugOutput output;
    ASSERT_TRUE(output.started());
    CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
    CreateDirectoryW(configFolder_.c_str(), nullptr);
    const std::wstring settings = configFolder_ + L"\\" + kSettingsFile;
    if (FindWindowW(L"Shell_TrayWnd", L"")) GTEST_SKIP() << "this desktop keeps a taskbar window of its own";
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        SetTraceSwitch(asked);
        ASSERT_TRUE(WriteTextFile(settings, "not a settings file"));
        RavloProcess& ravlo = StartProgram();
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(ravlo.pid(), kWait, &box));
        EXPECT_NE(box.text.find(L"Horalu.xml.unreadable-"), std::wstring::npos);
        PressOk(box);
        ASSERT_TRUE(PumpUntil(
            [&] { return WaitForMessageBox(ravlo.pid(), 100, &box) && box.text == L"Tindra加载失败"; }, kWait));
        const auto traced = [&](const std::string& start) {
            for (const std::string& line : output.LinesOf(ravlo.pid()))
                if (line.rfind(start, 0) == 0) return line;
            return std::string();
        };
        if (asked) {
            EXPECT_TRUE(PumpUntil([&] { return !traced("Ravlo HookStart: ").empty(); }, kWait));
            EXPECT_EQ(traced("Ravlo HookStart: "), "Ravlo HookStart: no taskbar\n");
            const std::string load = traced("Ravlo settings document load: ");
            EXPECT_NE(load.find("Horalu.xml: not a document of ours, set aside\n"), std::string::npos) << load;
        } else {
            PumpFor(500);
            EXPECT_EQ(output.LinesOf(ravlo.pid()), std::vector<std::string>()) << "nothing at all";
        }
        PressOk(box);
        ASSERT_TRUE(ravlo.WaitForExit(kWait));
    }
    SetTraceSwitch(false);
}

TEST_F(TrayProgram, TakesTheClockOverAgainAfterATaskbarRestart) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    const HWND oldClock = standin_->clock();
    ASSERT_TRUE(standin_->Restart());
    ASSERT_NE(standin_->clock(), oldClock);
    const ULONGLONG from = GetTickCount64();
    ASSERT_TRUE(WaitForTakeover(5000)) << "the new clock was not taken over";
    EXPECT_LT(GetTickCount64() - from, 2500u);
    EXPECT_TRUE(ravlo.Running());
    const Image face = Capture();
    EXPECT_TRUE(Find(face, IsWhite).found());
    EXPECT_FALSE(Find(face, IsYellow).found());
}

// "TaskbarCreated" also comes when the main display's DPI changes, and from
// anyone: with the same clock still ours, the program sends its records
// again and stays.
TEST_F(TrayProgram, TaskbarCreatedWhileTheShellLivesKeepsTheClock) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    ASSERT_EQ(standin_->Control(L"spy"), 1);
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"spy-settings") == 1; }, kWait)) << "the records again";
    PumpFor(1500);  // past the re-hook timer a taskbar restart would start
    EXPECT_TRUE(ravlo.Running());
    EXPECT_EQ(standin_->Control(L"spy-settings"), 1);
    EXPECT_EQ(CountMessageBoxes(ravlo.pid()), 0);
    const Image face = Capture();
    EXPECT_TRUE(Find(face, IsWhite).found()) << "still ours";
    EXPECT_FALSE(Find(face, IsYellow).found());
}

// A shell that answers nothing for seconds: the program's restore, asked on a
// "TaskbarCreated", times out, and the program takes the clock over again.
// The restore then runs after all, and its notice comes late: it must not end
// a program that holds the clock.
TEST_F(TrayProgram, ALateRestoreNeverEndsAProgramThatTookTheClockAgain) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    const HWND main = main_;
    // Longer than the clock question (1 s) and the restore's wait (5 s) together.
    ASSERT_EQ(standin_->Control(L"stall 8000"), 1);
    PostMessageW(main, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    PumpFor(200);
    EXPECT_EQ(standin_->Control(L"own-clock"), 0) << "taken again once the shell answers";  // waits out the stall
    ASSERT_TRUE(WaitForTakeover());
    PumpFor(2000);
    EXPECT_TRUE(ravlo.Running()) << "the late restore closed the program";
    EXPECT_EQ(standin_->Control(L"own-clock"), 0);
    const Image face = Capture();
    EXPECT_TRUE(Find(face, IsWhite).found());
    EXPECT_FALSE(Find(face, IsYellow).found());
}

// A new taskbar while the old one lives on, with shells that lay themselves
// out at once: the program gives the old clock back for good (the layout's
// query meets the hook before HookEnd removes it) and takes the new one over.
TEST_F(TrayProgram, ANewTaskbarGetsTheClockAndTheOldOneKeepsItsOwn) {
    ASSERT_TRUE(StartedAndTakenOver(L"--eager-layout"));
    RavloProcess& ravlo = *ravlo_;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(testing::Message() << "round " << i);
        auto old = std::move(standin_);
        old->Control(L"retire");  // the new taskbar is the one the program finds
        StartTaskbar(L"--eager-layout");
        ASSERT_TRUE(PumpUntil([&] { return old->Control(L"own-clock") == 1; }, kWait)) << "the old clock given back";
        ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"own-clock") == 0; }, kWait)) << "the new one taken";
        EXPECT_EQ(old->Control(L"layout; own-clock"), 1) << "and kept";
        EXPECT_EQ(LOWORD(old->Control(L"ask")), 64);
        ASSERT_TRUE(old->Quit());
    }
    EXPECT_TRUE(ravlo.Running());
    ASSERT_TRUE(WaitForTakeover());
    PostMessageW(ravlo.WaitForMainWindow(100), WM_CLOSE, 0, 0);
    ASSERT_TRUE(ravlo.WaitForExit(kWait));
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"own-clock") == 1; }, kWait));
}

// A copy killed while the clock is ours: the restore message sent straight
// to the clock gives it back; a new copy takes it over within a second; the
// next copy of the same files, finding the clock still ours, is told of it;
// closing that one gives the shell its own clock back.
TEST_F(TrayProgram, AfterACopyIsKilledTheNextOneCanGiveTheClockBack) {
    ASSERT_NO_FATAL_FAILURE(KillACopyThatHoldsTheClock());
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(standin_->clock(), MessageId(ClockMessage::kRestoreClock), 0, 0, SMTO_NORMAL, kWait, &ignored);
    EXPECT_EQ(standin_->Control(L"own-clock"), 1) << "given back straight away";
    EXPECT_TRUE(standin_->Alive());

    RavloProcess& second = StartProgram();
    ASSERT_NE(second.WaitForMainWindow(kWait), nullptr);
    ULONGLONG from = GetTickCount64();
    ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"own-clock") == 0; }, kWait));
    EXPECT_LT(GetTickCount64() - from, 1000u);
    ASSERT_TRUE(WaitForTakeover());
    second.Kill();
    ASSERT_TRUE(second.WaitForExit(kWait));

    ASSERT_EQ(standin_->Control(L"spy"), 1);
    RavloProcess& third = StartProgramIn(folders_.back());
    const HWND main = third.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    from = GetTickCount64();
    ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"spy-settings") >= 1; }, kWait)) << "its records arrive";
    EXPECT_LT(GetTickCount64() - from, 1000u);
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(third.WaitForExit(kWait));
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"own-clock") == 1; }, kWait));
    EXPECT_EQ(standin_->Control(L"layout; own-clock"), 1);
    EXPECT_EQ(LOWORD(standin_->Control(L"ask")), 64) << "the shell's own clock answers";
    EXPECT_TRUE(PumpUntil([&] { return Find(Capture(), IsYellow).found(); }, kWait));
}

// A copy from other files (another install, or the library an upgrade
// renamed) while a dead copy's library still runs the clock: the new one
// takes the clock over from the shell itself and gives the shell's own back.
TEST_F(TrayProgram, ACopyFromOtherFilesTakesOverFromADeadOne) {
    ASSERT_NO_FATAL_FAILURE(KillACopyThatHoldsTheClock(L""));
    const LRESULT deadCopys = standin_->Control(L"proc");
    RavloProcess& second = StartProgram();  // a folder of its own
    const HWND main = second.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"proc") != deadCopys; }, kWait)) << "taken over";
    EXPECT_EQ(standin_->Control(L"own-clock"), 0);
    ASSERT_TRUE(WaitForTakeover());
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(second.WaitForExit(kWait));
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"own-clock") == 1; }, kWait));
    EXPECT_EQ(LOWORD(standin_->Control(L"ask")), 64);
    EXPECT_TRUE(PumpUntil([&] { return Find(Capture(), IsYellow).found(); }, kWait));
}

TEST_F(TrayProgram, HoverShowsThePanelAndClicksToggleIt) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    const HWND panel = FindWindowOf(ravlo.pid(), kPanelClass);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(IsWindowVisible(panel));
    RECT clock;
    GetWindowRect(standin_->clock(), &clock);

    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    ULONGLONG from = GetTickCount64();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 2000)) << "hover";
    EXPECT_LE(GetTickCount64() - from, 1000u);
    RECT r;
    GetWindowRect(panel, &r);
    EXPECT_EQ(r.right - r.left, 338);
    RECT bar;
    GetWindowRect(standin_->taskbar(), &bar);
    EXPECT_EQ(r.bottom, bar.top - 12) << "above the taskbar, 12 px apart";
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN) - 12) << "12 px from the screen's edge";

    // Onto the panel: it stays; anywhere else: it goes.
    SetCursorPos(r.left + 50, r.top + 50);
    PumpFor(1000);
    EXPECT_TRUE(IsWindowVisible(panel));
    SetCursorPos(10, 10);
    from = GetTickCount64();
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(panel); }, 2000)) << "leaving";
    EXPECT_LE(GetTickCount64() - from, 1000u);

    // Clicks while hovering: the first leaves the panel open, the second hides it.
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 2000));
    PostMessageW(standin_->clock(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PumpFor(300);
    EXPECT_TRUE(IsWindowVisible(panel));
    PostMessageW(standin_->clock(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(panel); }, 1000)) << "the second click hides";
    // Hidden by a click, it stays hidden while the pointer stays, and shows
    // again once the pointer has left the clock and come back.
    PumpFor(1500);
    EXPECT_FALSE(IsWindowVisible(panel)) << "no hover check shows it again under the pointer";
    SetCursorPos(10, 10);
    PumpFor(300);
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 1500)) << "back on the clock";

    // A click, then away: leaving closes the panel though the toggle is set.
    PostMessageW(standin_->clock(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PumpFor(200);
    SetCursorPos(10, 10);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(panel); }, 1500));
}

// The clock forwards the right-click to the program, which opens its menu at the cursor.
HWND OpenMenuAt(const StandinProcess& standin, DWORD pid, POINT at) {
    SetCursorPos(at.x, at.y);
    PostMessageW(standin.clock(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(standin.clock()), MAKELPARAM(at.x, at.y));
    HWND menu = nullptr;
    PumpUntil([&] { return (menu = FindWindowOf(pid, L"#32768")) != nullptr && IsWindowVisible(menu); }, kWait);
    return menu;
}

// Dark pixels in the menu's left margin, where check marks are drawn, as the
// screen shows it (the window's own pixels, read from another process, may
// not be there yet on the first menu the program opens).
int MarginInk(HWND menuWindow, const std::wstring& tag) {
    RECT r{};
    GetWindowRect(menuWindow, &r);
    const Image shot = CaptureScreen(r, OutputPath(TestName() + tag + L".bmp"));
    int ink = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < std::min(shot.width, 18); ++x)
            if (Red(shot.At(x, y)) + Green(shot.At(x, y)) + Blue(shot.At(x, y)) < 200) ++ink;
    return ink;
}

void Choose(HWND menuWindow, wchar_t mnemonic) {
    PostMessageW(menuWindow, WM_KEYDOWN, static_cast<WPARAM>(towupper(mnemonic)), 0);
    PostMessageW(menuWindow, WM_CHAR, mnemonic, 0);
}

TEST_F(TrayProgram, TheMenuOpensAboveTheBarAndTogglesTheWeatherFace) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    ASSERT_EQ(standin_->Control(L"spy"), 1);
    RECT clock, bar;
    GetWindowRect(standin_->clock(), &clock);
    GetWindowRect(standin_->taskbar(), &bar);
    const POINT at{clock.left + 10, clock.top + 5};

    SetCursorPos(at.x, at.y);
    PostMessageW(standin_->clock(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(standin_->clock()),
                 MAKELPARAM(at.x, at.y));
    const ULONGLONG t0 = GetTickCount64();
    HWND lastFg = nullptr;
    HWND lastM = nullptr;
    BOOL lastV = -1;
    while (GetTickCount64() - t0 < 8000) {
        HWND fg = GetForegroundWindow();
        HWND m = FindWindowOf(ravlo.pid(), L"#32768");
        BOOL v = m ? IsWindowVisible(m) : -1;
        if (fg != lastFg || m != lastM || v != lastV) {
            wchar_t cls[64] = {};
            GetClassNameW(fg, cls, 64);
            DWORD pid = 0;
            GetWindowThreadProcessId(fg, &pid);
            fprintf(stderr, "DBG %llu fg %p %ls pid %lu ours %lu menu %p vis %d\n", GetTickCount64() - t0,
                    static_cast<void*>(fg), cls, pid, ravlo.pid(), static_cast<void*>(m), v);
            lastFg = fg;
            lastM = m;
            lastV = v;
        }
        PumpFor(5);
    }
    HWND menu = OpenMenuAt(*standin_, ravlo.pid(), at);
    ASSERT_NE(menu, nullptr) << "no menu";
    RECT r;
    GetWindowRect(menu, &r);
    // From the bar's top edge, level with the pointer, moved only as far as
    // the screen's edge needs; the clock stays in sight.
    EXPECT_EQ(r.bottom, bar.top);
    EXPECT_TRUE(r.left == at.x || r.right == GetSystemMetrics(SM_CXSCREEN));
    RECT both{};
    EXPECT_FALSE(IntersectRect(&both, &r, &clock)) << "over the clock";
    const int inkFirst = MarginInk(menu, L"-first");
    Choose(menu, L'd');
    ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"spy-settings") == 1; }, kWait)) << "no settings record";
    const LRESULT first = standin_->Control(L"spy-flag");
    EXPECT_EQ(standin_->Control(L"spy-period"), 3000);

    menu = OpenMenuAt(*standin_, ravlo.pid(), at);
    ASSERT_NE(menu, nullptr);
    const int inkSecond = MarginInk(menu, L"-second");
    Choose(menu, L'd');
    ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"spy-settings") == 2; }, kWait));
    EXPECT_EQ(standin_->Control(L"spy-flag"), first ? 0 : 1) << "each choice inverts the flag";
    // The menu that showed the flag on carries the mark.
    if (first == 1)
        EXPECT_GT(inkSecond, inkFirst);
    else
        EXPECT_GT(inkFirst, inkSecond);
}

// The switch of the menu stays in memory: a restart without the dialog
// brings back the stored flag.
TEST_F(TrayProgram, TheMenuSwitchIsNotStored) {
    CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
    CreateDirectoryW(configFolder_.c_str(), nullptr);
    ASSERT_TRUE(WriteTextFile(configFolder_ + L"\\" + kSettingsFile,
                              "<?xml version=\"1.0\"?><Horalu><ShowSwitch Show=\"false\"/></Horalu>"));
    StartTaskbar();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        RavloProcess& ravlo = StartProgram();
        const HWND main = ravlo.WaitForMainWindow(kWait);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return !(GetClassLongPtrW(standin_->clock(), GCL_STYLE) & CS_DBLCLKS); }, kWait));
        PumpFor(300);
        ASSERT_EQ(standin_->Control(L"spy"), 1);
        const LRESULT before = standin_->Control(L"spy-settings");
        PostMessageW(main, WM_COMMAND, ID_SWITCH_WEATHER, 0);
        // The takeover's own records may come after the spy: the toggle's,
        // queued after them, is the one with the flag set.
        EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"spy-flag") == 1; }, kWait))
            << "from the stored false, whatever the last run did";
        EXPECT_GT(standin_->Control(L"spy-settings"), before);
        PostMessageW(main, WM_CLOSE, 0, 0);
        ASSERT_TRUE(ravlo.WaitForExit(kWait));
        EXPECT_NE(DumpXmlFile(configFolder_ + L"\\" + kSettingsFile).find(L"Show=false"), std::wstring::npos);
    }
}

TEST_F(TrayProgram, ExitFromTheMenuGivesTheClockBackAndEnds) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    RECT clock;
    GetWindowRect(standin_->clock(), &clock);
    const HWND menu = OpenMenuAt(*standin_, ravlo.pid(), {clock.left + 10, clock.top + 5});
    ASSERT_NE(menu, nullptr);
    Choose(menu, L'x');
    DWORD code = 1234;
    ASSERT_TRUE(ravlo.WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(PumpUntil([&] { return Find(Capture(), IsYellow).found(); }, kWait)) << "the shell's own clock";
}

TEST_F(TrayProgram, ThePanelIsALayeredToolWindowThatFollowsTheTaskbar) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    const HWND main = main_;
    const HWND panel = FindWindowOf(ravlo.pid(), kPanelClass);
    ASSERT_NE(panel, nullptr);
    // Layered from the start, though it draws only while shown.
    EXPECT_TRUE(GetWindowLongPtrW(panel, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FALSE(IsWindowVisible(panel));
    const LONG_PTR exStyle = GetWindowLongPtrW(panel, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_EQ(GetClassLongPtrW(panel, GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_NE(GetWindow(panel, GW_OWNER), nullptr) << "owned: no shell gives it a task button";
    EXPECT_NE(GetWindow(panel, GW_OWNER), main);

    // The taskbar comes back on the left; a settings change moves the panel.
    ASSERT_TRUE(standin_->Quit());
    standin_ = std::make_unique<StandinProcess>(L"--edge left");
    ASSERT_TRUE(standin_->started());
    ASSERT_TRUE(PumpUntil([&] { return Find(Capture(), IsWhite).found(); }, 5000))
        << "the new clock was not taken over";
    RECT bar{}, r{};
    GetWindowRect(standin_->taskbar(), &bar);
    SendMessageW(main, WM_SETTINGCHANGE, 0, 0);
    GetWindowRect(panel, &r);
    EXPECT_EQ(r.left, bar.right + 12);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN) - 12);
    EXPECT_EQ(r.right - r.left, 338);
    EXPECT_TRUE(ravlo.Running());
}

TEST_F(TrayProgram, CloseGivesTheShellItsClockBack) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    const HWND main = main_;
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 1234;
    ASSERT_TRUE(ravlo.WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
    // The shell's own clock paints again, and nothing of ours is left on it.
    EXPECT_TRUE(PumpUntil(
        [&] {
            const Image face = Capture();
            return Find(face, IsYellow).found() && !Find(face, IsWhite).found();
        },
        kWait));
    EXPECT_TRUE(standin_->Alive());
}

// --- leaving the shell -------------------------------------------------------

// While the clock is ours the library holds itself in the shell with a
// window of its own there; after the exit, nothing of it is left in the
// stand-in's window tree or module list, the clock has the shell's own
// procedure, and the file can be renamed and deleted while the shell runs on.
TEST_F(TrayProgram, AfterTheExitTheLibraryLeavesTheShellAndItsFileCanGo) {
    ASSERT_TRUE(StartedAndTakenOver());
    ASSERT_EQ(HasModule(standin_->pid(), kHookLibraryFileName), true) << "the hook loaded it";
    EXPECT_EQ(LibraryWindowsOf(standin_->pid()).size(), 1u) << "its watch window";
    PostMessageW(main_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(ravlo_->WaitForExit(kWait));
    EXPECT_TRUE(LibraryLeftTheShell());
    EXPECT_EQ(standin_->Control(L"own-clock"), 1);
    EXPECT_TRUE(LibraryFileCanGo(folders_.back()));
    EXPECT_TRUE(standin_->Alive());
    EXPECT_TRUE(PumpUntil([&] { return Find(Capture(), IsYellow).found(); }, kWait)) << "the shell's own clock";
}

// A copy killed while it holds the clock: the clock stays ours for 10 s, for
// a successor; then the library gives it back as an exit would and leaves.
TEST_F(TrayProgram, AKilledCopysClockIsGivenBackAfterTenSecondsAndTheLibraryLeaves) {
    ASSERT_NO_FATAL_FAILURE(KillACopyThatHoldsTheClock());
    const ULONGLONG killed = GetTickCount64();
    // Only the shell holds the library now, and so its file.
    EXPECT_FALSE(DeleteFileW((folders_.back() + L"\\" + kHookLibraryFileName).c_str()));
    ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"own-clock") == 1; }, 20000)) << "never given back";
    const ULONGLONG after = GetTickCount64() - killed;
    EXPECT_GE(after, 9500u) << "given back before a successor had its 10 s";
    EXPECT_LE(after, 13000u);
    EXPECT_EQ(LOWORD(standin_->Control(L"layout; ask")), 64) << "the shell's own clock answers";
    EXPECT_TRUE(LibraryLeftTheShell());
    EXPECT_TRUE(LibraryFileCanGo(folders_.back()));
    EXPECT_TRUE(PumpUntil([&] { return Find(Capture(), IsYellow).found(); }, kWait)) << "the shell's own clock";
    EXPECT_TRUE(standin_->Alive());

    // The next start takes it over afresh.
    folders_.clear();
    RavloProcess& next = StartProgram();
    main_ = next.WaitForMainWindow(kWait);
    ASSERT_NE(main_, nullptr);
    EXPECT_TRUE(WaitForTakeover());
    EXPECT_EQ(standin_->Control(L"own-clock"), 0);
}

// A successor within the 10 s takes the clock on as it is: the clock is
// never given back in between, nor when the 10 s are up; the successor's
// exit then gives it back, and the library leaves.
TEST_F(TrayProgram, ASuccessorWithinTenSecondsTakesTheClockOnWithoutARestore) {
    ASSERT_NO_FATAL_FAILURE(KillACopyThatHoldsTheClock());
    const ULONGLONG killed = GetTickCount64();
    ASSERT_EQ(standin_->Control(L"spy"), 1);
    bool givenBack = false;
    const auto watch = [&](ULONGLONG untilMs) {
        return PumpUntil(
            [&] {
                givenBack = givenBack || standin_->Control(L"own-clock") == 1;
                return GetTickCount64() - killed >= untilMs;
            },
            static_cast<DWORD>(untilMs + 1000));
    };
    watch(5000);
    RavloProcess& successor = StartProgramIn(folders_.back());
    const HWND main = successor.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"spy-settings") >= 1; }, kWait)) << "its records arrive";
    EXPECT_LT(GetTickCount64() - killed, 10000u) << "the successor came too late for this test";
    watch(14000);
    EXPECT_FALSE(givenBack);
    EXPECT_EQ(HasModule(standin_->pid(), kHookLibraryFileName), true);
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(successor.WaitForExit(kWait));
    EXPECT_EQ(standin_->Control(L"own-clock"), 1);
    EXPECT_TRUE(LibraryLeftTheShell());
}

// Asked whether the session may end, the program says yes and waits: the
// shutdown may still be cancelled. Only the end itself gives the clock back,
// before the answer, and ends the program.
TEST_F(TrayProgram, TheSessionsEndRestoresTheClockBeforeItAnswersAndACancelledOneChangesNothing) {
    ASSERT_TRUE(StartedAndTakenOver());
    RavloProcess& ravlo = *ravlo_;
    const HWND main = main_;
    const LRESULT ours = standin_->Control(L"ask");
    ASSERT_NE(LOWORD(ours), 64) << "our clock answers the size query";
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_ENDSESSION, FALSE, 0, SMTO_NORMAL, 10000, &answer));
    PumpFor(300);
    EXPECT_TRUE(ravlo.Running()) << "a cancelled shutdown";
    EXPECT_EQ(standin_->Control(L"ask"), ours) << "the clock is still ours";

    ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer));
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer));
    // Already restored when the answer arrives.
    EXPECT_EQ(LOWORD(standin_->Control(L"ask")), 64) << "the shell's own clock answers again";
    DWORD code = 1234;
    ASSERT_TRUE(ravlo.WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(TrayProgram, FirstStartWritesTheDefaultSettings) {
    ASSERT_TRUE(StartedAndTakenOver());
    EXPECT_EQ(DumpXmlFile(configFolder_ + L"\\" + kSettingsFile),
              L"Horalu{DateFormat(FormatIndex=0) SwitchTime(TimeCount=0) SwitchOrder(Order=0) ShowSwitch(Show=false) "
              L"AllTaskbars(Show=true)}");
    EXPECT_EQ(DumpXmlFile(configFolder_ + L"\\" + kWeatherFile), L"WeatherList");
}

// Settings files that are not the program's: one box at start, the file kept
// as it was under a name of its own, a new one with the defaults, and the
// clock running with them. The weather document gets the same treatment.
TEST_F(TrayProgram, AnUnreadableSettingsFileIsKeptAsideWithOneBox) {
    const std::string huge = "<Horalu><DateFormat FormatString='HH:ff:ss' FormatIndex='-1'/>" +
                             std::string(2 * 1024 * 1024, ' ') + "</Horalu>";
    struct Case {
        const char* what;
        std::string settings;
    };
    const Case cases[] = {
        {"another root", "<?xml version='1.0'?><Other><DateFormat FormatString='HH:ff:ss' FormatIndex='-1'/></Other>"},
        {"garbage", "\x01\x02 not a settings file"},
        {"cut off", "<?xml version='1.0'?><Horalu><DateFormat FormatString='HH:ff:ss' Form"},
        {"a DTD",
         "<?xml version='1.0'?><!DOCTYPE Horalu SYSTEM '\\\\127.0.0.1\\share\\x.dtd'>"
         "<Horalu><DateFormat FormatString='HH:ff:ss' FormatIndex='-1'/></Horalu>"},
        {"over 1 MiB", huge},
    };
    CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
    CreateDirectoryW(configFolder_.c_str(), nullptr);
    StartTaskbar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring file = configFolder_ + L"\\" + kSettingsFile;
        ASSERT_TRUE(WriteTextFile(file, c.settings));
        RavloProcess& ravlo = StartProgram();
        MessageBoxInfo box;
        ASSERT_TRUE(WaitForMessageBox(ravlo.pid(), kWait, &box));
        EXPECT_NE(box.text.find(L"Horalu.xml.unreadable-"), std::wstring::npos) << "says where the file went";
        PressOk(box);
        ASSERT_TRUE(WaitForTakeover()) << "the default format";
        PumpFor(500);
        EXPECT_EQ(CountMessageBoxes(ravlo.pid()), 0) << "one box only";
        EXPECT_EQ(DumpXmlFile(file),
                  L"Horalu{DateFormat(FormatIndex=0) SwitchTime(TimeCount=0) SwitchOrder(Order=0) "
                  L"ShowSwitch(Show=false) AllTaskbars(Show=true)}");
        WIN32_FIND_DATAW found;
        const HANDLE find = FindFirstFileW((file + L".unreadable-*").c_str(), &found);
        ASSERT_NE(find, INVALID_HANDLE_VALUE) << "kept aside";
        FindClose(find);
        const std::wstring kept = configFolder_ + L"\\" + found.cFileName;
        EXPECT_EQ(ReadBytes(kept), c.settings) << "as it was";
        DeleteFileW(kept.c_str());
        PostMessageW(ravlo.WaitForMainWindow(100), WM_CLOSE, 0, 0);
        ASSERT_TRUE(ravlo.WaitForExit(kWait));
    }

    // A read-only file is read and written as before: nothing lost, no box.
    const std::wstring file = configFolder_ + L"\\" + kSettingsFile;
    ASSERT_TRUE(WriteTextFile(file,
                              "<?xml version='1.0'?><Horalu><DateFormat FormatString='HH:ff:ss' FormatIndex='-1'/>"
                              "<SwitchTime TimeCount='5'/><SwitchOrder Order='2'/><ShowSwitch Show='true'/></Horalu>"));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    RavloProcess& ravlo = StartProgram();
    const HWND main = ravlo.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(
        PumpUntil([&] { return LOWORD(standin_->Control(L"ask")) == ExpectedClockWidth(font_, L"HH:ff:ss"); }, kWait));
    EXPECT_EQ(CountMessageBoxes(ravlo.pid()), 0);
    EXPECT_NE(DumpXmlFile(file).find(L"FormatString=HH:ff:ss"), std::wstring::npos);
}

TEST_F(TrayProgram, KeepsItsSettingsAcrossRestarts) {
    const std::wstring format = L"HH:ff:ss";
    const int expected = ExpectedClockWidth(font_, format);
    ASSERT_NE(expected, ExpectedClockWidth(font_, kDefaultFormat));
    CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
    CreateDirectoryW(configFolder_.c_str(), nullptr);
    const std::wstring file = configFolder_ + L"\\" + kSettingsFile;
    ASSERT_TRUE(WriteTextFile(
        file,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Horalu>"
        "<DateFormat FormatString=\"HH:ff:ss\" FormatIndex=\"-1\"/><SwitchTime TimeCount=\"5\"/>"
        "<SwitchOrder Order=\"2\"/><ShowSwitch Show=\"TRUE\"/><AllTaskbars Show=\"true\"/></Horalu>\r\n"));
    const std::wstring stored = DumpXmlFile(file);
    const FILETIME written = WriteTime(file);

    StartTaskbar();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        RavloProcess& ravlo = StartProgram();
        const HWND main = ravlo.WaitForMainWindow(kWait);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return LOWORD(standin_->Control(L"ask")) == expected; }, kWait))
            << "the clock answers for the stored format";
        const Image face = Capture(L"-run" + std::to_wstring(run));
        EXPECT_TRUE(Find(face, IsWhite).found()) << "painted by the program";
        EXPECT_EQ(DumpXmlFile(file), stored);
        const FILETIME now = WriteTime(file);
        EXPECT_EQ(CompareFileTime(&written, &now), 0) << "nothing to write when every value is there";
        PostMessageW(main, WM_CLOSE, 0, 0);
        ASSERT_TRUE(ravlo.WaitForExit(kWait));
    }
}

}  // namespace
