// The real Ravlo.exe against the stand-in taskbar: start-up, the takeover,
// the data files, one copy per user, failures at start, taskbar restarts,
// the popup's hover and click handling, and the ways the program ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hook/clock_protocol.h"
#include "support/bmp.h"
#include "support/clock_font.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"

namespace {

using namespace testing_win;

constexpr DWORD kWait = 8000;
const std::wstring kDefaultFormat = L"yyyy-mm-dd  HH:ff\\nMD ddd";

std::wstring TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    return std::wstring(name.begin(), name.end());
}

std::string ReadBytes(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return {};
    std::string bytes(GetFileSize(f, nullptr), '\0');
    DWORD read = 0;
    ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(f);
    bytes.resize(read);
    return bytes;
}

std::string Gbk(const std::wstring& text) {
    const int n = WideCharToMultiByte(936, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(936, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

FILETIME WriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

class TrayProgram : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = FreshFolder(TestName());
        appData_ = root_ + L"\\AppData";
        CreateDirectoryW(appData_.c_str(), nullptr);
        SetAppDataFolder(appData_);
        configFolder_ = appData_ + L"\\Ravlo\\Config";
    }

    void TearDown() override {
        for (auto& p : programs_)
            if (p->Running()) {
                PostMessageW(FindWindowOf(p->pid(), L"_Vexmo_LunarCalendar"), WM_CLOSE, 0, 0);
                if (!p->WaitForExit(5000)) p->Kill();
            }
        programs_.clear();
        standin_.reset();
    }

    void StartTaskbar(const std::wstring& arguments = L"") {
        standin_ = std::make_unique<StandinProcess>(arguments);
        ASSERT_TRUE(standin_->started());
    }

    RavloProcess& StartProgram(bool withHookLibrary = true) {
        const std::wstring folder =
            MakeProgramFolder(TestName() + L"\\app" + std::to_wstring(programs_.size()), withHookLibrary);
        programs_.push_back(std::make_unique<RavloProcess>(folder));
        EXPECT_TRUE(programs_.back()->started());
        return *programs_.back();
    }

    // The clock answers for the default format once the program has sent it.
    bool WaitForTakeover(DWORD timeoutMs = kWait) {
        const int expected = ExpectedClockWidth(font_, kDefaultFormat);
        return PumpUntil(
            [&] {
                const LRESULT answer = standin_->Control(L"ask");
                return LOWORD(answer) == expected || LOWORD(answer) == ExpectedClockWidth(font_, kDefaultFormat);
            },
            timeoutMs);
    }

    Image Capture(const std::wstring& tag = L"") {
        const std::wstring path = OutputPath(TestName() + tag + L".bmp");
        DeleteFileW(path.c_str());
        standin_->Control(L"save " + path);
        return ReadBmp(path);
    }

    std::wstring root_, appData_, configFolder_;
    std::unique_ptr<StandinProcess> standin_;
    std::vector<std::unique_ptr<RavloProcess>> programs_;
    ClockFont font_;
};

TEST_F(TrayProgram, StartsTakesTheClockOverAndPaintsTheDefaultFormat) {
    StartTaskbar();
    RavloProcess& ravlo = StartProgram();
    const HWND main = ravlo.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForTakeover()) << "the clock never answered for the default format";

    // A hidden main window with the program's title and styles.
    wchar_t title[128];
    GetWindowTextW(main, title, 128);
    EXPECT_STREQ(title, L"Tindra 1.0 Beta1 - Corvale");
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_TRUE(GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindow(main, GW_OWNER), standin_->taskbar()) << "owned by the notification area's window";

    const Image face = Capture();
    const int h = font_.LineHeight();
    const int top = (face.height - 2 * h) / 2;
    EXPECT_FALSE(Find(face, IsYellow).found());
    EXPECT_TRUE(Find(face, IsWhite, 0, top, -1, top + h).found());
    EXPECT_TRUE(Find(face, IsWhite, 0, top + h, -1, top + 2 * h).found());
}

