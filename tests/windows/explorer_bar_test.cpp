// The clock on a real shell nobody here wrote: Wine's explorer, run as the
// desktop shell (scripts/wine-desktop --taskbar), whose 20-pixel taskbar has
// a start button, task buttons and notification icons but no clock and no
// notification-area window (the icons are drawn on the bar itself). This
// program runs inside that desktop and starts everything it inspects there:
// a program with icons of known colours, and Ravlo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/rects.h"
#include "support/tray_program.h"

namespace {

using namespace testing_win;

// The icons' colours, none of them the bar's, our text's or a button's.
constexpr std::uint32_t kIconColours[] = {0xE02828, 0x28C83C, 0x2850E6};
constexpr const wchar_t* kIconArguments = L" E02828 28C83C 2850E6";

// The explorer's taskbar: the visible "Shell_TrayWnd" with a size.
HWND ExplorerBar() {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"Shell_TrayWnd", nullptr); w;
         w = FindWindowExW(nullptr, w, L"Shell_TrayWnd", nullptr)) {
        RECT r{};
        if (IsWindowVisible(w) && GetWindowRect(w, &r) && r.right > r.left && r.bottom > r.top) return w;
    }
    return nullptr;
}

// Where each icon is on the bar (screen pixels): the box of its colour.
struct Icons {
    RECT rects[3]{};
    bool found = false;
};

Icons FindIcons(const Image& bar, const RECT& barRect) {
    Icons icons;
    icons.found = !bar.empty();
    for (int i = 0; i < 3 && icons.found; ++i) {
        const std::uint32_t colour = kIconColours[i];
        const Extent e = Find(bar, [colour](std::uint32_t p) { return p == colour; });
        icons.found = e.found();
        icons.rects[i] = {barRect.left + e.left, barRect.top + e.top, barRect.left + e.right + 1,
                          barRect.top + e.bottom + 1};
    }
    return icons;
}

// Every pixel of each icon's box still shows its colour.
bool AllIconsWhole(const Image& bar, const RECT& barRect, const Icons& icons) {
    for (int i = 0; i < 3; ++i) {
        const RECT& r = icons.rects[i];
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const int bx = x - barRect.left, by = y - barRect.top;
                if (bx < 0 || by < 0 || bx >= bar.width || by >= bar.height || bar.At(bx, by) != kIconColours[i])
                    return false;
            }
    }
    return true;
}

// The clock's text on the explorer's light bar: dark pixels.
bool IsDark(std::uint32_t p) { return Red(p) + Green(p) + Blue(p) < 240; }

class ExplorerBarClock : public TrayProgram {
protected:
    void SetUp() override {
        TrayProgram::SetUp();
        bar_ = ExplorerBar();
        ASSERT_NE(bar_, nullptr) << "no explorer taskbar: run through scripts/wine-desktop --taskbar";
    }

    void TearDown() override {
        SetDisplay(1280, 800);
        if (const HWND icons = FindWindowW(L"RavloTestTrayIcons", nullptr)) PostMessageW(icons, WM_CLOSE, 0, 0);
        if (iconsProcess_) {
            if (WaitForSingleObject(iconsProcess_.get(), 5000) != WAIT_OBJECT_0)
                TerminateProcess(iconsProcess_.get(), 1);
        }
        TrayProgram::TearDown();
    }

    static bool SetDisplay(int width, int height) {
        if (GetSystemMetrics(SM_CXSCREEN) == width && GetSystemMetrics(SM_CYSCREEN) == height) return true;
        DEVMODEW mode{};
        mode.dmSize = sizeof(mode);
        mode.dmPelsWidth = static_cast<DWORD>(width);
        mode.dmPelsHeight = static_cast<DWORD>(height);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
    }

    Image BarShot(const std::wstring& tag) {
        return CaptureScreen(RectOf(bar_), OutputPath(TestName() + tag + L".bmp"));
    }

    // The icon program started, and its icons found on the bar.
    ::testing::AssertionResult ShowIcons() {
        DWORD pid = 0;
        iconsProcess_.reset(LaunchProcess(L"\"" + WinPath(RAVLO_TRAY_ICONS_EXE) + L"\"" + kIconArguments, &pid));
        if (!iconsProcess_) return ::testing::AssertionFailure() << "the icon program did not start";
        if (!PumpUntil(
                [&] {
                    icons_ = FindIcons(BarShot(L"-icons"), RectOf(bar_));
                    return icons_.found;
                },
                kWait))
            return ::testing::AssertionFailure() << "the icons never showed on the bar";
        return ::testing::AssertionSuccess();
    }

    // Ravlo started; its clock is the library's child inside the bar.
    ::testing::AssertionResult StartRavlo() {
        ravlo_ = &StartProgram();
        main_ = ravlo_->WaitForMainWindow(kWait);
        if (!main_) return ::testing::AssertionFailure() << "no main window";
        if (!PumpUntil(
                [&] {
                    clock_ = FindWindowExW(bar_, nullptr, kChildClockClass, nullptr);
                    return clock_ && IsWindowVisible(clock_);
                },
                kWait))
            return ::testing::AssertionFailure() << "no clock of ours in the bar";
        return ::testing::AssertionSuccess();
    }

