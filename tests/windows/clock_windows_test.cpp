// The tray program's own clock windows, on the taskbars whose clock the hook
// library cannot take over: the Windows 11 layout of the stand-in, and the
// taskbars of the second monitor. Run on a display with two monitors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "support/dialog_controls.h"
#include "support/tray_program.h"
#include "support/xml_dump.h"
#include "tests/standin/standin.h"

namespace {

using namespace testing_win;

std::string Describe(HWND w) {
    if (!w) return "none";
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    RECT r{};
    GetWindowRect(w, &r);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    std::wstring n(name);
    return std::string(n.begin(), n.end()) + " pid " + std::to_string(pid) + " " + std::to_string(r.left) + "," +
           std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

RECT Unpack(LRESULT packed) { return standin::UnpackRect(packed); }

bool IsOf(HWND w, DWORD pid) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    return w && owner == pid;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

struct Found {
    DWORD pid;
    std::vector<HWND>* list;
};

// The library's child clocks inside every taskbar, and the program's own
// clock windows (the fallback).
BOOL CALLBACK CollectClock(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<Found*>(param);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    const std::wstring cls(name);
    if (pid == found->pid && cls == kFallbackClockClass && IsWindowVisible(hwnd)) found->list->push_back(hwnd);
    if ((cls == L"Shell_TrayWnd" || cls == L"Shell_SecondaryTrayWnd") && IsWindowVisible(hwnd)) {
        for (HWND c = FindWindowExW(hwnd, nullptr, kChildClockClass, nullptr); c;
             c = FindWindowExW(hwnd, c, kChildClockClass, nullptr))
            if (IsWindowVisible(c)) found->list->push_back(c);
    }
    return TRUE;
}

bool IsChildClock(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return std::wstring(name) == kChildClockClass;
}

// The clocks on screen now.
std::vector<HWND> OurClocks(DWORD pid) {
    std::vector<HWND> list;
    Found found{pid, &list};
    EnumWindows(&CollectClock, reinterpret_cast<LPARAM>(&found));
    return list;
}

// The clock window of ours over `area`, or null.
HWND ClockOver(DWORD pid, const RECT& area) {
    for (const HWND w : OurClocks(pid)) {
        RECT r{};
        GetWindowRect(w, &r);
        if (Inside(area, r)) return w;
    }
    return nullptr;
}

class ClockWindows : public TrayProgram {
protected:
    RavloProcess& Start(const std::wstring& taskbar) {
        EXPECT_TRUE(StartTaskbarAndProgram(taskbar));
        return *ravlo_;
    }
    // A copy with child clocks on the Windows 11 bar and a second one,
    // killed; `child0` is the first bar's.
    void KillACopyWithTwoChildClocks(HWND* child0 = nullptr) {
        RavloProcess& first = Start(L"--layout win11 --secondary monitor=1");
        ASSERT_TRUE(Covers(first.pid(), 0, L"-first0"));
        ASSERT_TRUE(Covers(first.pid(), 1, L"-first1"));
        if (child0) *child0 = reinterpret_cast<HWND>(standin_->Control(L"on 0; child-clock"));
        killedPid_ = first.pid();
        first.Kill();
        ASSERT_TRUE(first.WaitForExit(kWait));
    }
    RECT BarRect(int bar) { return Unpack(standin_->Control(L"on " + std::to_wstring(bar) + L"; bar-rect")); }
    RECT MonitorOf(int bar) {
        const RECT r = BarRect(bar);
        MONITORINFO info{sizeof(info)};
        GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
        return info.rcMonitor;
    }
    RECT ShellClock(int bar) {
        return Unpack(standin_->Control(L"on " + std::to_wstring(bar) + L"; shell-clock-rect"));
    }
    HWND Bar(int bar) { return reinterpret_cast<HWND>(standin_->Control(L"on " + std::to_wstring(bar) + L"; window")); }
    Image Shot(const RECT& area, const std::wstring& tag) {
        return CaptureScreen(area, OutputPath(TestName() + tag + L".bmp"));
    }
    // Our clock over the shell's clock of `bar`: none of the shell's yellow
    // shows there, and our white text does.
    // On failure it says what it saw last: the shell's clock, ours, the shot.
    ::testing::AssertionResult Covers(DWORD pid, int bar, const std::wstring& tag) {
        RECT shell{};
        bool over = false, yellow = false, white = false;
        if (PumpUntil(
                [&] {
                    shell = ShellClock(bar);
                    over = shell.right > shell.left && ClockOver(pid, shell);
                    if (!over) return false;
                    const Image shot = Shot(shell, tag);
                    yellow = !shot.empty() && Find(shot, IsYellow).found();
                    white = !shot.empty() && Find(shot, IsWhite).found();
                    return !shot.empty() && !yellow && white;
                },
                kWait))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "shell clock " << shell.left << "," << shell.top << "," << shell.right << "," << shell.bottom
                << (over ? "; ours over it" : "; none of ours over it") << (yellow ? "; its yellow shows" : "")
                << (over && !white ? "; none of our white" : "") << "; ours:";
        for (const HWND w : OurClocks(pid)) failure << " [" << Describe(w) << "]";
        failure << "; the bar's children from the top:";
        for (HWND c = GetWindow(Bar(bar), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            failure << " [" << Describe(c) << (IsWindowVisible(c) ? "" : " hidden") << "]";
        return failure;
    }
    bool NoClockOn(DWORD pid, int bar) {
        return PumpUntil(
            [&] {
                const RECT r = BarRect(bar);
                for (const HWND w : OurClocks(pid)) {
                    RECT c{};
                    GetWindowRect(w, &c);
                    RECT both{};
                    if (IntersectRect(&both, &c, &r)) return false;
                }
                return true;
            },
            kWait);
    }

    DWORD killedPid_ = 0;  // of the copy KillACopyWithTwoChildClocks killed
};

struct LayoutCase {
    const wchar_t* name;
    const wchar_t* arguments;
    bool primaryHooked;  // classic: the hook library has the primary clock
    int secondaries;
};

class ClockWindowsOnLayouts : public ClockWindows, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ClockWindowsOnLayouts, CoverTheShellClocksAndTakeNoFocus) {
    const LayoutCase& c = GetParam();
    StartTaskbar(c.arguments);
    // The shell's clocks show first: a cover is only seen over a clock that
    // was there to see.
    for (int bar = c.primaryHooked ? 1 : 0; bar <= c.secondaries; ++bar) {
        const RECT shell = ShellClock(bar);
        if (shell.right > shell.left) {
            ASSERT_TRUE(PumpUntil([&] { return Find(Shot(shell, L"-before"), IsYellow).found(); }, kWait))
                << "bar " << bar << ": the shell's own clock never showed";
        }
    }
    PumpFor(300);
    RavloProcess& ravlo = StartProgram();
    main_ = ravlo.WaitForMainWindow(kWait);
    ASSERT_NE(main_, nullptr);
    if (c.primaryHooked) {
        ASSERT_TRUE(WaitForTakeover());
        EXPECT_EQ(standin_->Control(L"own-clock"), 0) << "the classic clock stays the hook library's";
        EXPECT_TRUE(NoClockOn(ravlo.pid(), 0)) << "no window of ours over a hooked clock";
    } else {
        EXPECT_TRUE(Covers(ravlo.pid(), 0, L"-primary"));
    }
    for (int bar = 1; bar <= c.secondaries; ++bar) {
        if (ShellClock(bar).right > ShellClock(bar).left) {
            EXPECT_TRUE(Covers(ravlo.pid(), bar, L"-bar" + std::to_wstring(bar))) << "bar " << bar;
        } else {  // no clock of the shell's: ours at the far end all the same
            ASSERT_TRUE(PumpUntil([&] { return !OurClocks(ravlo.pid()).empty(); }, kWait));
            const RECT barRect = BarRect(bar);
            RECT ours{};
            GetWindowRect(OurClocks(ravlo.pid()).back(), &ours);
            EXPECT_TRUE(Inside(ours, barRect));
            EXPECT_TRUE(
                PumpUntil([&] { return Find(Shot(ours, L"-bar" + std::to_wstring(bar)), IsWhite).found(); }, kWait));
        }
    }
    // What the user sees at the far end of each bar (the README's pictures).
    for (int bar = 0; bar <= c.secondaries; ++bar) {
        const RECT b = BarRect(bar);
        const bool horizontal = b.right - b.left >= b.bottom - b.top;
        const RECT end = horizontal ? RECT{std::max<LONG>(b.left, b.right - 360), b.top, b.right, b.bottom}
                                    : RECT{b.left, std::max<LONG>(b.top, b.bottom - 240), b.right, b.bottom};
        Shot(end, L"-picture" + std::to_wstring(bar));
    }
    const std::size_t expected = c.secondaries + (c.primaryHooked ? 0 : 1);
    EXPECT_EQ(OurClocks(ravlo.pid()).size(), expected);
    // Every one is the library's, inside its taskbar: a child of the bar, in
    // the shell's process, above the bar's other children.
    for (const HWND w : OurClocks(ravlo.pid())) {
        EXPECT_TRUE(IsChildClock(w)) << Describe(w);
        EXPECT_TRUE(IsOf(w, standin_->pid())) << Describe(w);
        const HWND bar = GetAncestor(w, GA_ROOT);
        EXPECT_NE(bar, w);
        EXPECT_EQ(GetParent(w), bar);
        EXPECT_EQ(GetWindow(bar, GW_CHILD), w) << "on top of the taskbar's other children";
        EXPECT_NE(GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD, 0);
    }
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"hook-calls 200") == 0; }, kWait))
        << "no hook of ours left on the taskbar's thread";
    EXPECT_EQ(CountMessageBoxes(ravlo.pid()), 0);
    EXPECT_FALSE(IsOf(GetForegroundWindow(), ravlo.pid())) << "nothing of ours took the focus";
    // Activated, every taskbar still shows our clock: it is drawn with it.
    // (Under Wine the activation can pass to the taskbar at the program's
    // start already, as the system does when a window of a program hides.)
    for (int bar = c.primaryHooked ? 1 : 0; bar <= c.secondaries; ++bar) {
        standin_->Control(L"on " + std::to_wstring(bar) + L"; front");
        if (ShellClock(bar).right > ShellClock(bar).left) {
            EXPECT_TRUE(Covers(ravlo.pid(), bar, L"-activated" + std::to_wstring(bar))) << "bar " << bar;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ClockWindowsOnLayouts,
    ::testing::Values(LayoutCase{L"Win11", L"--layout win11", false, 0},
                      LayoutCase{L"Win11Vertical", L"--layout win11 --edge left", false, 0},
                      LayoutCase{L"ClassicAndAButtonBar", L"--secondary monitor=1", true, 1},
                      LayoutCase{L"Win11AndABridgeBarOnTop", L"--layout win11 --secondary clock=bridge,edge=top", false,
                                 1},
                      LayoutCase{L"ThickRightBar", L"--secondary clock=button,edge=right,thickness=90", true, 1},
                      LayoutCase{L"BarWithoutAClock", L"--secondary clock=none,edge=left", true, 1}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
        return std::string(param.param.name, param.param.name + wcslen(param.param.name));
    });

TEST_F(ClockWindows, FollowTheirTaskbarsWhereverTheyGo) {
    RavloProcess& ravlo = Start(L"--layout win11 --secondary monitor=1");
    ASSERT_TRUE(Covers(ravlo.pid(), 0, L"-start0"));
    ASSERT_TRUE(Covers(ravlo.pid(), 1, L"-start1"));

    standin_->Control(L"on 1; move top 60");
    EXPECT_TRUE(Covers(ravlo.pid(), 1, L"-moved"));
    standin_->Control(L"on 1; thickness 30");
    EXPECT_TRUE(Covers(ravlo.pid(), 1, L"-thin"));
    standin_->Control(L"on 0; move right 80");
    EXPECT_TRUE(Covers(ravlo.pid(), 0, L"-vertical"));

    standin_->Control(L"on 1; hide-bar");
    EXPECT_TRUE(NoClockOn(ravlo.pid(), 1)) << "hidden with its taskbar";
    standin_->Control(L"on 1; show-bar");
    EXPECT_TRUE(Covers(ravlo.pid(), 1, L"-shown"));

    // Slid away with its taskbar, as a child of it.
    standin_->Control(L"on 1; autohide");
    EXPECT_TRUE(PumpUntil(
        [&] {
            const RECT bar = BarRect(1), monitor = MonitorOf(1);
            RECT on{};
            return !IntersectRect(&on, &bar, &monitor) || on.bottom - on.top <= 2 || on.right - on.left <= 2;
        },
        kWait));
    EXPECT_TRUE(PumpUntil(
        [&] {
            const HWND clock = ClockOver(ravlo.pid(), ShellClock(1));
            RECT r{};
            return clock && GetWindowRect(clock, &r) && Inside(r, BarRect(1));
        },
        kWait))
        << "slid away with it";
    standin_->Control(L"on 1; unhide");
    EXPECT_TRUE(Covers(ravlo.pid(), 1, L"-back"));

    // Brought to the front, the taskbar does not cover ours.
    standin_->Control(L"on 0; front");
    EXPECT_TRUE(Covers(ravlo.pid(), 0, L"-front"));

    ASSERT_TRUE(standin_->Restart());
    EXPECT_TRUE(Covers(ravlo.pid(), 0, L"-restarted0"));
    EXPECT_TRUE(Covers(ravlo.pid(), 1, L"-restarted1"));
    EXPECT_EQ(OurClocks(ravlo.pid()).size(), 2u);
    EXPECT_EQ(CountMessageBoxes(ravlo.pid()), 0);
}

TEST_F(ClockWindows, TaskbarsThatComeAndGoGetAndLoseTheirClock) {
    RavloProcess& ravlo = Start(L"--layout win11");
    ASSERT_TRUE(Covers(ravlo.pid(), 0, L"-start"));
    EXPECT_EQ(OurClocks(ravlo.pid()).size(), 1u);
    ASSERT_EQ(standin_->Control(L"add-secondary monitor=1,clock=button"), 1);
    EXPECT_TRUE(Covers(ravlo.pid(), 1, L"-added"));
    ASSERT_EQ(standin_->Control(L"add-secondary monitor=1,edge=top,clock=bridge"), 2);
    EXPECT_TRUE(Covers(ravlo.pid(), 2, L"-second"));
    EXPECT_EQ(OurClocks(ravlo.pid()).size(), 3u);
    ASSERT_EQ(standin_->Control(L"remove-secondary 1"), 1);
    EXPECT_TRUE(PumpUntil([&] { return OurClocks(ravlo.pid()).size() == 2; }, kWait)) << "its clock goes with it";
    EXPECT_TRUE(Covers(ravlo.pid(), 2, L"-kept"));
    EXPECT_TRUE(Covers(ravlo.pid(), 0, L"-kept0"));
    // A display change alone leaves every clock where it belongs.
    standin_->Control(L"display-change");
    PumpFor(300);
    EXPECT_TRUE(Covers(ravlo.pid(), 0, L"-display0"));
    EXPECT_TRUE(Covers(ravlo.pid(), 2, L"-display2"));
    EXPECT_EQ(OurClocks(ravlo.pid()).size(), 2u);
    EXPECT_EQ(CountMessageBoxes(ravlo.pid()), 0);
}

TEST_F(ClockWindows, HideWhileAFullScreenWindowCoversTheirMonitor) {
    RavloProcess& ravlo = Start(L"--layout win11 --secondary monitor=1");
    ASSERT_TRUE(Covers(ravlo.pid(), 0, L"-start0"));
    ASSERT_TRUE(Covers(ravlo.pid(), 1, L"-start1"));
    standin_->Control(L"fullscreen 1");
    // Gone under it with its taskbar: the full-screen window's colour where
    // the clock was.
    EXPECT_TRUE(PumpUntil(
        [&] {
            const Image shot = Shot(ShellClock(1), L"-covered");
            return !shot.empty() && !Find(shot, IsWhite).found() && Find(shot, IsGreen).found();
        },
        kWait))
        << Describe(GetForegroundWindow());
    EXPECT_TRUE(Covers(ravlo.pid(), 0, L"-other")) << "the other monitor keeps its clock";
    standin_->Control(L"fullscreen-end");
    EXPECT_TRUE(Covers(ravlo.pid(), 1, L"-after"));
}

// A new taskbar colour, told by any of the broadcasts the system sends:
// ours takes the taskbar's pixels again.
TEST_F(ClockWindows, TheBackgroundFollowsTheTaskbarsColour) {
    RavloProcess& ravlo = Start(L"--layout win11");
    ASSERT_TRUE(Covers(ravlo.pid(), 0, L"-start"));
    const HWND clock = ClockOver(ravlo.pid(), ShellClock(0));
    ASSERT_NE(clock, nullptr);
    RECT r{};
    GetWindowRect(clock, &r);
    // The bottom row holds no text: there our background shows.
    const RECT row{r.left, r.bottom - 2, r.right, r.bottom - 1};
    const RECT beside{r.left - 4, r.bottom - 2, r.left - 3, r.bottom - 1};
    int step = 0;
    for (const wchar_t* how : {L"setting", L"theme", L"dwm", L"wallpaper"}) {
        const std::wstring tag = std::wstring(L"-") + how;
        const std::uint32_t before = Shot(beside, tag + L"-before").At(0, 0);
        standin_->Control(std::wstring(L"colour ") + (step++ % 2 ? L"804020 " : L"2060A0 ") + how);
        EXPECT_TRUE(PumpUntil(
            [&] {
                const Image ours = Shot(row, tag);
                const Image bar = Shot(beside, tag + L"-bar");
                return !ours.empty() && !bar.empty() && bar.At(0, 0) != before && ours.At(0, 0) == bar.At(0, 0) &&
                       ours.At(ours.width / 2, 0) == bar.At(0, 0);
            },
            kWait))
            << "after " << std::string(how, how + wcslen(how));
    }
}

TEST_F(ClockWindows, HoverClickAndMenuWorkAsOnTheTakenClock) {
    RavloProcess& ravlo = Start(L"--layout win11 --secondary monitor=1");
    ASSERT_TRUE(Covers(ravlo.pid(), 1, L"-start"));
    const HWND clock = ClockOver(ravlo.pid(), ShellClock(1));
    ASSERT_NE(clock, nullptr);
    // The panel comes after the clocks, and hidden; the hover check starts
    // once the program has finished starting.
    PumpFor(1500);
    HWND panel = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (panel = FindWindowOf(ravlo.pid(), kPanelClass)) && !IsWindowVisible(panel); }, kWait));
    RECT r{};
    GetWindowRect(clock, &r);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(GetWindow(Bar(1), GW_CHILD), clock) << "ours above the taskbar's other children";
    EXPECT_EQ(WindowFromPoint(middle), clock) << Describe(WindowFromPoint(middle));

    // Hover: the panel beside the second monitor's taskbar.
    SetCursorPos(middle.x, middle.y);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 2000)) << "hover";
    RECT p{};
    GetWindowRect(panel, &p);
    const RECT bar = BarRect(1);
    EXPECT_EQ(p.bottom, bar.top - 12) << "above that taskbar, 12 px apart";
    EXPECT_EQ(p.right, bar.right - 12);

    // Clicks toggle the panel as on the taken-over clock, and take no focus.
    // (Under Wine 8 a real press at this point reaches the taskbar beneath
    // our layered window, though WindowFromPoint names ours; the presses are
    // posted, as the taken-over clock's tests post them.)
    const HWND front = GetForegroundWindow();
    EXPECT_EQ(
        SendMessageW(clock, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(main_), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
        MA_NOACTIVATE);
    PostMessageW(clock, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PumpFor(300);
    EXPECT_TRUE(IsWindowVisible(panel)) << "the first click keeps it open";
    PostMessageW(clock, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(panel); }, 1000)) << "the second click hides";
    EXPECT_FALSE(IsOf(GetForegroundWindow(), ravlo.pid())) << Describe(GetForegroundWindow());
    EXPECT_EQ(GetForegroundWindow(), front) << Describe(GetForegroundWindow()) << " was " << Describe(front);

    // The right button let go: the menu above that taskbar, level with the
    // cursor, the clock in sight.
    PostMessageW(clock, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
    PostMessageW(clock, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
    HWND menu = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] { return (menu = FindWindowOf(ravlo.pid(), L"#32768")) != nullptr && IsWindowVisible(menu); }, kWait));
    RECT m{};
    GetWindowRect(menu, &m);
    EXPECT_EQ(m.bottom, bar.top) << Describe(menu);
    EXPECT_TRUE(m.left <= middle.x && m.right >= middle.x) << "level with the cursor: " << Describe(menu);
    RECT both{};
    EXPECT_FALSE(IntersectRect(&both, &m, &r)) << "over the clock: " << Describe(menu);
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    SetCursorPos(10, 10);
}

