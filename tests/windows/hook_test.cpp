// The hook library against the stand-in taskbar: takeover, the records, the
// layouts (checked on the clock's saved pixels), sizes, clicks, restore and
// shell restarts. A test-side window plays the tray program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/clock_format.h"
#include "protocol/clock_messages.h"
#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"
#include "support/bmp.h"
#include "support/clock_font.h"
#include "support/leftovers.h"
#include "support/pump.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/text_contrast.h"
#include "support/theme_value.h"
#include "support/tray_stub.h"
#include "tests/standin/standin.h"
#include "win/dpi.h"
#include "win/handles.h"

namespace {

using namespace testing_win;

constexpr DWORD kWait = 5000;
constexpr int kIconNumber = 7;
constexpr unsigned kMagenta = 0xFFFF00FF;

std::wstring TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    return std::wstring(name.begin(), name.end());
}

class ClockHook : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(hook_.HookStart, nullptr) << "hook library not loaded"; }

    void TearDown() override {
        if (hook_.HookEnd) hook_.HookEnd();
        standin_.reset();
    }

    void StartTaskbar(const std::wstring& arguments = L"") {
        standin_ = std::make_unique<StandinProcess>(arguments);
        ASSERT_TRUE(standin_->started()) << "the stand-in taskbar did not start";
    }

    // HookStart, and the clock's first notice.
    void TakeOver(const std::wstring& arguments = L"") {
        StartTaskbar(arguments);
        ASSERT_EQ(hook_.HookStart(tray_.hwnd()), 1);
        Received notice{};
        ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockHandle), kWait, &notice))
            << "no MessageId(ClockMessage::kClockHandle)";
        EXPECT_EQ(reinterpret_cast<HWND>(notice.lParam), standin_->clock());
        clock_ = standin_->clock();
        Settle();
    }

    // Lets posted relayouts and size queries run their course.
    void Settle() {
        PumpFor(50);
        standin_->Control(L"layout");
    }

    void SendSettings(const std::wstring& format, int periodMs = 10000000, int direction = 1, int weatherOn = 0) {
        ClockSettingsRecord r{};
        CopyToSlot(r.format, format);
        r.switchPeriodMs = periodMs;
        r.direction = direction;
        r.weatherFaceOn = weatherOn;
        SendRecord(clock_, tray_.hwnd(), CLOCKDATA_SETTINGS, &r, sizeof(r));
        Settle();
    }

    void SendWeather(const std::wstring& temperature, const std::wstring& weather, const std::wstring& icon) {
        ClockWeatherRecord r{};
        CopyToSlot(r.temperature, temperature);
        CopyToSlot(r.weather, weather);
        CopyToSlot(r.iconNumber, icon);
        SendRecord(clock_, tray_.hwnd(), CLOCKDATA_WEATHER, &r, sizeof(r));
    }

    // A resource folder whose icon 7 is a magenta square.
    void SendIconFolder() {
        const std::wstring folder = FreshFolder(L"icons-" + TestName());
        CreateDirectoryW((folder + L"\\resources").c_str(), nullptr);
        ASSERT_TRUE(WriteSolidPng(folder + L"\\resources\\7.png", 50, kMagenta));
        ClockFolderRecord r{};
        CopyToSlot(r.folder, folder + L"\\");
        SendRecord(clock_, tray_.hwnd(), CLOCKDATA_FOLDER, &r, sizeof(r));
    }

    // Runs `commands` and saves the clock in one go on the taskbar's thread.
    Image Capture(const std::wstring& commands = L"", const std::wstring& tag = L"") {
        const std::wstring path = OutputPath(TestName() + tag + L".bmp");
        DeleteFileW(path.c_str());
        EXPECT_EQ(standin_->Control(commands + L"; save " + path), 1) << "save failed";
        return ReadBmp(path);
    }

    LRESULT Ask() { return standin_->Control(L"ask"); }

    HookLibrary hook_;
    TrayStub tray_;
    std::unique_ptr<StandinProcess> standin_;
    HWND clock_ = nullptr;
    ClockFont font_;
};

// --- installation -----------------------------------------------------------

TEST_F(ClockHook, ReportsAMissingNotificationAreaOrClock) {
    struct Case {
        const wchar_t* arguments;
        int stage;
    };
    for (const Case& c : {Case{L"--no-notify", kHookNoNotifyArea}, Case{L"--no-clock", kHookNoClock}}) {
        StartTaskbar(c.arguments);
        tray_.Clear();
        EXPECT_EQ(hook_.HookStart(tray_.hwnd()), 0) << c.arguments;
        // Sent within our own process, so it has arrived before HookStart returns.
        ASSERT_EQ(tray_.Count(MessageId(ClockMessage::kHookFailed)), 1) << c.arguments;
        EXPECT_EQ(tray_.received()[0].lParam, c.stage) << c.arguments;
        standin_.reset();
    }
}

TEST_F(ClockHook, ReportsAMissingTaskbar) {
    if (FindWindowW(L"Shell_TrayWnd", L"")) GTEST_SKIP() << "this desktop keeps a taskbar window of its own";
    EXPECT_EQ(hook_.HookStart(tray_.hwnd()), 0);
    ASSERT_EQ(tray_.Count(MessageId(ClockMessage::kHookFailed)), 1);
    EXPECT_EQ(tray_.received()[0].lParam, kHookNoTaskbar);
}

TEST_F(ClockHook, TakesTheClockOverAndPaintsTheBuiltInFace) {
    StartTaskbar();
    const Image before = Capture(L"", L"-shell");
    EXPECT_TRUE(Find(before, IsYellow).found()) << "the shell's own clock should show first";
    const LONG shellStyle = static_cast<LONG>(GetClassLongPtrW(standin_->clock(), GCL_STYLE));
    EXPECT_TRUE(shellStyle & CS_DBLCLKS);

    ASSERT_EQ(hook_.HookStart(tray_.hwnd()), 1);
    Received notice{};
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockHandle), kWait, &notice));
    EXPECT_EQ(notice.wParam, 0u);
    EXPECT_EQ(reinterpret_cast<HWND>(notice.lParam), standin_->clock());
    clock_ = standin_->clock();
    Settle();
    EXPECT_EQ(tray_.Count(MessageId(ClockMessage::kClockHandle)), 1);
    // Double clicks now arrive as two presses.
    EXPECT_FALSE(GetClassLongPtrW(clock_, GCL_STYLE) & CS_DBLCLKS);

    // Before any settings: two centred rows, white over the taskbar's background.
    const Image face = Capture();
    const int h = font_.LineHeight();
    const int top = (face.height - 2 * h) / 2;
    const Extent white = Find(face, IsWhite);
    ASSERT_TRUE(white.found());
    EXPECT_FALSE(Find(face, IsYellow).found());
    EXPECT_GE(white.top, top);
    EXPECT_LT(white.bottom, top + 2 * h);
    EXPECT_TRUE(Find(face, IsWhite, 0, top, -1, top + h).found()) << "first row";
    EXPECT_TRUE(Find(face, IsWhite, 0, top + h, -1, top + 2 * h).found()) << "second row";
    EXPECT_LE(white.left, 2);
    // The background is the notification area's, copied under the clock.
    EXPECT_LT(Red(face.At(face.width - 1, 0)), 100);
    EXPECT_GT(Blue(face.At(face.width - 1, 0)), 60);
}

// --- formats and layouts ----------------------------------------------------

TEST_F(ClockHook, OneAndTwoLineFormats) {
    TakeOver();
    const int h = font_.LineHeight();
    SendSettings(L"HH:ff\\nMD ddd");
    Image two = Capture(L"", L"-two");
    int top = (two.height - 2 * h) / 2;
    EXPECT_TRUE(Find(two, IsWhite, 0, top, -1, top + h).found());
    EXPECT_TRUE(Find(two, IsWhite, 0, top + h, -1, top + 2 * h).found());

    // Back to one line: nothing is left of the second line.
    SendSettings(L"HH:ff");
    Image one = Capture(L"", L"-one");
    top = (one.height - h) / 2;
    const Extent white = Find(one, IsWhite);
    ASSERT_TRUE(white.found());
    EXPECT_GE(white.top, top);
    EXPECT_LT(white.bottom, top + h);
}

TEST_F(ClockHook, OnlyZzIsTheBuiltInFace) {
    TakeOver();
    SendSettings(L"zz");
    const Image face = Capture();
    const int h = font_.LineHeight();
    const int top = (face.height - 2 * h) / 2;
    EXPECT_TRUE(Find(face, IsWhite, 0, top, -1, top + h).found());
    EXPECT_TRUE(Find(face, IsWhite, 0, top + h, -1, top + 2 * h).found());
}