    // The clock at the bar's end beside the icons, over none of them, every
    // icon pixel in sight and our text drawn; the icons are found again on
    // the bar as it is now (the display may have changed).
    ::testing::AssertionResult BesideTheIcons(const std::wstring& tag) {
        RECT bar{}, clock{};
        bool whole = false, drawn = false;
        const bool placed = PumpUntil(
            [&] {
                bar = RectOf(bar_);
                clock = RectOf(clock_);
                const Image shot = BarShot(tag);
                icons_ = FindIcons(shot, bar);
                if (!icons_.found || !IsWindowVisible(clock_) || !Inside(clock, bar)) return false;
                whole = AllIconsWhole(shot, bar, icons_);
                const RECT& leftmost = icons_.rects[2];
                for (const RECT& icon : icons_.rects)
                    if (Overlap(icon, clock)) return false;
                const Extent text = Find(shot, IsDark, clock.left - bar.left, 0, clock.right - bar.left, shot.height);
                drawn = text.found();
                // Flush with the notification area: no more than an icon's
                // border between the clock and the icons.
                return whole && drawn && clock.right <= leftmost.left && clock.right >= leftmost.left - 6 &&
                       clock.right - clock.left >= 60;
            },
            kWait);
        if (placed) return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "bar " << RectText(bar) << " clock " << RectText(clock) << (IsWindowVisible(clock_) ? "" : " hidden")
                << (icons_.found ? "" : "; icons not found") << (whole ? "" : "; an icon is covered")
                << (drawn ? "" : "; no text of ours");
        for (const RECT& icon : icons_.rects) failure << "; icon " << RectText(icon);
        return failure;
    }

    HWND bar_ = nullptr;
    HWND clock_ = nullptr;
    Icons icons_;
    win::Handle iconsProcess_;
};

TEST_F(ExplorerBarClock, StandsBesideTheNotificationIconsAndCoversNone) {
    ASSERT_TRUE(ShowIcons());
    ASSERT_TRUE(StartRavlo());
    EXPECT_TRUE(BesideTheIcons(L"-placed"));
    SavePng(BarShot(L"-picture"), L"explorer-bar.png");
}

TEST_F(ExplorerBarClock, FollowsTheDisplayBothWays) {
    ASSERT_TRUE(ShowIcons());
    ASSERT_TRUE(StartRavlo());
    ASSERT_TRUE(BesideTheIcons(L"-1280"));
    ASSERT_TRUE(SetDisplay(1024, 768));
    EXPECT_TRUE(PumpUntil([&] { return RectOf(bar_).right == 1024; }, kWait)) << RectText(RectOf(bar_));
    EXPECT_TRUE(BesideTheIcons(L"-1024"));
    SavePng(BarShot(L"-picture-1024"), L"explorer-bar-1024.png");
    ASSERT_TRUE(SetDisplay(1280, 800));
    EXPECT_TRUE(PumpUntil([&] { return RectOf(bar_).right == 1280; }, kWait)) << RectText(RectOf(bar_));
    EXPECT_TRUE(BesideTheIcons(L"-back"));
}

// A right click on the clock: the menu opens above the bar with the clock
// in sight, and the keyboard reaches it.
TEST_F(ExplorerBarClock, TheMenuOpensAboveTheBarAndEscapeClosesIt) {
    ASSERT_TRUE(ShowIcons());
    ASSERT_TRUE(StartRavlo());
    ASSERT_TRUE(BesideTheIcons(L"-before"));
    PumpFor(1500);  // the program has finished starting
    const RECT clock = RectOf(clock_), bar = RectOf(bar_);
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    INPUT press[2]{};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, press, sizeof(INPUT));
    HWND menu = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (menu = FindWindowOf(ravlo_->pid(), L"#32768")) && IsWindowVisible(menu); }, kWait))
        << "no menu";
    PumpFor(300);
    const RECT m = RectOf(menu);
    EXPECT_LE(m.bottom, bar.top) << "above the bar: " << RectText(m);
    EXPECT_FALSE(Overlap(m, clock)) << RectText(m) << " over the clock " << RectText(clock);
    const Image shot = BarShot(L"-menu");
    EXPECT_TRUE(Find(shot, IsDark, clock.left - bar.left, 0, clock.right - bar.left, shot.height).found())
        << "the clock in sight";
    {
        const RECT both{std::min(m.left, bar.left), m.top, std::max(m.right, bar.right), bar.bottom};
        SavePng(CaptureScreen(both, OutputPath(TestName() + L"-menu-picture.bmp")), L"explorer-bar-menu.png");
    }
    INPUT key[2]{};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_ESCAPE;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(menu) || !IsWindowVisible(menu); }, kWait))
        << "Escape did not close the menu";
    EXPECT_TRUE(ravlo_->Running());
}

}  // namespace