TEST_F(ClockWindows, TheSettingForAllTaskbarsIsStoredAndOnByDefault) {
    {
        RavloProcess& ravlo = Start(L"--layout win11 --secondary monitor=1");
        ASSERT_TRUE(Covers(ravlo.pid(), 1, L"-on"));
        const std::wstring dump = DumpXmlFile(configFolder_ + L"\\" + kSettingsFile);
        EXPECT_NE(dump.find(L"AllTaskbars(Show=true)"), std::wstring::npos) << dump;
        PostMessageW(main_, WM_CLOSE, 0, 0);
        ASSERT_TRUE(ravlo.WaitForExit(kWait));
    }
    // Off: only the primary taskbar has our clock.
    const std::wstring file = configFolder_ + L"\\" + kSettingsFile;
    ASSERT_TRUE(WriteTextFile(
        file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Horalu><AllTaskbars Show=\"false\"/></Horalu>\n"));
    RavloProcess& again = StartProgram();
    main_ = again.WaitForMainWindow(kWait);
    ASSERT_NE(main_, nullptr);
    EXPECT_TRUE(Covers(again.pid(), 0, L"-primary"));
    PumpFor(1000);
    EXPECT_TRUE(NoClockOn(again.pid(), 1));
    EXPECT_EQ(OurClocks(again.pid()).size(), 1u);
}

