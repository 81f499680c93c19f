// The reminder window in this process, moved to a monitor of another DPI as
// the system tells it: the size it takes and what it draws.
#include <gtest/gtest.h>

#include "panel/reminder_window.h"
#include "support/bmp.h"
#include "support/pump.h"
#include "support/test_files.h"
#include "win/dpi.h"

namespace {

using namespace testing_win;

bool IsButtonBlue(std::uint32_t p) { return Blue(p) > 200 && Red(p) < 60; }

// The window takes the place the system suggests, its size and its "知道了"
// button drawn for the new DPI; the same message again changes nothing.
TEST(ReminderWindow, FollowsAChangeOfDpi) {
    panel::CReminderWindow reminder;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT clock{work.right - 90, work.bottom - 40, work.right, work.bottom};
    const RECT bar{work.left, work.bottom - 40, work.right, work.bottom};
    reminder.ShowBeside({{L"今天：妈妈生日（农历八月十五）", L"2027年9月15日  农历八月十五"}}, clock, bar);
    ASSERT_TRUE(reminder.Visible());
    const HWND w = reminder.hwnd();
    PumpFor(150);
    RECT before{};
    GetWindowRect(w, &before);
    const Extent buttonBefore = Find(CaptureClient(w, OutputPath(L"reminder-dpi-before.bmp")), IsButtonBlue);
    ASSERT_TRUE(buttonBefore.found());

    const UINT to = win::MonitorDpi(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST)) * 3 / 2;
    // Up and to the left, so that the larger window stays on the screen.
    const int width = MulDiv(before.right - before.left, 3, 2), height = MulDiv(before.bottom - before.top, 3, 2);
    const RECT suggested{before.right - width, before.bottom - height - 100, before.right, before.bottom - 100};
    for (int again = 0; again < 2; ++again) {
        SendMessageW(w, win::kMsgDpiChanged, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        PumpFor(150);
        RECT now{};
        GetWindowRect(w, &now);
        EXPECT_EQ(now.left, suggested.left);
        EXPECT_EQ(now.top, suggested.top);
        EXPECT_NEAR(now.right - now.left, suggested.right - suggested.left, 1);
        EXPECT_NEAR(now.bottom - now.top, suggested.bottom - suggested.top, 1);
        const Image shot = CaptureClient(w, OutputPath(L"reminder-dpi-after.bmp"));
        const Extent button = Find(shot, IsButtonBlue);
        ASSERT_TRUE(button.found());
        EXPECT_NEAR(button.right - button.left, (buttonBefore.right - buttonBefore.left) * 1.5, 2) << "drawn anew";
        EXPECT_NEAR(shot.width - button.right, (before.right - before.left - buttonBefore.right) * 1.5, 3)
            << "in its corner";
    }
    reminder.Close();
}

}  // namespace
