// The real Ravlo.exe on Wine's own explorer taskbar, a shell nobody here
// wrote (scripts/wine-desktop --taskbar runs this program inside explorer
// /desktop=shell,1280x800, whose 20-pixel bar has no clock: the library makes
// its child clock there). After the exit nothing of ours is on the bar and the
// library is not in the explorer process; after a kill the bar is ours no
// more within 25 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/product_names.h"
#include "support/bmp.h"
#include "support/leftovers.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/test_files.h"
#include "support/test_name.h"

namespace {

using namespace testing_win;

constexpr DWORD kWait = 15000;
constexpr DWORD kOrphanedAtMost = 25000;

BOOL CALLBACK FindBar(HWND hwnd, LPARAM found) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    RECT r{};
    if (lstrcmpW(name, L"Shell_TrayWnd") == 0 && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r) && r.right > r.left &&
        r.bottom > r.top) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The explorer's taskbar: the visible, sized "Shell_TrayWnd".
HWND ExplorerBar() {
    HWND bar = nullptr;
    EnumWindows(&FindBar, reinterpret_cast<LPARAM>(&bar));
    return bar;
}

class ExplorerTaskbar : public ::testing::Test {
protected:
    void SetUp() override {
        bar_ = ExplorerBar();
        ASSERT_NE(bar_, nullptr) << "no explorer taskbar: run this inside scripts/wine-desktop --taskbar";
        GetWindowThreadProcessId(bar_, &explorer_);
        ASSERT_EQ(HasModule(explorer_, kHookLibraryFileName), false) << "the library is there before we start";
        const std::wstring root = FreshFolder(TestName());
        const std::wstring appData = root + L"\\AppData";
        CreateDirectoryW(appData.c_str(), nullptr);
        SetAppDataFolder(appData);
        folder_ = MakeProgramFolder(TestName() + L"\\app");
    }

    void TearDown() override {
        if (ravlo_ && ravlo_->Running()) {
            PostMessageW(FindWindowOf(ravlo_->pid(), kMainWindowClass), WM_CLOSE, 0, 0);
            if (!ravlo_->WaitForExit(5000)) ravlo_->Kill();
        }
    }

    // The program started, and its clock on the bar.
    ::testing::AssertionResult StartedWithOurClock() {
        ravlo_ = std::make_unique<RavloProcess>(folder_);
        if (!ravlo_->started()) return ::testing::AssertionFailure() << "the program did not start";
        if (!PumpUntil([&] { return OursOnTheBar() > 0; }, kWait))
            return ::testing::AssertionFailure() << "no clock of ours on the bar";
        if (HasModule(explorer_, kHookLibraryFileName) != true)
            return ::testing::AssertionFailure() << "the library is not in the explorer process";
        return ::testing::AssertionSuccess();
    }

    // Our windows on the bar: the library's child clocks among its children,
    // and any window of the program's over it.
    std::size_t OursOnTheBar() const {
        std::size_t n = 0;
        for (HWND c = FindWindowExW(bar_, nullptr, kChildClockClass, nullptr); c;
             c = FindWindowExW(bar_, c, kChildClockClass, nullptr))
            ++n;
        if (ravlo_ && FindWindowOf(ravlo_->pid(), kFallbackClockClass)) ++n;
        return n;
    }

    // Nothing of ours left: not on the bar, no window of the library's in
    // the explorer process, the library out of its module list.
    bool NothingOfOursLeft() const {
        return OursOnTheBar() == 0 && LibraryWindowsOf(explorer_).empty() &&
               HasModule(explorer_, kHookLibraryFileName) == false;
    }

    // The bar as it draws itself, children included, for a look afterwards.
    void SaveBar(const std::wstring& tag) { CaptureClient(bar_, OutputPath(TestName() + tag + L".bmp")); }

    HWND bar_ = nullptr;
    DWORD explorer_ = 0;
    std::wstring folder_;
    std::unique_ptr<RavloProcess> ravlo_;
};

TEST_F(ExplorerTaskbar, AfterTheExitNothingOfOursIsLeft) {
    ASSERT_TRUE(StartedWithOurClock());
    PumpFor(1000);
    SaveBar(L"-ours");
    PostMessageW(FindWindowOf(ravlo_->pid(), kMainWindowClass), WM_CLOSE, 0, 0);
    DWORD code = 1234;
    ASSERT_TRUE(ravlo_->WaitForExit(kWait, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(PumpUntil([&] { return NothingOfOursLeft(); }, kWait))
        << "on the bar: " << OursOnTheBar() << "; the library's windows: " << LibraryWindowsOf(explorer_).size()
        << "; the library loaded: " << (HasModule(explorer_, kHookLibraryFileName) == true);
    SaveBar(L"-after");
    const std::wstring file = folder_ + L"\\" + kHookLibraryFileName;
    EXPECT_TRUE(DeleteFileW(file.c_str())) << "the file is free: error " << GetLastError();
}

TEST_F(ExplorerTaskbar, AfterAKillTheBarIsOursNoMoreWithin25Seconds) {
    ASSERT_TRUE(StartedWithOurClock());
    ravlo_->Kill();
    ASSERT_TRUE(ravlo_->WaitForExit(kWait));
    const ULONGLONG killed = GetTickCount64();
    EXPECT_GT(OursOnTheBar(), 0u) << "the clock waits for a successor";
    EXPECT_TRUE(PumpUntil([&] { return NothingOfOursLeft(); }, kOrphanedAtMost))
        << "on the bar: " << OursOnTheBar() << "; the library's windows: " << LibraryWindowsOf(explorer_).size()
        << "; the library loaded: " << (HasModule(explorer_, kHookLibraryFileName) == true);
    EXPECT_GE(GetTickCount64() - killed, 9500u) << "gone before a successor had its 10 s";
    SaveBar(L"-after");
}

}  // namespace