// The box in the settings dialog: Apply takes the other taskbars' clocks
// away at once and stores the choice; OK brings them back.
TEST_F(ClockWindows, TheSettingsBoxTakesTheOtherTaskbarsClocksAwayAndBack) {
    RavloProcess& ravlo = Start(L"--layout win11 --secondary monitor=1");
    ASSERT_TRUE(Covers(ravlo.pid(), 1, L"-on"));
    PumpFor(500);  // the dialogs come after the clocks
    PostMessageW(main_, WM_COMMAND, ID_SETTINGS, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            dialog = nullptr;
            for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w && !dialog;
                 w = FindWindowExW(nullptr, w, L"#32770", nullptr))
                if (IsOf(w, ravlo.pid()) && IsWindowVisible(w) && GetDlgItem(w, IDC_ALL_TASKBARS)) dialog = w;
            return dialog != nullptr;
        },
        kWait));
    EXPECT_TRUE(Checked(dialog, IDC_ALL_TASKBARS));
    Click(dialog, IDC_ALL_TASKBARS);
    Click(dialog, IDC_APPLY);
    EXPECT_TRUE(NoClockOn(ravlo.pid(), 1));
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"on 1; child-count") == 0; }, kWait)) << "destroyed";
    EXPECT_TRUE(Covers(ravlo.pid(), 0, L"-primary")) << "the primary taskbar keeps ours";
    EXPECT_NE(DumpXmlFile(configFolder_ + L"\\" + kSettingsFile).find(L"AllTaskbars(Show=false)"), std::wstring::npos);
    Click(dialog, IDC_ALL_TASKBARS);
    Click(dialog, IDOK);
    EXPECT_TRUE(Covers(ravlo.pid(), 1, L"-back"));
    EXPECT_NE(DumpXmlFile(configFolder_ + L"\\" + kSettingsFile).find(L"AllTaskbars(Show=true)"), std::wstring::npos);
}