TEST_F(ClockHook, WeatherWithTheFaceOffShowsTwoRows) {
    TakeOver();
    SendIconFolder();
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(L"HH:ff", 10000000, 1, 0);
    const Image face = Capture(L"tick 2; tick 3 5");
    const int h = font_.LineHeight();
    const int top = (face.height - 2 * h) / 2;
    EXPECT_FALSE(Find(face, IsMagenta).found()) << "no weather face while it is switched off";
    const Extent white = Find(face, IsWhite);
    ASSERT_TRUE(white.found());
    EXPECT_GE(white.top, top);
    EXPECT_LT(white.bottom, top + h);
}

// A weather record without texts says there is no weather for today: the
// weather face goes, and the date face stays.
TEST_F(ClockHook, AWeatherRecordWithoutTextsTakesTheWeatherFaceAway) {
    TakeOver();
    SendIconFolder();
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(L"HH:ff", 2000, 1, 1);
    bool weather = false;
    for (int i = 0; i < 2; ++i)
        weather |= Find(Capture(L"tick 2; tick 3 11", L"-held" + std::to_wstring(i)), IsMagenta).found();
    ASSERT_TRUE(weather) << "the weather face comes round";
    SendWeather(L"", L"", L"");
    Settle();
    // An empty weather face would be a capture without any text.
    for (int i = 0; i < 2; ++i) {
        const Image face = Capture(L"tick 2; tick 3 11", L"-gone" + std::to_wstring(i));
        EXPECT_TRUE(Find(face, IsWhite).found()) << "switch " << i << ": the date face, every time";
        EXPECT_FALSE(Find(face, IsMagenta).found()) << i;
    }
}

// The weather record alone shows nothing new until a settings record turns the face on.
TEST_F(ClockHook, VerticalSwitchScrollsFourPixelsATick) {
    TakeOver();
    SendIconFolder();
    SendSettings(L"HH:ff", 10000000, 1, 0);
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(L"HH:ff", 10000000, 1, 1);
    const int h = font_.LineHeight();

    const Image start = Capture(L"", L"-0");
    const int H = start.height;
    const int dateTop = (H - h) / 2;
    EXPECT_FALSE(Find(start, IsMagenta).found()) << "the date face leads until the first switch";
    const Extent dateAtRest = Find(start, IsWhite, 0, 0, 25);
    ASSERT_TRUE(dateAtRest.found());

    // First switch keeps the date face leading and scrolls it up.
    const Image five = Capture(L"tick 2; tick 3 5", L"-5");
    const Extent icon5 = Find(five, IsMagenta);
    ASSERT_TRUE(icon5.found());
    EXPECT_NEAR(icon5.top, H + (H - 25) / 2 - 20, 1);
    const Extent date5 = Find(five, IsWhite, 0, 0, 25);
    ASSERT_TRUE(date5.found());
    EXPECT_EQ(date5.bottom, dateAtRest.bottom - 20);  // its top is cut off by now
    EXPECT_LE(dateTop - 20 + h, icon5.top);

    // After ten ticks the weather face sits in the window; the eleventh
    // overshoots to -44 and is pulled back to -H.
    const Image ten = Capture(L"tick 3 5", L"-10");
    const Image eleven = Capture(L"tick 3", L"-11");
    const Extent icon10 = Find(ten, IsMagenta);
    ASSERT_TRUE(icon10.found());
    EXPECT_NEAR(icon10.top, (H - 25) / 2, 1);
    EXPECT_NEAR(icon10.bottom, (H - 25) / 2 + 24, 1);
    EXPECT_LE(icon10.left, 1);
    EXPECT_FALSE(Find(ten, IsWhite, 0, 0, 25).found()) << "the date face has left";
    EXPECT_TRUE(Find(ten, IsWhite, 30).found()) << "weather texts at the indent";
    EXPECT_EQ(ten.pixels, eleven.pixels);

    // The next switch flips the phase: the weather face leads, and the date
    // face comes back from below to exactly where it was.
    const Image back = Capture(L"tick 2; tick 3 11", L"-back");
    EXPECT_FALSE(Find(back, IsMagenta).found());
    const Extent dateBack = Find(back, IsWhite, 0, 0, 25);
    ASSERT_TRUE(dateBack.found());
    EXPECT_EQ(dateBack.top, dateAtRest.top);
    EXPECT_EQ(dateBack.bottom, dateAtRest.bottom);
}

TEST_F(ClockHook, HorizontalSwitchKeepsTheDateLine) {
    TakeOver();
    SendIconFolder();
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(L"HH:ff", 10000000, 2, 1);
    const Image start = Capture(L"", L"-0");
    const int W = start.width;
    const Extent dateAtRest = Find(start, IsWhite);
    ASSERT_TRUE(dateAtRest.found());

    const Image five = Capture(L"tick 2; tick 3 5", L"-5");
    const Extent icon5 = Find(five, IsMagenta);
    ASSERT_TRUE(icon5.found());
    EXPECT_NEAR(icon5.left, W - 20, 1);
    const Extent date5 = Find(five, IsWhite, 0, 0, W - 20);
    ASSERT_TRUE(date5.found());
    EXPECT_EQ(date5.right, dateAtRest.right - 20);
    EXPECT_EQ(date5.top, dateAtRest.top);

    // W is not a multiple of 4 in general: the scroll ends on -W exactly.
    const Image done = Capture(L"tick 3 60", L"-done");
    const Extent icon = Find(done, IsMagenta);
    ASSERT_TRUE(icon.found());
    EXPECT_LE(icon.left, 1);

    const Image back = Capture(L"tick 2; tick 3 60", L"-back");
    const Extent dateBack = Find(back, IsWhite);
    ASSERT_TRUE(dateBack.found());
    EXPECT_EQ(dateBack.top, dateAtRest.top);
    EXPECT_EQ(dateBack.left, dateAtRest.left);
}

TEST_F(ClockHook, StackedLayoutOnATallTaskbar) {
    TakeOver(L"--thickness 100");
    SendIconFolder();
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(L"HH:ff\\nMD", 10000000, 1, 1);
    const Image face = Capture(L"tick 2; tick 3 12");  // switching changes nothing here
    const int h = font_.LineHeight();
    ASSERT_EQ(face.height, 100);
    ASSERT_GT(face.height, 4 * h);
    const int y0 = (face.height - 4 * h) / 2;
    const Extent icon = Find(face, IsMagenta);
    ASSERT_TRUE(icon.found());
    EXPECT_NEAR(icon.top, y0 + 2 * h + 5, 1);
    EXPECT_NEAR(icon.bottom, y0 + 2 * h + 5 + 24, 1);
    EXPECT_LE(icon.left, 1);
    const Extent date = Find(face, IsWhite, 0, 0, 25);
    ASSERT_TRUE(date.found());
    EXPECT_GE(date.top, y0);
    EXPECT_LT(date.bottom, y0 + 2 * h);
    const Extent weather = Find(face, IsWhite, 30, y0 + 2 * h + 5, -1, y0 + 4 * h + 5);
    EXPECT_TRUE(weather.found());
    EXPECT_GE(weather.left, 30);
}

TEST_F(ClockHook, MissingIconLeavesTheTextsOnTheWeatherFace) {
    TakeOver();
    SendIconFolder();
    SendWeather(L"20℃", L"晴", L"42");  // no 42.png
    SendSettings(L"HH:ff", 10000000, 1, 1);
    const Image face = Capture(L"tick 2; tick 3 11");
    EXPECT_FALSE(Find(face, IsMagenta).found());
    EXPECT_FALSE(Find(face, IsWhite, 0, 0, 25).found());
    EXPECT_TRUE(Find(face, IsWhite, 30).found());
}

// --- size answers -----------------------------------------------------------

