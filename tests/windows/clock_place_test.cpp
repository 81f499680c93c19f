// Where the clock stands on the stand-in's bars, and where what opens from it
// goes: inside the Windows 11 clock's slot with the weather switch on (no
// tray icon covered, one face at rest), on bars along every edge (the menu,
// the panel and the reminder on the bar's far side, never over the clock),
// and placed again when the bar changed without a word and the system then
// tells of a display change, a new work area, a new taskbar or a wake-up.
// Also run in a prefix at 144 DPI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "support/rects.h"
#include "support/tray_program.h"
#include "tests/standin/standin.h"
#include "weather/record_dates.h"

namespace {

using namespace testing_win;

// The stand-in's Windows 11 tray icons, left of its clock.
constexpr std::uint32_t kTrayIcons[] = {0xC84646, 0x46A0C8, 0x965AC8};

// Wine gives every monitor the prefix's DPI.
int ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

RECT MonitorOf(const RECT& r) {
    MONITORINFO info{sizeof(info)};
    GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

// `window` lies wholly on the far side of `bar` from the bar's screen edge.
bool OnTheFarSide(const RECT& window, const RECT& bar) {
    const RECT m = MonitorOf(bar);
    const bool horizontal = bar.right - bar.left >= bar.bottom - bar.top;
    if (horizontal) return bar.bottom >= (m.top + m.bottom) / 2 ? window.bottom <= bar.top : window.top >= bar.bottom;
    return bar.right >= (m.left + m.right) / 2 ? window.right <= bar.left : window.left >= bar.right;
}

struct Boxes {
    RECT rects[3]{};
    bool found = false;
};

// Each colour's box in `shot` of the area at `origin`, screen pixels.
Boxes FindBoxes(const Image& shot, POINT origin) {
    Boxes boxes;
    boxes.found = !shot.empty();
    for (int i = 0; i < 3 && boxes.found; ++i) {
        const std::uint32_t colour = kTrayIcons[i];
        const Extent e = Find(shot, [colour](std::uint32_t p) { return p == colour; });
        boxes.found = e.found();
        boxes.rects[i] = {origin.x + e.left, origin.y + e.top, origin.x + e.right + 1, origin.y + e.bottom + 1};
    }
    return boxes;
}

// Every pixel of every box still its colour.
bool Whole(const Image& shot, POINT origin, const Boxes& boxes) {
    for (int i = 0; i < 3; ++i)
        for (LONG y = boxes.rects[i].top; y < boxes.rects[i].bottom; ++y)
            for (LONG x = boxes.rects[i].left; x < boxes.rects[i].right; ++x) {
                const int sx = x - origin.x, sy = y - origin.y;
                if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height || shot.At(sx, sy) != kTrayIcons[i])
                    return false;
            }
    return true;
}

class ClockPlace : public TrayProgram {
protected:
    void SetUp() override {
        TrayProgram::SetUp();
        // The test build of the program asks a port where nothing listens:
        // the stored weather stays on the clock.
        SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", L"http://127.0.0.1:9");
        SetEnvironmentVariableW(L"RAVLO_CLOSED_PORT", L"9");
    }

    RECT BarRect() { return standin::UnpackRect(standin_->Control(L"on 0; bar-rect")); }
    RECT Slot() { return standin::UnpackRect(standin_->Control(L"on 0; shell-clock-rect")); }
    HWND Child() { return reinterpret_cast<HWND>(standin_->Control(L"on 0; child-clock")); }
    bool Horizontal() {
        const RECT b = BarRect();
        return b.right - b.left >= b.bottom - b.top;
    }

    // What the screen shows over the bar, after `before` (control commands
    // run on the bar's thread in the same breath).
    Image BarShot(const std::wstring& tag, const std::wstring& before = L"") {
        const std::wstring path = OutputPath(TestName() + tag + L".bmp");
        DeleteFileW(path.c_str());
        standin_->Control(L"on 0; " + before + (before.empty() ? L"" : L"; ") + L"shot " + path);
        return ReadBmp(path);
    }

