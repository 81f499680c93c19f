// The user's days in the real Ravlo.exe: an entry due today and one on its
// notice day show in the panel and in a reminder beside the clock that
// takes no focus, once a day, also across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anniversary.h"
#include "core/calendar_text.h"
#include "core/local_time.h"
#include "support/bmp.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/test_files.h"
#include "support/tray_program.h"
#include "support/xml_dump.h"
#include "tools/clocktext/utf8.h"

namespace {

using namespace testing_win;

constexpr const wchar_t* kReminderClass = L"RavloDayReminder";
constexpr const wchar_t* kPanelClass = L"_Vexmo_LunarCalendar_FlowWindow";

void SavePng(const Image& image, const std::wstring& name) {
    std::vector<unsigned> argb;
    for (const std::uint32_t p : image.pixels) argb.push_back(0xFF000000u | p);
    WritePng(OutputPath(name), image.width, image.height, argb.data());
}

std::string Utf8(const std::wstring& text) { return clocktext::ToUtf8(text); }

std::wstring TextOf(HWND window) {
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

core::SolarDate Today() {
    const core::LocalTime now = core::SystemClock().Now();
    return {now.year, now.month, now.day};
}

core::SolarDate DaysFrom(const core::SolarDate& day, int n) { return core::DateOfDayNumber(core::DayNumber(day) + n); }

// A window of the test's own with the focus in its edit box, in front.
class FocusedWindow {
public:
    FocusedWindow() {
        window_ = CreateWindowExW(0, L"STATIC", L"focus holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 120,
                                  nullptr, nullptr, nullptr, nullptr);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, window_, nullptr,
                                nullptr, nullptr);
        Hold();
    }
    void Hold() const {
        if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
        if (GetFocus() != edit_) SetFocus(edit_);
    }
    ~FocusedWindow() { DestroyWindow(window_); }
    HWND window() const { return window_; }
    HWND edit() const { return edit_; }

private:
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
};

class DaysInTheProgram : public TrayProgram {
protected:
    // Today's lunar date as 妈妈生日, an anniversary three days on with a
    // notice of three days, and a day a month away.
    void WriteDays() {
        const core::SolarDate today = Today();
        const core::LunarDay lunar = core::SolarToLunarDay(today.year, today.month, today.day);
        const core::SolarDate inThree = DaysFrom(today, 3), inThirty = DaysFrom(today, 30);
        motherSpec_ = core::RecurringDateText({core::DateKind::kLunar, lunar.date.month, lunar.date.day, lunar.leap});
        const std::string xml =
            "<?xml version='1.0' encoding='utf-8'?><Anniversaries>"
            "<Day Name='妈妈生日' Calendar='lunar' Month='" +
            std::to_string(lunar.date.month) + "' Day='" + std::to_string(lunar.date.day) + "' Leap='" +
            (lunar.leap ? "true" : "false") +
            "' Notice='0'/>"
            "<Day Name='结婚纪念日' Calendar='solar' Month='" +
            std::to_string(inThree.month) + "' Day='" + std::to_string(inThree.day) + "' FirstYear='" +
            std::to_string(inThree.year - 10) +
            "' Notice='3'/>"
            "<Day Name='远的' Calendar='solar' Month='" +
            std::to_string(inThirty.month) + "' Day='" + std::to_string(inThirty.day) +
            "' Notice='7'/>"
            "</Anniversaries>";
        CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
        CreateDirectoryW(configFolder_.c_str(), nullptr);
        ASSERT_TRUE(WriteTextFile(configFolder_ + L"\\Anniversaries.xml", xml));
    }

