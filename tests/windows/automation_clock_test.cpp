// The shell's clock found through UI Automation, against the stand-in's
// Windows 11 look, whose bridge window answers with an element tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "clocks/uia_clock.h"
#include "support/standin_process.h"
#include "tests/standin/standin.h"

namespace {

using namespace testing_win;

TEST(AutomationClock, TellsTheTimeInANameAsClocksWriteIt) {
    struct Case {
        const wchar_t* name;
        int hour, minute;
        bool holds;
    };
    for (const Case& c : {Case{L"时钟 9:05 2026/12/18", 9, 5, true}, Case{L"时钟 09:05", 9, 5, true},
                          Case{L"Clock 9:05 PM", 21, 5, true}, Case{L"21:05", 21, 5, true}, Case{L"11:05", 1, 5, false},
                          Case{L"9:051", 9, 5, false}, Case{L"9:06", 9, 5, false}, Case{L"网络 音量 电池", 9, 5, false},
                          Case{L"", 0, 0, false}, Case{L"12:00", 0, 0, true}})
        EXPECT_EQ(clocks::NameHoldsTime(c.name, c.hour, c.minute), c.holds) << c.name;
}

// The clock button is found among the bridge's elements, not the tray icons'
// button beside it. Wine 8 gives no BoundingRectangle through its client
// functions; where the system does, the rectangle is the one the bridge draws
// its clock in.
TEST(AutomationClock, FindsTheClockButtonInTheWindows11Bridge) {
    StandinProcess standin(L"--layout win11");
    ASSERT_TRUE(standin.started());
    const clocks::AutomationClock clock = clocks::FindAutomationClock(standin.taskbar(), 5000);
    ASSERT_TRUE(clock.found) << "no clock element";
    EXPECT_EQ(clock.name.rfind(L"时钟 ", 0), 0u) << std::string(clock.name.begin(), clock.name.end());
    if (clock.hasRect) {
        const RECT shellClock = standin::UnpackRect(standin.Control(L"shell-clock-rect"));
        EXPECT_EQ(clock.rect.left, shellClock.left);
        EXPECT_EQ(clock.rect.right, shellClock.right);
        EXPECT_EQ(clock.rect.top, shellClock.top);
        EXPECT_EQ(clock.rect.bottom, shellClock.bottom);
    } else {
        std::printf("[ NOTE     ] no BoundingRectangle from this system's UI Automation\n");
    }
}

// One walk at a time for all bars: while the first bar's walk waits on a
// shell that answers nothing, the second bar gets the estimate and its bridge
// is asked nothing, so no walks pile up on a slow shell; once the first walk
// has ended, the second bar's walk runs.
TEST(AutomationClock, OneWalkAtATimeForAllBars) {
    StandinProcess standin(L"--layout win11 --secondary monitor=0,edge=top");
    ASSERT_TRUE(standin.started());
    const HWND bars[2] = {standin.taskbar(), reinterpret_cast<HWND>(standin.Control(L"on 1; window"))};
    ASSERT_NE(bars[1], nullptr);
    RECT rects[2]{};
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(GetWindowRect(bars[i], &rects[i]));
    auto asked = [&](int bar) { return standin.Control(L"on " + std::to_wstring(bar) + L"; automation-asks"); };
    ASSERT_EQ(asked(1), 0);
    ASSERT_EQ(standin.Control(L"stall 1500"), 1);
    Sleep(100);  // the stand-in's thread is asleep from here
    RECT r = clocks::AutomationClockRect(bars[0], rects[0]);
    EXPECT_TRUE(IsRectEmpty(&r)) << "the first walk outlasts its budget";
    r = clocks::AutomationClockRect(bars[1], rects[1]);
    EXPECT_TRUE(IsRectEmpty(&r)) << "the estimate while the first walk runs";
    Sleep(2500);  // the stall is over, the first walk long done
    EXPECT_GE(asked(0), 1) << "the first bar's walk";
    EXPECT_EQ(asked(1), 0) << "the second bar's bridge was asked nothing meanwhile";
    clocks::AutomationClockRect(bars[1], rects[1]);
    for (int i = 0; i < 50 && asked(1) == 0; ++i) Sleep(100);
    EXPECT_GE(asked(1), 1) << "the second bar's walk, now that none runs";
}

// A classic taskbar has its clock window and no such element; nothing is found
// and nothing waits long.
TEST(AutomationClock, FindsNothingOnAClassicTaskbar) {
    StandinProcess standin;
    ASSERT_TRUE(standin.started());
    EXPECT_FALSE(clocks::FindAutomationClock(standin.taskbar(), 5000).found);
    EXPECT_FALSE(clocks::FindAutomationClock(nullptr, 5000).found);
}

}  // namespace