TEST_F(ClockHook, SizeAnswers) {
    TakeOver();
    const int notifyHeight = 40;
    // Before settings: the wider sample text of the built-in face.
    const int sample = std::max(font_.Measure(L"2011-12-12 18:18").cx, font_.Measure(L"十一月十五 周四").cx);
    LRESULT answer = Ask();
    EXPECT_EQ(LOWORD(answer), sample + 3);
    EXPECT_EQ(HIWORD(answer), notifyHeight);
    EXPECT_EQ(standin_->Control(L"size"), answer) << "the taskbar laid the clock out with it";
    RECT r;
    GetClientRect(clock_, &r);
    EXPECT_EQ(r.right, sample + 3);

    // "zz" widens the clock but is not drawn.
    SendSettings(L"HH:ffzz");
    for (int attempt = 0; attempt < 3; ++attempt) {
        const core::ClockFormat f = core::ParseClockFormat(L"HH:ffzz");
        const std::wstring before = core::RenderClockLine(f.line1, f.tokens1);
        answer = Ask();
        if (core::RenderClockLine(f.line1, f.tokens1) != before) continue;  // the minute turned
        EXPECT_EQ(LOWORD(answer), font_.Measure(before).cx + 3);
        break;
    }
    const Image face = Capture();
    const Extent white = Find(face, IsWhite);
    ASSERT_TRUE(white.found());
    EXPECT_LT(white.right, font_.Measure(L"00:00").cx + 2);

    // A long weather text widens it even with the weather face off.
    const std::wstring longText = L"雷阵雨伴有冰雹转大到暴雨";
    SendWeather(L"20℃", longText, L"7");
    SendSettings(L"H", 10000000, 1, 0);
    EXPECT_EQ(LOWORD(Ask()), font_.Measure(longText).cx + 30 + 3);

    // A hidden clock answers 0.
    EXPECT_EQ(standin_->Control(L"hide; ask"), 0);
    EXPECT_NE(standin_->Control(L"show; ask"), 0);
}

// 小, 标准 and 大: the font is 0.85, 1 and 1.2 times 12 px, and the size
// answer measures with it. A size no tray program sends changes nothing,
// and neither does a record too short to hold one.
TEST_F(ClockHook, TheTextSizeRecordScalesTheClockText) {
    TakeOver();
    const std::wstring format = L"HH:ff:ss";
    SendSettings(format);
    // 12 px at 96 DPI and 100 %, scaled by both, to the nearest pixel.
    const int dpi = static_cast<int>(win::SystemDpi());
    const auto pixels = [dpi](int percent) { return (12 * dpi * percent + 4800) / 9600; };
    const int standard = LOWORD(Ask());
    ASSERT_EQ(standard, ExpectedClockWidth(ClockFont(pixels(100)), format));
    const Extent standardText = Find(Capture(L"", L"-100"), IsWhite);
    ASSERT_TRUE(standardText.found());
    struct Case {
        std::int32_t percent;
        int pixels;  // the font's height: 10, 14 and 12 at 96 DPI
    };
    for (const Case& c : {Case{85, pixels(85)}, Case{120, pixels(120)}, Case{100, pixels(100)}}) {
        ClockTextSizeRecord r{c.percent};
        SendRecord(clock_, tray_.hwnd(), CLOCKDATA_TEXTSIZE, &r, sizeof(r));
        Settle();
        const ClockFont font(c.pixels);
        EXPECT_EQ(LOWORD(Ask()), ExpectedClockWidth(font, format)) << c.percent;
        EXPECT_EQ(standin_->Control(L"size"), Ask()) << c.percent << ": the taskbar laid the clock out again";
        const Extent text = Find(Capture(L"", L"-" + std::to_wstring(c.percent)), IsWhite);
        ASSERT_TRUE(text.found()) << c.percent;
        const int height = text.bottom - text.top + 1, standardHeight = standardText.bottom - standardText.top + 1;
        EXPECT_NEAR(height, standardHeight * c.percent / 100.0, 1.0) << c.percent << ": the digits' height";
    }
    ClockTextSizeRecord large{120};
    SendRecord(clock_, tray_.hwnd(), CLOCKDATA_TEXTSIZE, &large, sizeof(large));
    Settle();
    const LRESULT answer = Ask();
    for (std::int32_t wrong : {0, -100, 49, 201, 100000}) {
        ClockTextSizeRecord r{wrong};
        SendRecord(clock_, tray_.hwnd(), CLOCKDATA_TEXTSIZE, &r, sizeof(r));
        Settle();
        EXPECT_EQ(Ask(), answer) << wrong;
    }
    const std::int16_t shortRecord = 85;
    SendRecord(clock_, tray_.hwnd(), CLOCKDATA_TEXTSIZE, &shortRecord, sizeof(shortRecord));
    Settle();
    EXPECT_EQ(Ask(), answer) << "a record too short for its size";
    // A later settings record keeps the size.
    SendSettings(format);
    EXPECT_EQ(LOWORD(Ask()), ExpectedClockWidth(ClockFont(pixels(120)), format));
}

TEST_F(ClockHook, SizeOnAVerticalTaskbar) {
    TakeOver(L"--edge left");
    SendSettings(L"HH:ff\\nMD");
    const LRESULT answer = Ask();
    RECT notify;
    GetWindowRect(standin_->notifyArea(), &notify);
    EXPECT_EQ(notify.right - notify.left, 62);
    EXPECT_EQ(LOWORD(answer), 62 + 3);
    EXPECT_EQ(HIWORD(answer), 2 * font_.Measure(L"00:00").cy);
}

// --- mouse ------------------------------------------------------------------

TEST_F(ClockHook, ClicksAndTheRightButtonReachTheTray) {
    TakeOver();
    tray_.Clear();
    const LPARAM at = MAKELPARAM(7, 9);
    PostMessageW(clock_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(clock_, WM_MBUTTONDOWN, MK_MBUTTON, at);
    PostMessageW(clock_, WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), at);
    PostMessageW(clock_, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageW(clock_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(clock_), MAKELPARAM(300, 700));
    ASSERT_TRUE(PumpUntil([&] { return tray_.Count(WM_CONTEXTMENU) == 1; }, kWait));
    PumpFor(100);
    std::vector<Received> clicks;
    for (const Received& r : tray_.received())
        if (r.msg == MessageId(ClockMessage::kClockClick)) clicks.push_back(r);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(clicks[1].wParam, static_cast<WPARAM>(MK_MBUTTON));
    EXPECT_EQ(clicks[2].wParam, MAKEWPARAM(0, XBUTTON1));
    for (const Received& c : clicks) EXPECT_EQ(c.lParam, at);
    // The right button arrives as a left button press, not as a click.
    ASSERT_EQ(tray_.Count(WM_LBUTTONDOWN), 1);
    for (const Received& r : tray_.received()) {
        if (r.msg == WM_LBUTTONDOWN) {
            EXPECT_EQ(r.wParam, static_cast<WPARAM>(MK_RBUTTON));
        }
        if (r.msg == WM_CONTEXTMENU) {
            EXPECT_EQ(reinterpret_cast<HWND>(r.wParam), clock_);
            EXPECT_EQ(r.lParam, MAKELPARAM(300, 700));
        }
    }
}

// --- the real timers -------------------------------------------------------------

// The clock's timers with their real periods, counted as they reach the clock
// over a few seconds: the repaint each second for a format with seconds, at
// the turn of the minute for one without, the switch at the record's
// period (never faster than once a second), and none of ours after the
// restore. The bounds leave room for a loaded machine.
TEST_F(ClockHook, TheRealTimersRunAtTheirPeriodsAndStopAtTheRestore) {
    TakeOver();
    SendWeather(L"20℃", L"晴", L"7");
    struct Case {
        int periodMs;
        long minSwitches, maxSwitches;  // in 4.5 s
    };
    for (const Case& c : {Case{1500, 2, 3}, Case{0, 3, 5}, Case{250, 3, 5}}) {
        SCOPED_TRACE(testing::Message() << "period " << c.periodMs);
        SendSettings(L"HH:ff:ss", c.periodMs, 1, 1);
        ASSERT_EQ(standin_->Control(L"count"), 1);
        PumpFor(4500);
        const LRESULT repaints = standin_->Control(L"timer-count 1");
        EXPECT_GE(repaints, 3);
        EXPECT_LE(repaints, 6);
        const LRESULT switches = standin_->Control(L"timer-count 2");
        EXPECT_GE(switches, c.minSwitches);
        EXPECT_LE(switches, c.maxSwitches) << "the 1000-ms floor";
        EXPECT_GE(standin_->Control(L"timer-count 3"), 1) << "the scroll runs after a switch";
        EXPECT_GE(standin_->Control(L"paint-count"), repaints);
    }
    // Without seconds the check waits for the next minute (the wait of the
    // format with seconds goes with it), and the new minute shows as it turns.
    auto minuteText = [] {
        SYSTEMTIME t;
        GetLocalTime(&t);
        wchar_t text[8];
        swprintf(text, 8, L"%02u:%02u", t.wHour, t.wMinute);
        return std::wstring(text);
    };
    const std::wstring counted = minuteText();
    SendSettings(L"HH:ff", 10000000, 1, 0);
    ASSERT_EQ(standin_->Control(L"count"), 1);
    PumpFor(4500);
    const LRESULT checks = standin_->Control(L"timer-count 1");
    if (minuteText() == counted)
        EXPECT_EQ(checks, 0) << "none before the minute turns";
    else
        EXPECT_LE(checks, 1) << "only the turn of the minute";
    const std::wstring before = minuteText();
    ASSERT_TRUE(PumpUntil([&] { return minuteText() != before; }, 61000));
    EXPECT_TRUE(PumpUntil(
        [&] {
            wchar_t shown[64] = {};
            GetWindowTextW(standin_->clock(), shown, 64);
            return std::wstring(shown).find(minuteText()) != std::wstring::npos;
        },
        3000))
        << "the new minute at its turn, not a minute on";
    hook_.HookEnd();
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait));
    ASSERT_EQ(standin_->Control(L"count"), 1);
    PumpFor(2500);
    EXPECT_EQ(standin_->Control(L"timer-count 2"), 0) << "no switch after the restore";
    EXPECT_EQ(standin_->Control(L"timer-count 3"), 0) << "no scroll after the restore";
    EXPECT_EQ(standin_->Control(L"own-clock"), 1);
}