    std::wstring motherSpec_;
};

TEST_F(DaysInTheProgram, AnEntryDueTodayShowsInThePanelAndOnceInAReminderThatTakesNoFocus) {
    WriteDays();
    StartTaskbar();
    FocusedWindow focus;
    RavloProcess& ravlo = StartProgram();
    // The focus held in the test's window until the reminder comes: whatever
    // the program's start does first, the reminder itself must not move it.
    HWND reminder = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            reminder = FindWindowOf(ravlo.pid(), kReminderClass);
            if (reminder && IsWindowVisible(reminder)) return true;
            focus.Hold();
            return false;
        },
        kWait))
        << "a reminder at start";
    const std::wstring expected = L"今天：妈妈生日（" + motherSpec_ + L"）\n3天后：结婚纪念日（10周年）";
    EXPECT_EQ(TextOf(reminder), expected) << Utf8(TextOf(reminder));
    EXPECT_TRUE(GetWindowLongPtrW(reminder, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    PumpFor(300);
    EXPECT_EQ(GetForegroundWindow(), focus.window()) << "the focus stays where it was";
    EXPECT_EQ(GetFocus(), focus.edit());

    // Beside the clock, on its monitor, inside the work area.
    RECT r{}, clock{}, work{};
    GetWindowRect(reminder, &r);
    GetWindowRect(standin_->clock(), &clock);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_GE(r.bottom, work.bottom - 20) << "just above the taskbar";
    EXPECT_GE(r.right, clock.left) << "over the clock's end of the taskbar";
    const Image shot = CaptureScreen(r, OutputPath(L"day-reminder.bmp"));
    SavePng(shot, L"day-reminder.png");
    auto isButton = [](std::uint32_t p) { return Blue(p) > 200 && Red(p) < 60; };
    const Extent button = Find(shot, isButton, shot.width / 2, shot.height / 2);
    ASSERT_TRUE(button.found()) << "知道了";

    // The panel's line, red on the left; the holiday count grey on the right.
    ASSERT_TRUE(WaitForTakeover());
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    const HWND panel = FindWindowOf(ravlo.pid(), kPanelClass);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 3000)) << "hover";
    PumpFor(1200);
    RECT p{};
    GetWindowRect(panel, &p);
    const Image shown = CaptureScreen(p, OutputPath(L"day-panel.bmp"));
    SavePng(shown, L"day-panel.png");
    SetCursorPos(10, 10);
    auto isDayRed = [](std::uint32_t c) { return Red(c) > 150 && Green(c) < 120 && Blue(c) < 120; };
    const Extent line = Find(shown, isDayRed, 15, 286, 250, 316);
    ASSERT_TRUE(line.found()) << "今天：妈妈生日…";
    EXPECT_GT(line.right - line.left, 120);

    // "知道了" closes it, a click that still takes no focus.
    focus.Hold();
    const POINT press{r.left + (button.left + button.right) / 2, r.top + (button.top + button.bottom) / 2};
    PostMessageW(reminder, WM_LBUTTONUP, 0, MAKELPARAM(press.x - r.left, press.y - r.top));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(reminder); }, 3000));
    EXPECT_EQ(GetForegroundWindow(), focus.window());

    // Shown today, in the file: a restart the same day shows no reminder.
    const std::wstring stored = DumpXmlFile(configFolder_ + L"\\Anniversaries.xml");
    wchar_t day[16];
    const core::SolarDate today = Today();
    swprintf(day, 16, L"%04d-%02d-%02d", today.year, today.month, today.day);
    EXPECT_NE(stored.find(std::wstring(L"Shown=") + day), std::wstring::npos) << Utf8(stored);
    PostMessageW(ravlo.WaitForMainWindow(kWait), WM_CLOSE, 0, 0);
    ASSERT_TRUE(ravlo.WaitForExit(kWait));
    RavloProcess& again = StartProgram();
    ASSERT_NE(again.WaitForMainWindow(kWait), nullptr);
    ASSERT_TRUE(WaitForTakeover());
    PumpFor(5000);  // the first round comes two seconds after the start
    const HWND second = FindWindowOf(again.pid(), kReminderClass);
    EXPECT_TRUE(!second || !IsWindowVisible(second)) << "once a day";
}

}  // namespace