    // The settings with the weather switch on, today's weather on file, and
    // a magenta weather icon in the program's folder.
    std::wstring PrepareWeather() {
        CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
        CreateDirectoryW(configFolder_.c_str(), nullptr);
        EXPECT_TRUE(
            WriteTextFile(configFolder_ + L"\\" + kSettingsFile,
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?><Horalu><ShowSwitch Show=\"true\"/></Horalu>"));
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_s(&local, &now);
        const std::wstring today = weather::RecordDate(local, 0);
        const std::string date(today.begin(), today.end());
        EXPECT_TRUE(WriteTextFile(configFolder_ + L"\\" + kWeatherFile,
                                  "<?xml version=\"1.0\" encoding=\"utf-8\"?><WeatherList><Weather1 Date=\"" + date +
                                      "\" Temp=\"20\xE2\x84\x83\" Weather=\"\xE6\x99\xB4\" Image=\"0\" "
                                      "Wind=\"\xE5\xBE\xAE\xE9\xA3\x8E\"/></WeatherList>"));
        const std::wstring folder = MakeProgramFolder(TestName() + L"\\app");
        EXPECT_TRUE(WriteSolidPng(folder + L"\\resources\\0.png", 50, 0xFFFF00FF));
        return folder;
    }

    // A day to remember today, so that the reminder shows at the start.
    void PrepareReminder() {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
        CreateDirectoryW(configFolder_.c_str(), nullptr);
        EXPECT_TRUE(WriteTextFile(configFolder_ + L"\\" + kAnniversariesFile,
                                  "<?xml version='1.0' encoding='utf-8'?><Anniversaries><Day Name='Test' "
                                  "Calendar='solar' Month='" +
                                      std::to_string(now.wMonth) + "' Day='" + std::to_string(now.wDay) +
                                      "' Notice='0'/></Anniversaries>"));
    }

    // The child clock shown in the shell clock's slot, all of it, across the
    // bar; what it, the slot and the bar are in `ours`, `slot`, `bar`.
    bool Placed(RECT& ours, RECT& slot, RECT& bar) {
        const HWND child = Child();
        slot = Slot();
        bar = BarRect();
        ours = RectOf(child);
        const RECT across = Horizontal() ? RECT{slot.left, bar.top, slot.right, bar.bottom}
                                         : RECT{bar.left, slot.top, bar.right, slot.bottom};
        return child && IsWindowVisible(child) && EqualRect(&ours, &across);
    }
    bool Placed() {
        RECT ours{}, slot{}, bar{};
        return Placed(ours, slot, bar);
    }
    ::testing::AssertionResult InTheSlot(const std::wstring& what) {
        RECT slot{}, ours{}, bar{};
        if (PumpUntil([&] { return Placed(ours, slot, bar); }, kWait)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << ": ours " << RectText(ours) << ", the slot " << RectText(slot)
                                             << ", the bar " << RectText(bar);
    }

    // The child's picture, cut from a bar shot.
    Image ChildPart(const Image& bar) {
        const RECT b = BarRect(), c = RectOf(Child());
        Image part;
        part.width = c.right - c.left;
        part.height = c.bottom - c.top;
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x) part.pixels.push_back(bar.At(x + c.left - b.left, y + c.top - b.top));
        return part;
    }