// The clock renders its lines when they may have changed and paints only
// when they did: a format without seconds paints once a minute. The face switch
// and its scroll wait for a weather face to switch to.
TEST_F(ClockHook, PaintsOnlyWhenWhatItShowsChanges) {
    TakeOver();
    SendIconFolder();
    auto now = [] {
        SYSTEMTIME t;
        GetLocalTime(&t);
        return t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
    };
    // Whether two ticks `apartMs` apart, once the clock is up to date, can
    // paint nothing: a round counts only when `unit` seconds (1 or 60) did not
    // turn over meanwhile, and a round may meet a paint of the shell's own
    // (a layout still on its way on a loaded machine), so up to five are
    // tried. A clock that paints on every tick never has a quiet round.
    auto quietRound = [&](int apartMs, int unit) {
        for (int round = 0; round < 5; ++round) {
            standin_->Control(L"tick 1");
            PumpFor(100);
            const int from = now() / unit;
            standin_->Control(L"count; tick 1");
            Sleep(static_cast<DWORD>(apartMs));
            standin_->Control(L"tick 1");
            PumpFor(100);
            if (standin_->Control(L"paint-count") == 0 && now() / unit == from) return true;
        }
        return false;
    };
    SendSettings(L"yyyy-mm-dd HH:ff\\nMD ddd");
    EXPECT_TRUE(quietRound(1100, 60)) << "a new second, the same minute";
    SendSettings(L"HH:ff:ss");
    EXPECT_TRUE(quietRound(0, 1)) << "the same second";
    standin_->Control(L"tick 1");
    PumpFor(100);
    ASSERT_EQ(standin_->Control(L"count"), 1);
    Sleep(1000);
    standin_->Control(L"tick 1");
    PumpFor(200);
    EXPECT_GE(standin_->Control(L"paint-count"), 1) << "a new second";

    // Every record is shown at once, without waiting for a tick.
    ASSERT_EQ(standin_->Control(L"count"), 1);
    SendWeather(L"20℃", L"晴", L"7");
    PumpFor(200);
    EXPECT_GE(standin_->Control(L"paint-count"), 1) << "the weather record";

    // Weather held, its face switched off: no switch, no scroll, in real time.
    ASSERT_EQ(standin_->Control(L"count"), 1);
    PumpFor(3500);
    EXPECT_EQ(standin_->Control(L"timer-count 2"), 0) << "a switch with nothing to switch to";
    EXPECT_EQ(standin_->Control(L"timer-count 3"), 0);
    // The face on: the first switch comes three seconds later, and scrolls.
    SendSettings(L"HH:ff:ss", 10000000, 1, 1);
    ASSERT_EQ(standin_->Control(L"count"), 1);
    PumpFor(2500);
    EXPECT_EQ(standin_->Control(L"timer-count 2"), 0) << "not before three seconds";
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"timer-count 3") >= 5; }, 5000));
    EXPECT_EQ(standin_->Control(L"timer-count 2"), 1);
    EXPECT_TRUE(Find(Capture(L"tick 3 11"), IsMagenta).found()) << "the weather face came in";
    // Off again: the switch stops where it stood.
    SendSettings(L"HH:ff:ss", 1000, 1, 0);
    ASSERT_EQ(standin_->Control(L"count"), 1);
    PumpFor(2500);
    EXPECT_EQ(standin_->Control(L"timer-count 2"), 0);
    EXPECT_EQ(standin_->Control(L"timer-count 3"), 0);
    EXPECT_FALSE(Find(Capture(), IsMagenta).found());
}

// The background is copied from the notification area once and kept; a new
// theme, new colours or settings, told to the taskbar or to the clock, copy
// it again and repaint at once.
TEST_F(ClockHook, ANewLookIsPaintedAtOnce) {
    TakeOver();
    SendSettings(L"HH:ff");
    for (const wchar_t* how : {L"setting", L"theme", L"dwm", L"wallpaper"}) {
        SCOPED_TRACE(testing::Message() << how);
        PumpFor(100);
        ASSERT_EQ(standin_->Control(L"count"), 1);
        standin_->Control(std::wstring(L"colour 303030 ") + how);
        EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"paint-count") >= 1; }, kWait));
    }
    // After a thicker taskbar, the clock's background is the new one's: the
    // stand-in's notification area shades from top to bottom over its height.
    standin_->Control(L"thickness 56");
    Settle();
    const Image face = Capture();
    ASSERT_EQ(face.height, 56);
    for (int y : {0, 20, 40, 55}) {
        const int t = y * 255 / 55;
        const std::uint32_t shade =
            static_cast<std::uint32_t>(((16 + 24 * t / 255) << 16) | ((40 + 40 * t / 255) << 8) | (80 + 40 * t / 255));
        EXPECT_EQ(face.At(face.width - 1, y), shade) << "row " << y;
    }
}

// --- restore and restarts ---------------------------------------------------

TEST_F(ClockHook, HookEndGivesTheClockBackOnce) {
    TakeOver();
    SendSettings(L"HH:ff");
    EXPECT_TRUE(Find(Capture(L"", L"-ours"), IsWhite).found());
    hook_.HookEnd();
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait))
        << "the restored clock tells the tray program";
    Received restored{};
    tray_.WaitFor(MessageId(ClockMessage::kClockRestored), 0, &restored);
    EXPECT_EQ(reinterpret_cast<HWND>(restored.lParam), clock_) << "which clock";
    EXPECT_EQ(tray_.Count(WM_CLOSE), 0) << "a notice, not a close: the program decides";
    EXPECT_TRUE(GetClassLongPtrW(clock_, GCL_STYLE) & CS_DBLCLKS) << "the shell's class style back";
    Settle();
    const Image shell = Capture(L"", L"-shell");
    EXPECT_TRUE(Find(shell, IsYellow).found()) << "the shell's own clock paints again";
    EXPECT_FALSE(Find(shell, IsWhite).found());
    EXPECT_EQ(LOWORD(Ask()), 64) << "the shell's own size answer";

    // A second HookEnd finds no hook; the restore it sends reaches the shell's own procedure.
    hook_.HookEnd();
    PumpFor(300);
    EXPECT_EQ(tray_.Count(MessageId(ClockMessage::kClockRestored)), 1);
    EXPECT_TRUE(standin_->Alive());
}

// A shell that lays itself out the moment it is asked: the restore's layout
// request makes it query the clock while the hook that gave the clock back is
// still installed. That hook must not take the clock over again. Both ways a
// restore arrives: HookEnd, and the message sent straight to the clock.
TEST_F(ClockHook, AGivenBackClockStaysTheShellsWhenTheShellLaysOutAtOnce) {
    StartTaskbar(L"--eager-layout");
    clock_ = standin_->clock();
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        tray_.Clear();
        ASSERT_EQ(hook_.HookStart(tray_.hwnd()), 1);
        ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockHandle), kWait));
        ASSERT_EQ(standin_->Control(L"own-clock"), 0) << "taken over";
        if (i % 2 == 0) {
            hook_.HookEnd();
        } else {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(clock_, MessageId(ClockMessage::kRestoreClock), 0, 0, SMTO_NORMAL, kWait, &ignored);
            EXPECT_EQ(standin_->Control(L"own-clock"), 1) << "given back";
            // The hook is still in place: every message to the clock meets it.
            EXPECT_EQ(standin_->Control(L"layout; own-clock"), 1) << "still given back";
            hook_.HookEnd();
        }
        EXPECT_EQ(standin_->Control(L"own-clock"), 1) << "the shell's own procedure is back";
        EXPECT_EQ(standin_->Control(L"layout; own-clock"), 1);
        EXPECT_EQ(LOWORD(Ask()), 64) << "the shell's own size answer";
    }
    Settle();
    EXPECT_TRUE(Find(Capture(), IsYellow).found()) << "the shell's own clock paints";
    // Each round took the clock again while the library was on its way out,
    // and a restore under a hook of ours may have had Wine load it again for
    // the hook alone: a clean round still leaves nothing behind.
    tray_.Clear();
    ASSERT_EQ(hook_.HookStart(tray_.hwnd()), 1);
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockHandle), kWait));
    hook_.HookEnd();
    EXPECT_TRUE(PumpUntil([&] { return HasModule(standin_->pid(), kHookLibraryFileName) == false; }, kWait));
}

