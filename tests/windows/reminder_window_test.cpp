// The reminder window in this process, moved to a monitor of another DPI as
// the system tells it: the size it takes and what it draws; a name too long
// for its width, cut inside the name.
#include <gtest/gtest.h>

#include "panel/panel_palette.h"
#include "panel/reminder_window.h"

#include <string>
#include "support/bmp.h"
#include "support/pump.h"
#include "support/test_files.h"
#include "support/theme_value.h"
#include "win/dpi.h"

namespace {

using namespace testing_win;

bool IsButtonBlue(std::uint32_t p) { return Blue(p) > 200 && Red(p) < 60; }

// A 40-pixel bar along the work area's foot, inside it or just below it
// (where a taskbar stands), with a 90-pixel clock at its right end.
struct BottomBar {
    RECT work{}, clock{}, bar{};
};
BottomBar AlongTheWorkAreasFoot(bool below) {
    BottomBar b;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &b.work, 0);
    const LONG top = below ? b.work.bottom : b.work.bottom - 40;
    b.clock = {b.work.right - 90, top, b.work.right, top + 40};
    b.bar = {b.work.left, top, b.work.right, top + 40};
    return b;
}

// The window takes the place the system suggests, its size and its "知道了"
// button drawn for the new DPI; the same message again changes nothing.
TEST(ReminderWindow, FollowsAChangeOfDpi) {
    panel::CReminderWindow reminder;
    const BottomBar b = AlongTheWorkAreasFoot(false);
    const RECT &clock = b.clock, &bar = b.bar;
    reminder.ShowBeside({{{L"今天：", L"妈妈生日", L"（农历八月十五）"}, L"2027年9月15日  农历八月十五"}}, clock, bar);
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

// The reminder in the look of the user's apps, light or dark, and a change
// shows at once; its texts and button in the palette's colours, 12 px (at
// this DPI) inside the work area.
TEST(ReminderWindow, FollowsTheAppsThemeAtOnce) {
    ThemeValue apps(ThemeValue::kApps);
    apps.Set(1);
    panel::CReminderWindow reminder;
    const BottomBar b = AlongTheWorkAreasFoot(true);
    const RECT &work = b.work, &clock = b.clock, &bar = b.bar;
    reminder.ShowBeside({{{L"今天：", L"妈妈生日", L"（农历八月十五）"}, L"2027年9月15日  农历八月十五"},
                         {{L"3天后：", L"结婚纪念日", L"（10周年）"}, L"2027年9月18日  农历八月十八"}},
                        clock, bar);
    ASSERT_TRUE(reminder.Visible());
    EXPECT_FALSE(reminder.dark());
    const HWND w = reminder.hwnd();
    RECT r{};
    GetWindowRect(w, &r);
    const int gap = win::Scale(panel::CReminderWindow::kGap, win::MonitorDpi(MonitorFromWindow(w, 0)));
    EXPECT_EQ(r.right, work.right - gap) << "12 px from the screen's edge";
    EXPECT_EQ(r.bottom, work.bottom - gap) << "and from the taskbar";
    for (const bool dark : {false, true}) {
        apps.Set(dark ? 0 : 1);
        ThemeValue::Announce(w);
        PumpFor(150);
        EXPECT_EQ(reminder.dark(), dark);
        const Image shot =
            CaptureClient(w, OutputPath(std::wstring(L"reminder-") + (dark ? L"dark" : L"light") + L".bmp"));
        SavePng(shot, std::wstring(L"reminder-") + (dark ? L"dark" : L"light") + L".png");
        const panel::ReminderPalette& colours = panel::ReminderColours(dark);
        const std::uint32_t background = shot.At(shot.width / 2, 4);
        EXPECT_EQ(background,
                  static_cast<std::uint32_t>(
                      RGB(GetBValue(colours.background), GetGValue(colours.background), GetRValue(colours.background))))
            << (dark ? "dark" : "light") << " background";
        EXPECT_TRUE(Find(shot, IsButtonBlue, shot.width / 2, shot.height / 2).found()) << "知道了";
        auto isText = [&](std::uint32_t p) {
            return std::abs(Red(p) - GetRValue(colours.text)) < 40 &&
                   std::abs(Green(p) - GetGValue(colours.text)) < 40 &&
                   std::abs(Blue(p) - GetBValue(colours.text)) < 40;
        };
        EXPECT_TRUE(Find(shot, isText, 0, 20, shot.width, shot.height / 2).found())
            << "the headlines in the text colour";
    }
    reminder.Close();
}

}  // namespace

namespace {

bool IsText(std::uint32_t p) { return Red(p) < 120 && Green(p) < 120 && Blue(p) < 120; }

// The longest name the list takes (40 characters) and a short one: the long
// one loses characters at its end for "…", its day and count stay whole,
// and what is drawn ends inside the margin; the short one is drawn whole.
TEST(ReminderWindow, ALongNameIsCutInsideTheNameKeepingItsCount) {
    panel::CReminderWindow reminder;
    const BottomBar b = AlongTheWorkAreasFoot(false);
    const RECT &clock = b.clock, &bar = b.bar;
    const std::wstring name = L"外婆八十大寿全家在老家院子里摆酒请亲戚朋友吃饭一起热闹热闹的日子别忘提前准备礼物";
    ASSERT_EQ(name.size(), 40u);
    reminder.ShowBeside({{{L"今天：", name, L"（69周年）"}, L"2027年4月5日  农历二月廿九"},
                         {{L"3天后：", L"妈妈生日", L"（第69个生日）"}, L"2027年4月8日  农历三月初三"}},
                        clock, bar);
    ASSERT_TRUE(reminder.Visible());
    PumpFor(150);
    const std::wstring cut = reminder.ShownHeadline(0);
    EXPECT_EQ(cut.rfind(L"今天：外婆八十大寿", 0), 0u);
    ASSERT_GT(cut.size(), std::wstring(L"…（69周年）").size());
    EXPECT_EQ(cut.substr(cut.size() - 7), L"…（69周年）") << "the count whole after the cut";
    EXPECT_LT(cut.size(), (L"今天：" + name + L"（69周年）").size());
    EXPECT_EQ(reminder.ShownHeadline(1), L"3天后：妈妈生日（第69个生日）") << "a name that fits stays whole";

    const Image shot = CaptureClient(reminder.hwnd(), OutputPath(L"reminder-long-name.bmp"));
    const UINT dpi = win::MonitorDpi(MonitorFromWindow(reminder.hwnd(), MONITOR_DEFAULTTONEAREST));
    const int margin = win::Scale(panel::CReminderWindow::kMargin, dpi);
    const int top = margin + win::Scale(panel::CReminderWindow::kTitleHeight, dpi);
    const Extent headline =
        Find(shot, IsText, 0, top, shot.width, top + win::Scale(panel::CReminderWindow::kEntryHeight / 2, dpi));
    ASSERT_TRUE(headline.found());
    EXPECT_GE(headline.left, margin - 1);
    EXPECT_LT(headline.right, shot.width - margin) << "drawn within its width";
    EXPECT_GT(headline.right, shot.width - margin - win::Scale(24, dpi)) << "using the width it has";
    reminder.Close();
}

}  // namespace