// A copy killed with its child clocks in the shell: they go on drawing, the
// next copy takes them on (no second clock on any taskbar), and its exit
// leaves nothing of ours in the shell's window tree.
TEST_F(ClockWindows, ChildClocksOutliveAKilledCopyAndGoWithItsSuccessor) {
    HWND child0 = nullptr;
    ASSERT_NO_FATAL_FAILURE(KillACopyWithTwoChildClocks(&child0));
    EXPECT_TRUE(Covers(killedPid_, 0, L"-orphan")) << "the shell keeps drawing it";

    RavloProcess& successor = StartProgramIn(folders_.back());
    main_ = successor.WaitForMainWindow(kWait);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(Covers(successor.pid(), 0, L"-successor0"));
    ASSERT_TRUE(Covers(successor.pid(), 1, L"-successor1"));
    PumpFor(500);
    EXPECT_EQ(standin_->Control(L"on 0; child-count"), 1);
    EXPECT_EQ(standin_->Control(L"on 1; child-count"), 1);
    EXPECT_EQ(reinterpret_cast<HWND>(standin_->Control(L"on 0; child-clock")), child0) << "the same clock, taken on";
    // Once the program has started and heard the library's answers.
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"hook-calls 200") == 0; }, kWait)) << "no hook left";

    PostMessageW(main_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(successor.WaitForExit(kWait));
    EXPECT_EQ(standin_->Control(L"on 0; child-count"), 0) << "nothing of ours left";
    EXPECT_EQ(standin_->Control(L"on 1; child-count"), 0);
    EXPECT_EQ(standin_->Control(L"hook-calls 200"), 0);
    EXPECT_TRUE(PumpUntil([&] { return Find(Shot(ShellClock(0), L"-shell"), IsYellow).found(); }, kWait))
        << "the shell's own clock shows again";
    EXPECT_TRUE(LibraryLeftTheShell());
}