TEST_F(ClockHook, HookStartAfterRestoreTakesTheClockOverAgain) {
    TakeOver();
    hook_.HookEnd();
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait));
    tray_.Clear();
    ASSERT_EQ(hook_.HookStart(tray_.hwnd()), 1);
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockHandle), kWait));
    Settle();
    EXPECT_TRUE(Find(Capture(), IsWhite).found());
}

// Once its clock is back the library leaves the shell: nothing of it in the
// stand-in's window tree or module list. It comes back with the next
// takeover and leaves again, whether the hook went before HookEnd or with it.
TEST_F(ClockHook, TheLibraryLeavesTheShellOnceTheClockIsBack) {
    StartTaskbar();
    const DWORD shell = standin_->pid();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        tray_.Clear();
        ASSERT_EQ(hook_.HookStart(tray_.hwnd()), 1);
        ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockHandle), kWait));
        EXPECT_EQ(HasModule(shell, kHookLibraryFileName), true);
        EXPECT_EQ(LibraryWindowsOf(shell).size(), 1u) << "its watch window";
        if (round == 0) hook_.HookRelease();
        hook_.HookEnd();
        ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait));
        EXPECT_EQ(standin_->Control(L"own-clock"), 1);
        EXPECT_TRUE(PumpUntil([&] { return HasModule(shell, kHookLibraryFileName) == false; }, kWait))
            << "still in the shell's modules";
        EXPECT_TRUE(LibraryWindowsOf(shell).empty());
        EXPECT_EQ(LOWORD(Ask()), 64) << "the shell's own size answer";
    }
    Settle();
    EXPECT_TRUE(Find(Capture(), IsYellow).found()) << "the shell's own clock paints";
}

TEST_F(ClockHook, SpeaksTheProtocolOfItsHeader) {
    ASSERT_NE(hook_.HookVersion, nullptr);
    EXPECT_EQ(hook_.HookVersion(), kProtocolVersion);
}

// Once the tray program has the answer, it removes the hook: the taskbar's
// thread runs no code of ours for its messages, and the clock, which holds
// the library itself, still draws every record. HookEnd needs no hook.
TEST_F(ClockHook, NoHookIsLeftOnTheTaskbarAfterTheTakeover) {
    TakeOver();
    EXPECT_GT(standin_->Control(L"hook-calls 100"), 0) << "the hook runs until it is released";
    hook_.HookRelease();
    EXPECT_EQ(standin_->Control(L"hook-calls 200"), 0);
    SendSettings(L"HH:ff");
    EXPECT_TRUE(Find(Capture(L"", L"-released"), IsWhite).found()) << "the clock draws without the hook";
    EXPECT_NE(standin_->Control(L"own-clock"), 1);
    hook_.HookEnd();
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait));
    EXPECT_EQ(standin_->Control(L"own-clock"), 1);
    EXPECT_EQ(standin_->Control(L"hook-calls 200"), 0) << "HookEnd's hook is gone too";
}

// On a taskbar without a classic clock the library makes its own, a child
// of the taskbar window on its thread; it lives on without the hook and
// goes, leaving nothing, when asked.
TEST_F(ClockHook, AChildClockInsideATaskbarWithoutAClassicOne) {
    StartTaskbar(L"--layout win11");
    const HWND bar = standin_->taskbar();
    const HWND front = GetForegroundWindow();
    ASSERT_EQ(hook_.HookAddClock(tray_.hwnd(), bar), 1);
    Received notice{};
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kChildClock), kWait, &notice));
    const HWND child = reinterpret_cast<HWND>(notice.lParam);
    EXPECT_EQ(reinterpret_cast<HWND>(notice.wParam), bar);
    EXPECT_EQ(GetParent(child), bar);
    DWORD pid = 0;
    GetWindowThreadProcessId(child, &pid);
    EXPECT_EQ(pid, standin_->pid());
    hook_.HookRelease();
    EXPECT_EQ(standin_->Control(L"hook-calls 200"), 0);

    // Placed over the shell's clock, all of it, from the room it is sent.
    const RECT shell = standin::UnpackRect(standin_->Control(L"shell-clock-rect"));
    const RECT barRect = standin::UnpackRect(standin_->Control(L"bar-rect"));
    auto place = std::make_unique<ClockPlaceRecord>();
    *place = ClockPlaceRecord{barRect.right - shell.right, shell.right - shell.left, 1, 2, {0x102030, 0x102030}};
    clock_ = child;
    SendSettings(L"HH:ff");
    SendRecord(child, tray_.hwnd(), CLOCKDATA_PLACE, place.get(), sizeof(ClockPlaceRecord));
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"child-on-top") == 1; }, kWait));
    const RECT ours = standin::UnpackRect(standin_->Control(L"child-rect"));
    EXPECT_EQ(ours.right, shell.right);
    EXPECT_EQ(ours.left, shell.left) << "the slot, no more";
    EXPECT_EQ(ours.top, barRect.top);
    EXPECT_EQ(ours.bottom, barRect.bottom);
    const std::wstring path = OutputPath(TestName() + L"-child.bmp");
    EXPECT_TRUE(PumpUntil(
        [&] {
            DeleteFileW(path.c_str());
            standin_->Control(L"shot " + path);
            const Image image = ReadBmp(path);
            const RECT in{ours.left - barRect.left, 0, ours.right - barRect.left, barRect.bottom - barRect.top};
            return !image.empty() && Find(image, IsWhite, in.left, in.top, in.right, in.bottom).found() &&
                   !Find(image, IsYellow, in.left, in.top, in.right, in.bottom).found();
        },
        kWait))
        << "our face over the shell's clock";
    wchar_t text[128] = {};
    GetWindowTextW(child, text, 128);
    EXPECT_EQ(std::wstring(text).size(), 5u) << "the shown line is the window text";
    EXPECT_EQ(GetForegroundWindow(), front) << "nothing activated";

    // Rooms of free space (slot 0): as long as the face, flush with the
    // room's far end, never off the bar; no room, no clock.
    const LONG barLength = barRect.right - barRect.left;
    struct RoomCase {
        const char* what;
        std::int32_t farOffset, length;
        LONG right;        // ours, in the bar
        LONG widthAtMost;  // 0: hidden
    };
    const RoomCase rooms[] = {
        {"a wide room", 100, 400, barLength - 100, 100},
        {"a room reaching past the bar's start", 50, 5000, barLength - 50, 100},
        {"a narrow one, the face fitted into it", 0, 30, barLength, 30},
        {"beyond the bar's start", barLength + 10, 40, 0, 0},
        {"no room", 0, 0, 0, 0},
    };
    for (const RoomCase& c : rooms) {
        *place = ClockPlaceRecord{c.farOffset, c.length, 0, 2, {0x102030, 0x102030}};
        SendRecord(child, tray_.hwnd(), CLOCKDATA_PLACE, place.get(), sizeof(ClockPlaceRecord));
        const RECT r = standin::UnpackRect(standin_->Control(L"child-rect"));
        if (c.widthAtMost == 0) {
            EXPECT_FALSE(IsWindowVisible(child)) << c.what;
            continue;
        }
        EXPECT_TRUE(IsWindowVisible(child)) << c.what;
        EXPECT_EQ(r.right - barRect.left, c.right) << c.what;
        EXPECT_GT(r.right - r.left, 0) << c.what;
        EXPECT_LE(r.right - r.left, c.widthAtMost) << c.what;
        EXPECT_GE(r.left, barRect.left) << c.what;
    }

    // Records and a second request reach the same child.
    tray_.Clear();
    ASSERT_EQ(hook_.HookAddClock(tray_.hwnd(), bar), 1);
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kChildClock), kWait, &notice));
    EXPECT_EQ(reinterpret_cast<HWND>(notice.lParam), child);
    EXPECT_EQ(standin_->Control(L"child-count"), 1);
    hook_.HookRelease();

    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(child, MessageId(ClockMessage::kRestoreClock), 0, 0, SMTO_NORMAL, kWait, &ignored);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(standin_->Control(L"child-count"), 0);
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait, &notice));
    EXPECT_EQ(reinterpret_cast<HWND>(notice.lParam), child);
    EXPECT_EQ(standin_->Control(L"hook-calls 200"), 0);
    EXPECT_TRUE(PumpUntil([&] { return HasModule(standin_->pid(), kHookLibraryFileName) == false; }, kWait))
        << "the library left with its last clock";
    EXPECT_TRUE(LibraryWindowsOf(standin_->pid()).empty());
    clock_ = nullptr;
}

