// The real Ravlo.exe from a folder of its own, against the stand-in
// taskbar, with a configuration folder of its own per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/bmp.h"
#include "support/clock_font.h"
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
        return StartProgramIn(
            MakeProgramFolder(TestName() + L"\\app" + std::to_wstring(programs_.size()), withHookLibrary));
    }

    // Another copy from a folder an earlier one ran from: the same files.
    RavloProcess& StartProgramIn(const std::wstring& folder) {
        programs_.push_back(std::make_unique<RavloProcess>(folder));
        folders_.push_back(folder);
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

    // A shell that lays itself out at once, whose clock a copy of the
    // program took over and then died (kill -9) without giving it back.
    void KillACopyThatHoldsTheClock(const std::wstring& taskbar = L"--eager-layout") {
        StartTaskbar(taskbar);
        RavloProcess& copy = StartProgram();
        ASSERT_NE(copy.WaitForMainWindow(kWait), nullptr);
        ASSERT_TRUE(WaitForTakeover());
        copy.Kill();
        ASSERT_TRUE(copy.WaitForExit(kWait));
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
    std::vector<std::wstring> folders_;  // of programs_, in order
    ClockFont font_;
};

}  // namespace testing_win