// The child clocks of a killed copy wait 10 s for a successor. One that
// wants the primary taskbar's clock only takes that one on; the other is
// destroyed when the 10 s are up. With the successor's exit the last goes,
// and the library leaves the shell.
TEST_F(ClockWindows, TheChildClocksNoSuccessorTakesOnGoAfterTenSeconds) {
    HWND child0 = nullptr;
    ASSERT_NO_FATAL_FAILURE(KillACopyWithTwoChildClocks(&child0));
    const ULONGLONG killed = GetTickCount64();
    ASSERT_TRUE(
        WriteTextFile(configFolder_ + L"\\" + kSettingsFile,
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Horalu><AllTaskbars Show=\"false\"/></Horalu>\n"));
    RavloProcess& successor = StartProgramIn(folders_.back());
    main_ = successor.WaitForMainWindow(kWait);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(Covers(successor.pid(), 0, L"-successor0"));
    EXPECT_EQ(reinterpret_cast<HWND>(standin_->Control(L"on 0; child-clock")), child0) << "the same clock, taken on";
    EXPECT_EQ(standin_->Control(L"on 1; child-count"), 1) << "the other one waits";
    ASSERT_LT(GetTickCount64() - killed, 9000u) << "the successor came too late for this test";
    ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"on 1; child-count") == 0; }, 20000));
    const ULONGLONG after = GetTickCount64() - killed;
    EXPECT_GE(after, 9500u);
    EXPECT_LE(after, 13000u);
    EXPECT_TRUE(PumpUntil([&] { return Find(Shot(ShellClock(1), L"-shell1"), IsYellow).found(); }, kWait))
        << "the shell's own clock shows there again";
    EXPECT_EQ(reinterpret_cast<HWND>(standin_->Control(L"on 0; child-clock")), child0) << "the successor's stays";
    EXPECT_EQ(HasModule(standin_->pid(), kHookLibraryFileName), true);

    PostMessageW(main_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(successor.WaitForExit(kWait));
    EXPECT_EQ(standin_->Control(L"on 0; child-count"), 0);
    EXPECT_TRUE(LibraryLeftTheShell());
    EXPECT_TRUE(LibraryFileCanGo(folders_.back()));
}

