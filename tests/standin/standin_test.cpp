// The stand-in taskbars themselves, on a display with two monitors: the
// Windows 11 layout, the taskbars of the second monitor, the control commands
// the clock-window tests drive them with, and the win events their changes
// raise (by Windows itself, or by the stand-in where Wine raises none).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "standin.h"
#include "support/bmp.h"
#include "support/pump.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/test_name.h"

namespace {

using namespace testing_win;

constexpr DWORD kWait = 5000;

RECT Monitor(int index) {
    RECT r{};
    standin::MonitorRect(index, r);
    return r;
}

HWND SecondaryOf(DWORD pid, int nth = 0) {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"Shell_SecondaryTrayWnd", nullptr); w;
         w = FindWindowExW(nullptr, w, L"Shell_SecondaryTrayWnd", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && nth-- == 0) return w;
    }
    return nullptr;
}

Image Shot(const RECT& area, const std::wstring& tag) {
    return CaptureScreen(area, OutputPath(TestName() + tag + L".bmp"));
}

// Whether the screen shows yellow over `area` within a while (a window just
// shown may not have reached the screen yet).
bool ShowsYellow(const RECT& area, const std::wstring& tag) {
    return PumpUntil([&] { return Find(Shot(area, tag), IsYellow).found(); }, kWait);
}

// What the win events of the stand-in's process say, as this test sees them.
class EventLog {
public:
    explicit EventLog(DWORD pid) {
        self_ = this;
        hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &EventLog::Callback, pid, 0, WINEVENT_OUTOFCONTEXT);
    }
    ~EventLog() {
        if (hook_) UnhookWinEvent(hook_);
        self_ = nullptr;
    }
    void Clear() { seen_.clear(); }
    int Count(DWORD event, HWND hwnd) const {
        const auto found = seen_.find({event, hwnd});
        return found == seen_.end() ? 0 : found->second;
    }
    bool WaitFor(DWORD event, HWND hwnd) {
        return PumpUntil([&] { return Count(event, hwnd) > 0; }, kWait);
    }

private:
    static void CALLBACK Callback(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        if (self_ && object == OBJID_WINDOW && child == CHILDID_SELF) ++self_->seen_[{event, hwnd}];
    }
    static EventLog* self_;
    HWINEVENTHOOK hook_ = nullptr;
    std::map<std::pair<DWORD, HWND>, int> seen_;
};
EventLog* EventLog::self_ = nullptr;

TEST(StandinWin11, HasNoClockWindowAndDrawsItsClockInTheBridge) {
    StandinProcess standin(L"--layout win11");
    ASSERT_TRUE(standin.started());
    ASSERT_NE(standin.notifyArea(), nullptr) << "the notification area stays a window";
    EXPECT_EQ(standin.clock(), nullptr);
    EXPECT_NE(FindWindowExW(standin.taskbar(), nullptr, standin::kBridgeClass, nullptr), nullptr);

    RECT bar{};
    GetWindowRect(standin.taskbar(), &bar);
    const RECT m = Monitor(0);
    EXPECT_EQ(bar.bottom, m.bottom);
    EXPECT_EQ(bar.bottom - bar.top, 48) << "Windows 11's height";
    const RECT clock = standin::UnpackRect(standin.Control(L"shell-clock-rect"));
    EXPECT_EQ(clock.right, bar.right - standin::LookScaled(standin::kShowDesktopStrip))
        << "left of the show-desktop strip";
    EXPECT_EQ(clock.top, bar.top);
    EXPECT_EQ(clock.bottom, bar.bottom);
    RECT notify{};
    GetWindowRect(standin.notifyArea(), &notify);
    EXPECT_EQ(notify.right, bar.right);
    EXPECT_LT(notify.left, clock.left) << "the tray icons are in the notification area too";

    ASSERT_TRUE(ShowsYellow(clock, L"-clock")) << "the shell draws its own clock";
    const Image face = Shot(clock, L"-clock");
    const Extent text = Find(face, IsYellow);
    EXPECT_LT(text.bottom - text.top, face.height) << "time and date, inside the bar";
    const Image strip = Shot({clock.right, bar.top, bar.right, bar.bottom}, L"-strip");
    EXPECT_FALSE(Find(strip, IsYellow).found());
}