TEST_F(ClockHook, ANewTrayProgramLearnsTheClockOfOneThatDied) {
    TakeOver();
    // A new copy starts while the clock still runs our procedure (its
    // predecessor never gave it back).
    TrayStub successor;
    ASSERT_EQ(hook_.HookStart(successor.hwnd()), 1);
    Received notice{};
    ASSERT_TRUE(successor.WaitFor(MessageId(ClockMessage::kClockHandle), kWait, &notice));
    EXPECT_EQ(reinterpret_cast<HWND>(notice.lParam), clock_);
    EXPECT_EQ(tray_.Count(MessageId(ClockMessage::kClockHandle)), 1);
}

TEST_F(ClockHook, TaskbarRestartThenHookStartAgain) {
    TakeOver();
    const HWND oldClock = clock_;
    ASSERT_TRUE(standin_->Restart());
    EXPECT_FALSE(IsWindow(oldClock));
    tray_.Clear();
    hook_.HookEnd();  // the old clock is gone: nothing to restore
    PumpFor(200);
    EXPECT_EQ(tray_.Count(MessageId(ClockMessage::kClockRestored)), 0);

    ASSERT_EQ(hook_.HookStart(tray_.hwnd()), 1);
    Received notice{};
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockHandle), kWait, &notice));
    clock_ = standin_->clock();
    EXPECT_EQ(reinterpret_cast<HWND>(notice.lParam), clock_);
    EXPECT_NE(clock_, oldClock);
    Settle();
    SendSettings(L"HH:ff");
    EXPECT_TRUE(Find(Capture(), IsWhite).found());
}

// --- malformed records --------------------------------------------------------

TEST_F(ClockHook, MalformedRecordsAreIgnoredAndTheShellSurvives) {
    TakeOver();
    SendSettings(L"HH:ff");
    const LRESULT goodSize = Ask();

    ClockSettingsRecord settings{};
    CopyToSlot(settings.format, L"yyyy-mm-dd HH:ff:ss and more");
    settings.switchPeriodMs = 1000;
    settings.direction = 1;
    settings.weatherFaceOn = 1;
    char junk[4096];
    for (std::size_t i = 0; i < sizeof(junk); ++i) junk[i] = static_cast<char>(i * 7 + 3);
    struct Bad {
        ULONG_PTR code;
        const void* data;
        DWORD bytes;
    };
    const Bad bad[] = {
        {CLOCKDATA_SETTINGS, &settings, sizeof(settings) - 1},
        {CLOCKDATA_SETTINGS, &settings, 0},
        {CLOCKDATA_SETTINGS, nullptr, sizeof(settings)},
        {CLOCKDATA_WEATHER, junk, sizeof(ClockWeatherRecord) - 2},
        {CLOCKDATA_FOLDER, junk, sizeof(ClockFolderRecord) - 1},
        {CLOCKDATA_FOLDER, nullptr, 0},
        {2, junk, sizeof(junk)},
        {4, junk, 16},
        {static_cast<ULONG_PTR>(-1), junk, sizeof(junk)},
    };
    for (const Bad& b : bad) SendRecord(clock_, tray_.hwnd(), b.code, b.data, b.bytes);
    Settle();
    ASSERT_TRUE(standin_->Alive());
    EXPECT_EQ(Ask(), goodSize) << "nothing of the bad records was taken";

    // Slots without a terminator are read up to the end of their slot only.
    ClockWeatherRecord weather;
    std::fill(std::begin(weather.temperature), std::end(weather.temperature), L'T');
    std::fill(std::begin(weather.weather), std::end(weather.weather), L'W');
    std::fill(std::begin(weather.iconNumber), std::end(weather.iconNumber), L'9');
    SendRecord(clock_, tray_.hwnd(), CLOCKDATA_WEATHER, &weather, sizeof(weather));
    EXPECT_EQ(LOWORD(Ask()), font_.Measure(std::wstring(50, L'W')).cx + 30 + 3);

    ClockSettingsRecord unterminated;
    std::fill(std::begin(unterminated.format), std::end(unterminated.format), L'Q');
    unterminated.switchPeriodMs = 0;  // would switch every 10 ms if taken as it is
    unterminated.direction = 99;
    unterminated.weatherFaceOn = 0;
    SendRecord(clock_, tray_.hwnd(), CLOCKDATA_SETTINGS, &unterminated, sizeof(unterminated));
    ClockFolderRecord folder;
    std::fill(std::begin(folder.folder), std::end(folder.folder), L'F');
    SendRecord(clock_, tray_.hwnd(), CLOCKDATA_FOLDER, &folder, sizeof(folder));
    // A record in a larger block is read as far as the record goes.
    std::vector<char> big(4096, 'x');
    ClockSettingsRecord ok{};
    CopyToSlot(ok.format, L"HH:ff");
    ok.switchPeriodMs = 100000;
    ok.direction = 1;
    std::memcpy(big.data(), &ok, sizeof(ok));
    const LRESULT unterminatedSize = Ask();
    EXPECT_EQ(LOWORD(unterminatedSize), font_.Measure(std::wstring(100, L'Q')).cx + 3);
    SendRecord(clock_, tray_.hwnd(), CLOCKDATA_SETTINGS, big.data(), static_cast<DWORD>(big.size()));
    Settle();
    ASSERT_TRUE(standin_->Alive());
    const Image face = Capture();
    EXPECT_TRUE(Find(face, IsWhite).found()) << "the clock keeps painting";
}

// The shell loads icon files from the folder a record names: only a local
// absolute folder is taken, anything else leaves the previous one in place.
TEST_F(ClockHook, TheIconFolderMustBeALocalAbsoluteOne) {
    TakeOver();
    SendIconFolder();  // icon 7 magenta
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(L"HH:ff", 10000000, 1, 1);
    ASSERT_TRUE(Find(Capture(L"tick 2; tick 3 11", L"-first"), IsMagenta).found());

    // The icon is read again on the way through the weather face after each record.
    const auto faceAfter = [&](const std::wstring& folder, const std::wstring& tag) {
        ClockFolderRecord r{};
        CopyToSlot(r.folder, folder);
        SendRecord(clock_, tray_.hwnd(), CLOCKDATA_FOLDER, &r, sizeof(r));
        SendWeather(L"20℃", L"晴", L"7");
        return Capture(L"tick 2; bench-paint 1; tick 3 11; tick 2; tick 3 11", tag);
    };
    const std::wstring green = FreshFolder(L"icons-green-" + TestName());
    CreateDirectoryW((green + L"\\resources").c_str(), nullptr);
    ASSERT_TRUE(WriteSolidPng(green + L"\\resources\\7.png", 50, 0xFF00FF00));
    const std::wstring drive = green.substr(0, 2);  // "Z:"
    const std::wstring refused[] = {
        L"\\\\127.0.0.1\\share\\",  L"\\\\?\\" + green + L"\\",
        L"\\\\.\\" + green + L"\\", L"resources\\",
        drive + L"relative\\",      green + L"\\..\\" + green.substr(3) + L"\\",
        green + L":stream\\",       L"",
        L"http://127.0.0.1/",
    };
    int i = 0;
    for (const std::wstring& folder : refused) {
        SCOPED_TRACE(testing::PrintToString(folder));
        const Image face = faceAfter(folder, L"-refused" + std::to_wstring(i++));
        EXPECT_TRUE(Find(face, IsMagenta).found()) << "the previous folder stays";
        EXPECT_FALSE(Find(face, IsGreen).found());
    }
    const Image taken = faceAfter(green + L"\\", L"-taken");
    EXPECT_TRUE(Find(taken, IsGreen).found()) << "a local absolute folder is taken";
    EXPECT_TRUE(standin_->Alive());
}

// --- the shipped weather icons -------------------------------------------------