// No successor at all: every child clock goes after the 10 s, and the
// library with them.
TEST_F(ClockWindows, TheChildClocksOfAKilledCopyGoAfterTenSecondsWithTheLibrary) {
    ASSERT_NO_FATAL_FAILURE(KillACopyWithTwoChildClocks());
    const ULONGLONG killed = GetTickCount64();
    ASSERT_TRUE(PumpUntil(
        [&] { return standin_->Control(L"on 0; child-count") == 0 && standin_->Control(L"on 1; child-count") == 0; },
        20000));
    EXPECT_GE(GetTickCount64() - killed, 9500u);
    EXPECT_TRUE(LibraryLeftTheShell());
    EXPECT_TRUE(LibraryFileCanGo(folders_.back()));
    EXPECT_TRUE(standin_->Alive());
}

TEST_F(ClockWindows, ATaskbarWithoutAClockWindowGetsOursAndNoBox) {
    RavloProcess& ravlo = Start(L"--no-clock");
    ASSERT_TRUE(PumpUntil([&] { return OurClocks(ravlo.pid()).size() == 1; }, kWait));
    RECT ours{};
    GetWindowRect(OurClocks(ravlo.pid()).front(), &ours);
    EXPECT_TRUE(Inside(ours, BarRect(0)));
    EXPECT_TRUE(PumpUntil([&] { return Find(Shot(ours, L"-ours"), IsWhite).found(); }, kWait));
    PumpFor(500);
    EXPECT_EQ(CountMessageBoxes(ravlo.pid()), 0);
    EXPECT_TRUE(ravlo.Running());
}

}  // namespace