    HWND OpenMenu() {
        const HWND child = Child();
        const RECT c = RectOf(child);
        const POINT at{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
        SetCursorPos(at.x, at.y);
        PostMessageW(child, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(child), MAKELPARAM(at.x, at.y));
        HWND menu = nullptr;
        PumpUntil([&] { return (menu = FindWindowOf(ravlo_->pid(), L"#32768")) && IsWindowVisible(menu); }, kWait);
        return menu;
    }

    static void PressEscape() {
        INPUT key[2]{};
        key[0].type = key[1].type = INPUT_KEYBOARD;
        key[0].ki.wVk = key[1].ki.wVk = VK_ESCAPE;
        key[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, key, sizeof(INPUT));
    }

    // A picture of `window` with the bar: the screen over both.
    void Picture(HWND window, const std::wstring& name) {
        const RECT w = RectOf(window), b = BarRect();
        RECT both{};
        UnionRect(&both, &w, &b);
        const RECT m = MonitorOf(b);
        IntersectRect(&both, &both, &m);
        SavePng(CaptureScreen(both, OutputPath(TestName() + L"-" + name + L".bmp")), name + L".png");
    }
};

// The weather face's icon, whole, and nothing of the date face beside it;
// or the date face alone.
bool WeatherFaceAlone(const Image& face, int indent) {
    const Extent icon = Find(face, IsMagenta);
    return icon.found() && icon.top > 0 && icon.bottom < face.height - 1 &&
           !Find(face, IsWhite, 0, 0, indent - 2, face.height).found();
}

TEST_F(ClockPlace, StaysInTheWindows11SlotWithTheWeatherSwitchOn) {
    StartTaskbar(L"--layout win11");
    const RECT bar = BarRect();
    const POINT origin{bar.left, bar.top};
    Boxes icons;
    ASSERT_TRUE(PumpUntil([&] { return (icons = FindBoxes(BarShot(L"-icons"), origin)).found; }, kWait))
        << "the stand-in's tray icons";
    ravlo_ = &StartProgramIn(PrepareWeather());
    main_ = ravlo_->WaitForMainWindow(kWait);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(InTheSlot(L"at the start"));
    // The weather has reached the clock: a face switch brings its icon.
    const std::wstring settle = L"child-tick 2; child-tick 3 80";
    ASSERT_TRUE(PumpUntil([&] { return Find(ChildPart(BarShot(L"-weather", settle)), IsMagenta).found(); }, kWait))
        << "the weather face never came";
    const RECT monitor = MonitorOf(bar);
    EXPECT_TRUE(Inside(RectOf(Child()), BarRect())) << "on the bar";
    EXPECT_TRUE(Inside(BarRect(), monitor)) << "nothing below the screen's edge";
    // Face after face: each switch ends on one face alone; the tray icons
    // stay whole all the while.
    const int dpi = ScreenDpi(), indent = MulDiv(30, dpi, 96);
    bool weatherSeen = false, dateSeen = false;
    for (int i = 0; i < 4; ++i) {
        const Image shot = BarShot(L"-face" + std::to_wstring(i), settle);
        const Image face = ChildPart(shot);
        EXPECT_TRUE(Whole(shot, origin, icons)) << "a tray icon covered, switch " << i;
        if (Find(face, IsMagenta).found()) {
            EXPECT_TRUE(WeatherFaceAlone(face, indent)) << "two faces at rest, switch " << i;
            weatherSeen = true;
            SavePng(shot, L"clock-win11-weather-" + std::to_wstring(dpi) + L".png");
        } else {
            const Extent text = Find(face, IsWhite);
            EXPECT_TRUE(text.found()) << "the date face, switch " << i;
            EXPECT_LT(text.right, face.width - 1) << "the text cut at the clock's end, switch " << i;
            dateSeen = true;
            SavePng(shot, L"clock-win11-date-" + std::to_wstring(dpi) + L".png");
        }
    }
    EXPECT_TRUE(weatherSeen && dateSeen) << "the faces take turns";
    EXPECT_TRUE(InTheSlot(L"at the end"));
}

// The stand-in's Windows 11 bar along each edge of the screen.
struct EdgeCase {
    const wchar_t* name;
    const wchar_t* edge;
};

class ClockPlaceOnEdges : public ClockPlace, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ClockPlaceOnEdges, TheMenuPanelAndReminderOpenOnTheBarsFarSide) {
    const EdgeCase& c = GetParam();
    const std::wstring name(c.name);
    PrepareReminder();
    ASSERT_TRUE(StartTaskbarAndProgram(std::wstring(L"--layout win11 --edge ") + c.edge));
    ASSERT_TRUE(InTheSlot(L"on the bar"));
    const RECT bar = BarRect();

