// The real Ravlo.exe from a folder of its own, against the stand-in
// taskbar, with a configuration folder of its own per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/product_names.h"
#include "support/bmp.h"
#include "support/clock_font.h"
#include "support/leftovers.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/test_name.h"

namespace testing_win {

constexpr DWORD kWait = 8000;
const std::wstring kDefaultFormat = L"yyyy-mm-dd  HH:ff\\nMD ddd";

class TrayProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // Away from the clock, where a previous test may have left it.
        SetCursorPos(10, 10);
        root_ = FreshFolder(TestName());
        appData_ = root_ + L"\\AppData";
        CreateDirectoryW(appData_.c_str(), nullptr);
        SetAppDataFolder(appData_);
        configFolder_ = appData_ + L"\\Ravlo\\Config";
        documents_ = root_ + L"\\Documents";
        CreateDirectoryW(documents_.c_str(), nullptr);
        SetDocumentsFolder(documents_);
    }

    void TearDown() override {
        for (auto& p : programs_) Close(*p);
        programs_.clear();
        standin_.reset();
    }

    // Closes the program as a user would, or kills it when it does not end in time.
    static void Close(RavloProcess& program, DWORD timeoutMs = 5000) {
        if (!program.Running()) return;
        PostMessageW(FindWindowOf(program.pid(), kMainWindowClass), WM_CLOSE, 0, 0);
        if (!program.WaitForExit(timeoutMs)) program.Kill();
    }

    void StartTaskbar(const std::wstring& arguments = L"") {
        standin_ = std::make_unique<StandinProcess>(arguments);
        ASSERT_TRUE(standin_->started());
    }

    RavloProcess& StartProgram(bool withHookLibrary = true) {
        return StartProgramIn(
            MakeProgramFolder(TestName() + L"\\app" + std::to_wstring(programs_.size()), withHookLibrary));
    }

    // A copy from `folder` (MakeProgramFolder's, or one an earlier copy ran
    // from: the same files).
    RavloProcess& StartProgramIn(const std::wstring& folder) {
        programs_.push_back(std::make_unique<RavloProcess>(folder));
        folders_.push_back(folder);
        EXPECT_TRUE(programs_.back()->started());
        return *programs_.back();
    }

    // The start most tests share: the stand-in taskbar (`taskbar` its
    // arguments), the program, its main window; then ravlo_ and main_ are the
    // program's. On failure it says which did not come.
    ::testing::AssertionResult StartTaskbarAndProgram(const std::wstring& taskbar = L"",
                                                      const std::wstring& programFolder = L"") {
        standin_ = std::make_unique<StandinProcess>(taskbar);
        ravlo_ = programFolder.empty() ? &StartProgram() : &StartProgramIn(programFolder);
        main_ = ravlo_->started() ? ravlo_->WaitForMainWindow(kWait) : nullptr;
        if (!standin_->started()) return ::testing::AssertionFailure() << "the stand-in taskbar did not start";
        if (!ravlo_->started()) return ::testing::AssertionFailure() << "the program did not start";
        if (!main_) return ::testing::AssertionFailure() << "the program's main window never came";
        return ::testing::AssertionSuccess();
    }

    // ... and the clock taken over, and the rest of the start done that
    // follows its first paint (the panel and, made last, the calendar page
    // are there): the program is running as a user sees it.
    ::testing::AssertionResult StartedAndTakenOver(const std::wstring& taskbar = L"") {
        ::testing::AssertionResult started = StartTaskbarAndProgram(taskbar);
        if (!started) return started;
        if (!WaitForTakeover())
            return ::testing::AssertionFailure() << "the clock never answered for the default format";
        const HWND main = FindWindowOf(ravlo_->pid(), kMainWindowClass);
        if (!PumpUntil(
                [&] {
                    return FindWindowOf(ravlo_->pid(), kPanelClass) &&
                           FindWindowExW(main, nullptr, kCalendarPageClass, nullptr);
                },
                kWait))
            return ::testing::AssertionFailure() << "the start never finished: no panel or no calendar page";
        // A message answered: the page's making, which pumps, has returned.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kWait, &ignored);
        return ::testing::AssertionSuccess();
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

    // A shell that lays itself out at once, whose clock a copy of the
    // program took over and then died (kill -9) without giving it back.
    void KillACopyThatHoldsTheClock(const std::wstring& taskbar = L"--eager-layout") {
        ASSERT_TRUE(StartedAndTakenOver(taskbar));
        ravlo_->Kill();
        ASSERT_TRUE(ravlo_->WaitForExit(kWait));
    }

    // Nothing of ours left in the stand-in within the time: no window of the
    // library's in its window tree, the library out of its module list. On
    // failure it says what is left.
    ::testing::AssertionResult LibraryLeftTheShell(DWORD timeoutMs = kWait) {
        const DWORD pid = standin_->pid();
        std::optional<bool> loaded;
        std::size_t windows = 0;
        if (PumpUntil(
                [&] {
                    loaded = HasModule(pid, kHookLibraryFileName);
                    windows = LibraryWindowsOf(pid).size();
                    return loaded == false && windows == 0;
                },
                timeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (!loaded   ? "the module list cannot be read"
                                                 : *loaded ? "the library is loaded"
                                                           : "the library is gone")
                                             << "; windows of the library's: " << windows;
    }

    // The library's file in `folder` can be renamed and then deleted.
    static ::testing::AssertionResult LibraryFileCanGo(const std::wstring& folder) {
        const std::wstring file = folder + L"\\" + kHookLibraryFileName, moved = file + L".old";
        if (!MoveFileW(file.c_str(), moved.c_str()))
            return ::testing::AssertionFailure() << "not renamed: error " << GetLastError();
        if (!DeleteFileW(moved.c_str()))
            return ::testing::AssertionFailure() << "not deleted: error " << GetLastError();
        return ::testing::AssertionSuccess();
    }

    Image Capture(const std::wstring& tag = L"") {
        const std::wstring path = OutputPath(TestName() + tag + L".bmp");
        DeleteFileW(path.c_str());
        standin_->Control(L"save " + path);
        return ReadBmp(path);
    }

    std::wstring root_, appData_, configFolder_, documents_;
    std::unique_ptr<StandinProcess> standin_;
    std::vector<std::unique_ptr<RavloProcess>> programs_;
    std::vector<std::wstring> folders_;  // of programs_, in order
    RavloProcess* ravlo_ = nullptr;      // the program the test drives
    HWND main_ = nullptr;                // and its main window
    ClockFont font_;
};

}  // namespace testing_win