struct SecondaryCase {
    const wchar_t* spec;
    standin::Edge edge;
    int thickness;
    const wchar_t* clockClass;  // null: drawn in the bridge or none
    bool hasClock;
};

class StandinSecondary : public ::testing::TestWithParam<SecondaryCase> {};

TEST_P(StandinSecondary, SitsOnItsMonitorWithItsClock) {
    const SecondaryCase& c = GetParam();
    StandinProcess standin(std::wstring(L"--secondary ") + c.spec);
    ASSERT_TRUE(standin.started());
    const HWND bar = SecondaryOf(standin.pid());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_TRUE(GetWindowLongPtrW(bar, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r{};
    GetWindowRect(bar, &r);
    const RECT expected = standin::EdgeRect(Monitor(1), c.edge, c.thickness);
    EXPECT_TRUE(EqualRect(&r, &expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_EQ(standin.Control(L"bars"), 2);
    EXPECT_EQ(standin.Control(L"on 1; window"), reinterpret_cast<LRESULT>(bar));
    if (c.clockClass) {
        EXPECT_NE(FindWindowExW(bar, nullptr, c.clockClass, nullptr), nullptr);
    }
    EXPECT_EQ(FindWindowExW(bar, nullptr, L"ClockButton", nullptr) != nullptr, c.clockClass != nullptr);

    const LRESULT packed = standin.Control(L"on 1; shell-clock-rect");
    if (!c.hasClock) {
        EXPECT_EQ(packed, 0);
        EXPECT_FALSE(Find(Shot(r, L"-bar"), IsYellow).found());
        return;
    }
    const RECT clock = standin::UnpackRect(packed);
    RECT inside{};
    EXPECT_TRUE(IntersectRect(&inside, &clock, &r) && EqualRect(&inside, &clock)) << "within the bar";
    EXPECT_TRUE(standin::IsHorizontal(c.edge)
                    ? clock.right >= r.right - standin::LookScaled(standin::kShowDesktopStrip)
                    : clock.bottom >= r.bottom - standin::LookScaled(standin::kShowDesktopStrip))
        << "at the far end";
    EXPECT_TRUE(ShowsYellow(clock, L"-clock"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StandinSecondary,
    ::testing::Values(SecondaryCase{L"monitor=1", standin::Edge::kBottom, 40, L"ClockButton", true},
                      SecondaryCase{L"clock=bridge,edge=top", standin::Edge::kTop, 48, nullptr, true},
                      SecondaryCase{L"clock=button,edge=right,thickness=90", standin::Edge::kRight, 90, L"ClockButton",
                                    true},
                      SecondaryCase{L"clock=none,edge=left", standin::Edge::kLeft, 62, nullptr, false}));

TEST(StandinCommands, MoveHideSlideAndRaiseTheBarsWithTheirEvents) {
    StandinProcess standin(L"--layout win11 --secondary monitor=1");
    ASSERT_TRUE(standin.started());
    const HWND primary = standin.taskbar();
    const HWND second = SecondaryOf(standin.pid());
    ASSERT_NE(second, nullptr);
    EventLog events(standin.pid());

    ASSERT_EQ(standin.Control(L"on 1; move top 60"), 1);
    EXPECT_TRUE(events.WaitFor(EVENT_OBJECT_LOCATIONCHANGE, second));
    RECT r{};
    GetWindowRect(second, &r);
    const RECT top = standin::EdgeRect(Monitor(1), standin::Edge::kTop, 60);
    EXPECT_TRUE(EqualRect(&r, &top));

    events.Clear();
    standin.Control(L"hide-bar");
    EXPECT_TRUE(events.WaitFor(EVENT_OBJECT_HIDE, primary));
    EXPECT_FALSE(IsWindowVisible(primary));
    standin.Control(L"show-bar");
    EXPECT_TRUE(events.WaitFor(EVENT_OBJECT_SHOW, primary));

    // Auto-hide slides in steps until 2 px remain, and back.
    events.Clear();
    standin.Control(L"autohide");
    EXPECT_TRUE(PumpUntil([&] { return events.Count(EVENT_OBJECT_LOCATIONCHANGE, primary) >= 2; }, kWait));
    GetWindowRect(primary, &r);
    EXPECT_EQ(r.top, Monitor(0).bottom - 2);
    standin.Control(L"unhide");
    GetWindowRect(primary, &r);
    EXPECT_EQ(r.bottom, Monitor(0).bottom);

    // A click on the bar brings it to the front.
    events.Clear();
    standin.Control(L"front");
    EXPECT_TRUE(events.WaitFor(EVENT_SYSTEM_FOREGROUND, primary));
    EXPECT_EQ(GetForegroundWindow(), primary);

    // The colour changes and the windows are told.
    const RECT clock = standin::UnpackRect(standin.Control(L"shell-clock-rect"));
    const RECT strip{clock.right + 2, clock.top, clock.right + 6, clock.bottom};
    const std::uint32_t before = Shot(strip, L"-before").At(1, 20);
    standin.Control(L"colour 806040");
    // The new colour reaches the screen with the bar's next paint.
    std::uint32_t after = before;
    EXPECT_TRUE(PumpUntil(
        [&] {
            after = Shot(strip, L"-after").At(1, 20);
            return after != before && Red(after) > Blue(after);
        },
        kWait))
        << before << " then " << after;
}

TEST(StandinCommands, AFullScreenWindowCoversOneMonitorAndItsBarsStepDown) {
    StandinProcess standin(L"--secondary monitor=1");
    ASSERT_TRUE(standin.started());
    const HWND second = SecondaryOf(standin.pid());
    EventLog events(standin.pid());
    ASSERT_EQ(standin.Control(L"fullscreen 1"), 1);
    const HWND game = FindWindowW(L"StandinFullScreen", nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(events.WaitFor(EVENT_SYSTEM_FOREGROUND, game));
    RECT r{};
    GetWindowRect(game, &r);
    const RECT m = Monitor(1);
    EXPECT_TRUE(EqualRect(&r, &m));
    EXPECT_FALSE(GetWindowLongPtrW(second, GWL_EXSTYLE) & WS_EX_TOPMOST) << "under the full-screen window";
    EXPECT_TRUE(GetWindowLongPtrW(standin.taskbar(), GWL_EXSTYLE) & WS_EX_TOPMOST) << "the other monitor's stays";
    RECT bar{};
    GetWindowRect(second, &bar);
    // The screen shows the full-screen window once it has painted.
    EXPECT_TRUE(PumpUntil([&] { return Find(Shot(bar, L"-covered"), IsGreen).found(); }, kWait));

    standin.Control(L"fullscreen-end");
    EXPECT_TRUE(events.WaitFor(EVENT_OBJECT_DESTROY, game));
    EXPECT_TRUE(GetWindowLongPtrW(second, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST(StandinCommands, SecondaryTaskbarsComeAndGo) {
    StandinProcess standin;
    ASSERT_TRUE(standin.started());
    EventLog events(standin.pid());
    EXPECT_EQ(SecondaryOf(standin.pid()), nullptr);
    ASSERT_EQ(standin.Control(L"add-secondary monitor=1,clock=none"), 1);
    const HWND second = SecondaryOf(standin.pid());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(events.WaitFor(EVENT_OBJECT_SHOW, second));
    ASSERT_EQ(standin.Control(L"remove-secondary 1"), 1);
    EXPECT_TRUE(events.WaitFor(EVENT_OBJECT_DESTROY, second));
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(standin.Control(L"on 1"), 0) << "its slot stays empty";
    EXPECT_EQ(standin.Control(L"add-secondary monitor=7"), -1) << "no such monitor";
}

TEST(StandinCommands, ARestartBringsEveryTaskbarBack) {
    StandinProcess standin(L"--layout win11 --secondary monitor=1,clock=bridge");
    ASSERT_TRUE(standin.started());
    const HWND oldSecond = SecondaryOf(standin.pid());
    ASSERT_TRUE(standin.Restart());
    EXPECT_FALSE(IsWindow(oldSecond));
    EXPECT_TRUE(PumpUntil([&] { return SecondaryOf(standin.pid()) != nullptr; }, kWait));
    EXPECT_EQ(standin.clock(), nullptr) << "still the Windows 11 layout";
}

}  // namespace