// Pixels of the clock's icon square that an icon changed, against the same
// face without an icon.
int ChangedPixels(const Image& face, const Image& bare, int squareRight) {
    int changed = 0;
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < squareRight; ++x) {
            const std::uint32_t a = face.At(x, y), b = bare.At(x, y);
            changed += std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b)) > 90;
        }
    return changed;
}

TEST_F(ClockHook, EveryShippedIconShowsOnTheTaskbar) {
    TakeOver();
    ClockFolderRecord folder{};
    CopyToSlot(folder.folder, WinPath(RAVLO_PICTURES_DIR) + L"\\");
    SendRecord(clock_, tray_.hwnd(), CLOCKDATA_FOLDER, &folder, sizeof(folder));
    SendSettings(L"yyyy-mm-dd  HH:ff\\nMD ddd", 10000000, 1, 1);
    standin_->Control(L"savebar " + OutputPath(L"docs-clock-date.bmp"));
    SendWeather(L"18℃~8℃", L"多云", L"1000");  // no such icon
    const Image bare = Capture(L"tick 2; tick 3 11", L"-bare");
    const std::vector<std::wstring> icons = ShippedIconNumbers();
    ASSERT_GE(icons.size(), 37u) << "0 to 31, 53 and 99 at least";
    for (const std::wstring& icon : icons) {
        SendWeather(L"18℃~8℃", L"多云", icon);
        // Back to the date face (a paint on the way takes the new icon) and
        // over to the weather face again.
        Capture(L"tick 2; tick 3 3", L"-switching");
        const Image face = Capture(L"tick 3 8; tick 2; tick 3 11", L"-" + icon);
        // A square of 24 pixels: the thinnest (wind, "N/A") stand out on a
        // tenth of it; an icon dark like the taskbar would not show at all.
        EXPECT_GE(ChangedPixels(face, bare, 25), 50) << "icon " << std::string(icon.begin(), icon.end());
    }
    SendWeather(L"8℃~-2℃", L"阴", L"2");  // the README's panel: the second service's Beijing
    Capture(L"tick 2; tick 3 3", L"-switching");
    Capture(L"tick 3 8; tick 2; tick 3 11");
    standin_->Control(L"savebar " + OutputPath(L"docs-clock-weather.bmp"));
}

// --- light taskbars ------------------------------------------------------------

using LightThemeValue = ThemeValue;

bool IsDarkText(std::uint32_t p) { return Red(p) < 90 && Green(p) < 90 && Blue(p) < 90; }
bool IsLightBackground(std::uint32_t p) { return Red(p) > 215 && Green(p) > 215 && Blue(p) > 215; }

void BroadcastColourSet() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                        SMTO_ABORTIFHUNG, 2000, &ignored);
}

// Near-black text over the light taskbar's own background, then white again
// within a second of the change being announced, and back.
TEST_F(ClockHook, DarkTextOnALightTaskbarFollowingTheThemeAtOnce) {
    LightThemeValue theme;
    theme.Set(1);
    TakeOver(L"--light");
    SendSettings(L"HH:ff\\nMD ddd");
    const Image light = Capture(L"", L"-light");
    ASSERT_TRUE(Find(light, IsDarkText).found()) << "dark text";
    EXPECT_TRUE(IsLightBackground(light.At(light.width - 1, 0))) << "the taskbar's background around it";
    // Every pixel is the taskbar's or darker: the text is never drawn lighter.
    int lighter = 0;
    for (int y = 0; y < light.height; ++y)
        for (int x = 0; x < light.width; ++x) lighter += Red(light.At(x, y)) > 250 && Green(light.At(x, y)) > 250;
    EXPECT_EQ(lighter, 0);

    struct Step {
        DWORD value;
        const wchar_t* look;
        bool (*textPixel)(std::uint32_t);
    };
    for (const Step& s : {Step{0, L"dark", IsWhite}, Step{1, L"light", IsDarkText}}) {
        theme.Set(s.value);
        standin_->Control(s.look);
        const ULONGLONG from = GetTickCount64();
        BroadcastColourSet();
        bool switched = false;
        while (!switched && GetTickCount64() - from < 3000) {
            switched = Find(Capture(L"", std::wstring(L"-") + s.look), s.textPixel).found();
            if (!switched) PumpFor(20);
        }
        const ULONGLONG took = GetTickCount64() - from;
        EXPECT_TRUE(switched) << s.value;
        EXPECT_LE(took, 1000u) << s.value << ": repainted within a second";
    }
}

// A shell that does not pass the broadcast on: the clock sees the changed
// key on its next repaint tick.
TEST_F(ClockHook, TheNewThemeShowsWithinASecondWithoutTheBroadcast) {
    LightThemeValue theme;
    theme.Set(0);
    TakeOver();
    SendSettings(L"HH:ff");
    ASSERT_TRUE(Find(Capture(), IsWhite).found());
    theme.Set(1);
    standin_->Control(L"light");
    PumpFor(1300);  // the real repaint timer runs
    EXPECT_TRUE(Find(Capture(L"", L"-light"), IsDarkText).found());
}

// The weather icon's darker shades on a light taskbar, the usual ones on a dark one.
TEST_F(ClockHook, TheIconsDarkerShadesOnALightTaskbar) {
    LightThemeValue theme;
    theme.Set(1);
    TakeOver(L"--light");
    const std::wstring folder = FreshFolder(L"icons-" + TestName());
    CreateDirectoryW((folder + L"\\resources").c_str(), nullptr);
    ASSERT_TRUE(WriteSolidPng(folder + L"\\resources\\7.png", 50, kMagenta));
    ASSERT_TRUE(WriteSolidPng(folder + L"\\resources\\7-light.png", 50, 0xFF00E000));
    ClockFolderRecord r{};
    CopyToSlot(r.folder, folder + L"\\");
    SendRecord(clock_, tray_.hwnd(), CLOCKDATA_FOLDER, &r, sizeof(r));
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(L"HH:ff", 10000000, 1, 1);
    const Image light = Capture(L"tick 2; tick 3 11", L"-light");
    EXPECT_TRUE(Find(light, IsGreen).found()) << "N-light.png";
    EXPECT_FALSE(Find(light, IsMagenta).found());
    theme.Set(0);
    standin_->Control(L"dark");
    BroadcastColourSet();
    const Image dark = Capture(L"tick 2; tick 3 11; tick 2; tick 3 11", L"-dark");
    EXPECT_TRUE(Find(dark, IsMagenta).found()) << "N.png";
    EXPECT_FALSE(Find(dark, IsGreen).found());
}

// --- the DPI of the taskbar's monitor ---------------------------------------------