TEST_F(TrayProgram, FirstStartInstallsHiddenDataFiles) {
    StartTaskbar();
    RavloProcess& first = StartProgram();
    ASSERT_NE(first.WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(WaitForTakeover());
    const std::wstring cities = configFolder_ + L"\\CityList.ini";
    const std::wstring page = configFolder_ + L"\\LunarCalendar.html";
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

    // The next start leaves the hidden copies alone, rewrites one that is no
    // longer hidden, and puts back one that was deleted.
    PostMessageW(first.WaitForMainWindow(100), WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitForExit(kWait));
    SetFileAttributesW(cities.c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteTextFile(cities, "changed");
    DeleteFileW(page.c_str());
    Sleep(50);
    RavloProcess& second = StartProgram();
    ASSERT_NE(second.WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(WaitForTakeover());
    EXPECT_EQ(ReadBytes(cities), bytes);
    EXPECT_TRUE(GetFileAttributesW(cities.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(GetFileAttributesW(page.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    // A hidden copy is not replaced: its time stays.
    const FILETIME citiesTime = WriteTime(cities);
    PostMessageW(second.WaitForMainWindow(100), WM_CLOSE, 0, 0);
    ASSERT_TRUE(second.WaitForExit(kWait));
    RavloProcess& third = StartProgram();
    ASSERT_NE(third.WaitForMainWindow(kWait), nullptr);
    const FILETIME after = WriteTime(cities);
    EXPECT_EQ(CompareFileTime(&citiesTime, &after), 0);
}

TEST_F(TrayProgram, ASecondStartShowsTheFirstCopyAndEnds) {
    StartTaskbar();
    RavloProcess& first = StartProgram();
    const HWND main = first.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForTakeover());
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
    EXPECT_EQ(FindWindowOf(second.pid(), L"_Vexmo_LunarCalendar"), nullptr);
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

TEST_F(TrayProgram, ATaskbarWithoutAClockIsReported) {
    StartTaskbar(L"--no-clock");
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

TEST_F(TrayProgram, TakesTheClockOverAgainAfterATaskbarRestart) {
    StartTaskbar();
    RavloProcess& ravlo = StartProgram();
    ASSERT_NE(ravlo.WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(WaitForTakeover());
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

TEST_F(TrayProgram, HoverShowsThePanelAndClicksToggleIt) {
    StartTaskbar();
    RavloProcess& ravlo = StartProgram();
    ASSERT_NE(ravlo.WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(WaitForTakeover());
    const HWND panel = FindWindowOf(ravlo.pid(), L"_Vexmo_LunarCalendar_FlowWindow");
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
    EXPECT_EQ(r.bottom, bar.top) << "on top of the taskbar";
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));

    // Onto the panel: it stays; anywhere else: it goes.
    SetCursorPos(r.left + 50, r.top + 50);
    PumpFor(1000);
    EXPECT_TRUE(IsWindowVisible(panel));
    SetCursorPos(10, 10);
    from = GetTickCount64();
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(panel); }, 2000)) << "leaving";
    EXPECT_LE(GetTickCount64() - from, 1000u);

    // Clicks while hovering: the first leaves the panel open, the second hides
    // it, and the next hover tick shows it again.
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 2000));
    PostMessageW(standin_->clock(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PumpFor(300);
    EXPECT_TRUE(IsWindowVisible(panel));
    PostMessageW(standin_->clock(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(panel); }, 1000)) << "the second click hides";
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 1500)) << "the hover shows again";

    // A click, then away: the hover check closes the panel though the toggle is set.
    PostMessageW(standin_->clock(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PumpFor(200);
    SetCursorPos(10, 10);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(panel); }, 1500));
}

TEST_F(TrayProgram, ThePanelIsALayeredToolWindowThatFollowsTheTaskbar) {
    StartTaskbar();
    RavloProcess& ravlo = StartProgram();
    const HWND main = ravlo.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForTakeover());
    const HWND panel = FindWindowOf(ravlo.pid(), L"_Vexmo_LunarCalendar_FlowWindow");
    ASSERT_NE(panel, nullptr);
    // Drawn once a second even while hidden: layered within the first ticks.
    EXPECT_TRUE(PumpUntil([&] { return (GetWindowLongPtrW(panel, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }, 2500));
    EXPECT_FALSE(IsWindowVisible(panel));
    const LONG_PTR exStyle = GetWindowLongPtrW(panel, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_EQ(GetClassLongPtrW(panel, GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_EQ(GetWindow(panel, GW_OWNER), nullptr);

    // The taskbar comes back on the left; a settings change moves the panel.
    ASSERT_TRUE(standin_->Quit());
    standin_ = std::make_unique<StandinProcess>(L"--edge left");
    ASSERT_TRUE(standin_->started());
    ASSERT_TRUE(PumpUntil([&] { return Find(Capture(), IsWhite).found(); }, 5000)) << "the new clock was not taken over";
    RECT bar{}, r{};
    GetWindowRect(standin_->taskbar(), &bar);
    SendMessageW(main, WM_SETTINGCHANGE, 0, 0);
    GetWindowRect(panel, &r);
    EXPECT_EQ(r.left, bar.right);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(r.right - r.left, 338);
    EXPECT_TRUE(ravlo.Running());
}

TEST_F(TrayProgram, CloseGivesTheShellItsClockBack) {
    StartTaskbar();
    RavloProcess& ravlo = StartProgram();
    const HWND main = ravlo.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForTakeover());
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 1234;
    ASSERT_TRUE(ravlo.WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
    PumpFor(200);
    const Image face = Capture();
    EXPECT_TRUE(Find(face, IsYellow).found());
    EXPECT_FALSE(Find(face, IsWhite).found());
    EXPECT_TRUE(standin_->Alive());
}

TEST_F(TrayProgram, EndOfSessionRestoresTheClockBeforeItAnswers) {
    StartTaskbar();
    RavloProcess& ravlo = StartProgram();
    const HWND main = ravlo.WaitForMainWindow(kWait);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForTakeover());
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    // Already restored when the answer arrives.
    EXPECT_EQ(LOWORD(standin_->Control(L"ask")), 64) << "the shell's own clock answers again";
    DWORD code = 1234;
    ASSERT_TRUE(ravlo.WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
}

}  // namespace