    // The reminder of the day, at the start.
    HWND reminder = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] { return (reminder = FindWindowOf(ravlo_->pid(), kReminderClass)) && IsWindowVisible(reminder); }, kWait))
        << "no reminder";
    PumpFor(200);
    EXPECT_TRUE(OnTheFarSide(RectOf(reminder), bar))
        << "the reminder " << RectText(RectOf(reminder)) << ", the bar " << RectText(bar);
    EXPECT_TRUE(Inside(RectOf(reminder), MonitorOf(bar))) << RectText(RectOf(reminder));
    const std::wstring dpi = L"-" + std::to_wstring(ScreenDpi());
    Picture(reminder, L"reminder-" + name + dpi);
    {
        // Its button: "知道了".
        RECT client{};
        GetClientRect(reminder, &client);
        const int margin = MulDiv(12, ScreenDpi(), 96);
        PostMessageW(reminder, WM_LBUTTONUP, 0, MAKELPARAM(client.right - margin - 5, client.bottom - margin - 5));
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(reminder); }, kWait)) << "the reminder stays";
    }

    // The menu, from the clock: the keyboard reaches it, Escape closes it.
    const HWND menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "no menu";
    PumpFor(200);
    const RECT m = RectOf(menu), clock = RectOf(Child());
    EXPECT_TRUE(OnTheFarSide(m, bar)) << "the menu " << RectText(m) << ", the bar " << RectText(bar);
    EXPECT_FALSE(Overlap(m, clock)) << "over the clock";
    Picture(menu, L"menu-" + name + dpi);
    PressEscape();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(menu) || !IsWindowVisible(menu); }, kWait)) << "Escape";

    // The panel, on the pointer's coming onto the clock.
    PumpFor(500);
    const HWND panel = FindWindowOf(ravlo_->pid(), kPanelClass);
    ASSERT_NE(panel, nullptr);
    SetCursorPos(10, 10);
    PumpFor(300);
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, kWait)) << "no panel";
    PumpFor(200);
    EXPECT_TRUE(OnTheFarSide(RectOf(panel), bar))
        << "the panel " << RectText(RectOf(panel)) << ", the bar " << RectText(bar);
    EXPECT_FALSE(Overlap(RectOf(panel), clock)) << "over the clock";
    Picture(panel, L"panel-" + name + dpi);
    SetCursorPos(10, 10);
}

INSTANTIATE_TEST_SUITE_P(Edges, ClockPlaceOnEdges,
                         ::testing::Values(EdgeCase{L"bottom", L"bottom"}, EdgeCase{L"top", L"top"},
                                           EdgeCase{L"left", L"left"}, EdgeCase{L"right", L"right"}),
                         [](const ::testing::TestParamInfo<EdgeCase>& param) {
                             return std::string(param.param.name, param.param.name + wcslen(param.param.name));
                         });

// The bar changes without a word (as Wine's own explorer moves its bar); the
// system then tells the program of it in one of its ways, and the clock is
// in its slot again.
TEST_F(ClockPlace, IsPlacedAgainWhenTheSystemTellsOfADisplayAWorkAreaANewTaskbarOrAWakeUp) {
    ASSERT_TRUE(StartTaskbarAndProgram(L"--layout win11"));
    ASSERT_TRUE(InTheSlot(L"at the start"));
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    struct Change {
        const char* what;
        const wchar_t* change;
        std::function<void()> tell;
    };
    const std::vector<Change> changes = {
        {"resume after sleep", L"move left",
         [&] { PostMessageW(main_, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0); }},
        {"a display change", L"move bottom", [&] { standin_->Control(L"display-change"); }},
        {"a new work area", L"move right", [&] { standin_->Control(L"work-area"); }},
        {"resume by the user", L"move top", [&] { PostMessageW(main_, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0); }},
        {"a new taskbar", L"move bottom 96", [&] { PostMessageW(main_, taskbarCreated, 0, 0); }},
    };
    for (const Change& c : changes) {
        PumpFor(2000);  // the placings that follow the last one are done
        standin_->Control(L"quiet; " + std::wstring(c.change));
        PumpFor(500);
        EXPECT_FALSE(Placed()) << c.what << ": nothing told it yet, and yet it moved";
        c.tell();
        EXPECT_TRUE(InTheSlot(std::wstring(c.what, c.what + strlen(c.what)))) << c.what;
    }
    // And a thicker bar: the panel stands above it, not over it.
    const HWND panel = FindWindowOf(ravlo_->pid(), kPanelClass);
    ASSERT_NE(panel, nullptr);
    const RECT clock = RectOf(Child());
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, kWait)) << "no panel";
    EXPECT_LE(RectOf(panel).bottom, BarRect().top)
        << RectText(RectOf(panel)) << " over the bar " << RectText(BarRect());
    SetCursorPos(10, 10);
}

}  // namespace