// The ink height of `text` in the clock font at `pixels`, drawn here.
int InkHeight(const std::wstring& text, int pixels) {
    const ClockFont font(pixels);
    const SIZE size = font.Measure(text);
    const BITMAPINFO info = win::TopDownBitmapInfo(size.cx + 4, size.cy + 4);
    void* bits = nullptr;
    win::MemoryDc dc(CreateCompatibleDC(nullptr));
    win::Bitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    win::SelectGuard select(dc.get(), bitmap.get());
    LOGFONTW lf{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    lf.lfHeight = -pixels;
    lf.lfQuality = DEFAULT_QUALITY;
    win::Font gdiFont(CreateFontIndirectW(&lf));
    win::SelectGuard selectFont(dc.get(), gdiFont.get());
    SetTextColor(dc.get(), RGB(255, 255, 255));
    SetBkColor(dc.get(), RGB(0, 0, 0));
    TextOutW(dc.get(), 2, 2, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    int top = -1, bottom = -1;
    for (int y = 0; y < size.cy + 4; ++y)
        for (int x = 0; x < size.cx + 4; ++x)
            if (IsWhite(p[y * (size.cx + 4) + x])) {
                if (top < 0) top = y;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// At the screen's DPI (96 here, 144 in the prefix of the 150 % run): the
// text 1.5 times as tall at 144, the size answer measured in that font, the
// icon, the indent and the scroll steps scaled with it.
TEST_F(ClockHook, TheFaceScalesWithTheDpiOfTheTaskbar) {
    const UINT dpi = win::SystemDpi();
    const double scale = dpi / 96.0;
    const auto s = [dpi](int v) { return MulDiv(v, static_cast<int>(dpi), 96); };
    TakeOver(L"--thickness " + std::to_wstring(s(40)));
    const std::wstring format = L"HH:ff";
    SendSettings(format);
    const ClockFont font(s(12));
    EXPECT_EQ(LOWORD(Ask()), ExpectedClockWidth(font, format)) << "the answer in the font for this DPI";
    if (dpi != 96) {
        EXPECT_GT(LOWORD(Ask()), ExpectedClockWidth(font_, format)) << "wider than at 96 DPI";
    }
    const Image face = Capture(L"", L"-" + std::to_wstring(dpi));
    const Extent text = Find(face, IsWhite);
    ASSERT_TRUE(text.found());
    const int ink = InkHeight(L"00:00", 12);
    EXPECT_NEAR(text.bottom - text.top + 1, ink * scale, 1.0) << "the digits 1.5 times as tall at 144";

    SendIconFolder();
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(format, 10000000, 1, 1);
    const Image five = Capture(L"tick 2; tick 3 5", L"-5");
    const Extent date5 = Find(five, IsWhite, 0, 0, s(25));
    ASSERT_TRUE(date5.found());
    EXPECT_EQ(date5.bottom, text.bottom - 5 * s(4)) << "five scroll steps";
    const Image weather = Capture(L"tick 3 " + std::to_wstring(2 * s(40) / s(4) + 2), L"-weather");
    const Extent icon = Find(weather, IsMagenta);
    ASSERT_TRUE(icon.found());
    EXPECT_NEAR(icon.right - icon.left + 1, s(25), 1) << "the icon";
    const Extent texts = Find(weather, IsWhite, s(25));
    ASSERT_TRUE(texts.found());
    EXPECT_GE(texts.left, s(30)) << "the indent";
    EXPECT_LT(texts.left, s(30) + s(4));
}

// On dark and light bars, two rows high and thin, at the screen's DPI (96
// here, 144 in the 150 % run): the text on a light bar is all of the text
// colour, 7:1 or more against the bar under it; the weather face's icon lies
// inside the clock with a scaled gap before its texts, which on a thin bar
// are one row, wider than either of the two.
TEST_F(ClockHook, TheFaceReadsOnEveryBar) {
    const UINT dpi = win::SystemDpi();
    const auto s = [dpi](int v) { return MulDiv(v, static_cast<int>(dpi), 96); };
    struct Bar {
        const wchar_t* name;
        bool light;
        int thickness;  // at 96 DPI
    };
    int twoRowsWidth[2] = {0, 0};  // the weather texts' ink on the 40-pixel bars, dark and light
    for (const Bar& bar : {Bar{L"dark", false, 40}, Bar{L"light", true, 40}, Bar{L"dark-thin", false, 20},
                           Bar{L"light-thin", true, 20}}) {
        const std::wstring tag = L"-" + std::wstring(bar.name);
        SCOPED_TRACE(std::string(tag.begin(), tag.end()));
        TakeOver(L"--thickness " + std::to_wstring(s(bar.thickness)) + (bar.light ? L" --light" : L""));
        SendIconFolder();
        SendWeather(L"23℃~12℃", L"多云 18℃", L"7");
        SendSettings(L"yyyy-mm-dd  HH:ff\\nMD ddd", 10000000, 1, 1);
        const Image date = Capture(L"", tag + L"-date");
        const Image weather = Capture(L"tick 2; tick 3 " + std::to_wstring(s(bar.thickness)), tag + L"-weather");
        bool (*text)(std::uint32_t) = bar.light ? &IsDarkText : &IsWhite;

        const Extent icon = Find(weather, IsMagenta);
        ASSERT_TRUE(icon.found()) << "the icon";
        const int side = std::min(s(25), weather.height - 2);
        EXPECT_NEAR(icon.bottom - icon.top + 1, side, 1) << "the icon's side";
        EXPECT_GE(icon.top, 1) << "a pixel free above the icon";
        EXPECT_LE(icon.bottom, weather.height - 2) << "and below";
        const Extent texts = Find(weather, text, icon.right + 1);
        ASSERT_TRUE(texts.found()) << "the weather texts";
        EXPECT_GE(texts.left - icon.right - 1, s(5)) << "the gap after the icon, scaled";
        EXPECT_LE(texts.left - icon.right - 1, s(5) + s(2));
        EXPECT_GE(texts.top, 1);
        EXPECT_LE(texts.bottom, weather.height - 2);
        const int width = texts.right - texts.left + 1;
        if (bar.thickness == 40)
            twoRowsWidth[bar.light] = width;
        else
            EXPECT_GT(width, twoRowsWidth[bar.light]) << "one row: now, then the range";

        for (const auto& [face, x0] : {std::pair<const Image*, int>{&date, 0}, {&weather, icon.right + 1}}) {
            const TextContrast contrast = ContrastOfText(*face, 7.0, x0);
            EXPECT_GT(contrast.text, 20) << "text drawn";
            if (bar.light) {
                EXPECT_EQ(contrast.below, 0) << "of " << contrast.text << " text pixels; the lowest " << contrast.lowest
                                             << ":1 at " << contrast.lowestX << "," << contrast.lowestY;
            }
        }
        hook_.HookEnd();
        ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait));
        standin_.reset();
        tray_.Clear();  // the next takeover's notice is the one to wait for
    }
}

// The pictures of docs/: the date face, the weather face (now's weather over
// today's range) and the stacked faces on a dark and on a light taskbar, and
// the weather face in one row on a thin one, at the screen's DPI
// (tools/pictures/docs-pictures puts them together; the 150 % ones come from
// that run).
TEST_F(ClockHook, PicturesOfEveryFaceOnDarkAndLightTaskbars) {
    const UINT dpi = win::SystemDpi();
    const auto s = [dpi](int v) { return MulDiv(v, static_cast<int>(dpi), 96); };
    const std::wstring scale = std::to_wstring(MulDiv(100, static_cast<int>(dpi), 96));
    LightThemeValue theme;
    enum class Bar { kTwoRows, kStacked, kThin };
    for (const bool light : {false, true}) {
        theme.Set(light ? 1 : 0);
        const std::wstring look = light ? L"light" : L"dark";
        for (const Bar bar : {Bar::kTwoRows, Bar::kStacked, Bar::kThin}) {
            const int thickness = s(bar == Bar::kStacked ? 100 : bar == Bar::kThin ? 20 : 40);
            TakeOver(L"--thickness " + std::to_wstring(thickness) + (light ? L" --light" : L""));
            ClockFolderRecord folder{};
            CopyToSlot(folder.folder, WinPath(RAVLO_PICTURES_DIR) + L"\\");
            SendRecord(clock_, tray_.hwnd(), CLOCKDATA_FOLDER, &folder, sizeof(folder));
            SendWeather(L"23℃~12℃", L"多云 18℃", L"1");
            SendSettings(L"yyyy-mm-dd  HH:ff\\nMD ddd", 10000000, 1, 1);
            const std::wstring name = L"docs-face-" + look + L"-" + scale;
            if (bar == Bar::kStacked) {
                Capture(L"tick 2; tick 3 " + std::to_wstring(s(100)));
                EXPECT_EQ(standin_->Control(L"savebar " + OutputPath(name + L"-stacked.bmp")), 1);
            } else if (bar == Bar::kThin) {
                Capture(L"tick 2; tick 3 " + std::to_wstring(thickness));
                EXPECT_EQ(standin_->Control(L"savebar " + OutputPath(name + L"-thin.bmp")), 1);
            } else {
                Capture();
                EXPECT_EQ(standin_->Control(L"savebar " + OutputPath(name + L"-date.bmp")), 1);
                Capture(L"tick 2; tick 3 " + std::to_wstring(s(40)));
                EXPECT_EQ(standin_->Control(L"savebar " + OutputPath(name + L"-weather.bmp")), 1);
            }
            hook_.HookEnd();
            ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait));
            standin_.reset();
            tray_.Clear();  // the next takeover's notice is the one to wait for
        }
    }
}

// --- resources ----------------------------------------------------------------

TEST_F(ClockHook, PaintingLeaksNoGdiObjects) {
    TakeOver();
    SendIconFolder();
    SendWeather(L"20℃", L"晴", L"7");
    SendSettings(L"HH:ff\\nMD ddd", 10000000, 1, 1);
    standin_->Control(L"tick 2; tick 3 3; bench-paint 5");
    const LRESULT before = standin_->Control(L"gdi");
    ASSERT_GE(before, 1) << "the clock font";
    standin_->Control(L"bench-paint 300; bench-size 300; tick 3 20; tick 2; tick 3 4; bench-paint 300");
    EXPECT_EQ(standin_->Control(L"gdi"), before);
    hook_.HookEnd();
    ASSERT_TRUE(tray_.WaitFor(MessageId(ClockMessage::kClockRestored), kWait));
    EXPECT_EQ(standin_->Control(L"gdi"), 0) << "the restore deletes the font";
}

}  // namespace
