// The program end to end: Ravlo (its test build, asking the local services)
// in the stand-in taskbar updates the weather at start, the clock shows the
// weather face with the icon and the temperature now, the panel the reading
// of now and any warning, and the records are stored; with the live data
// gone the second service's forecast shows, with both gone the stored one
// with its age.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/main_timers.h"
#include "config/forecast_store.h"
#include "protocol/product_names.h"
#include "res/resource_ids.h"
#include "support/bmp.h"
#include "support/dialog_controls.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/tray_program.h"
#include "support/weather_server.h"
#include "support/xml_dump.h"
#include "tools/clocktext/utf8.h"
#include "weather/record_dates.h"
#include "weather_case.h"

namespace {

using namespace testing_win;

std::string Utf8(const std::wstring& text) { return clocktext::ToUtf8(text); }

constexpr unsigned kMagenta = 0xFFFF00FF;

// An opaque picture of what a test saw, to look at afterwards.
class WeatherOnTheClock : public TrayProgram {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.running()) << "run through ctest: the local server starts it";
        TrayProgram::SetUp();
        name_ = TestName();
        SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", server_.Url(L"/" + name_).c_str());
        server_.ClearLog();
    }

    void TearDown() override {
        TrayProgram::TearDown();
        SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", nullptr);
        SetEnvironmentVariableW(L"RAVLO_OPEN_METEO", nullptr);
        SetEnvironmentVariableW(L"RAVLO_LIVE", nullptr);
    }

    // A machine in Beijing, and the stand-in's live data of `kind`.
    void PutServices(const std::wstring& kind = L"liaocheng") {
        ASSERT_TRUE(server_.Put(L"/" + name_ + L"/ipaddress", Encode(LocationReply(L"北京市", L"北京市"), 936)));
        SetEnvironmentVariableW(L"RAVLO_LIVE", server_.Url(L"/live/" + kind + L"/weather_index/").c_str());
    }

    // The weather record the clock holds, as "weather temperature": asked of
    // a spy on the clock, after the program is made to send its records again.
    bool ClockWeatherIs(const std::wstring& texts) {
        if (!standin_->Control(L"spy")) return false;
        static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
        PostMessageW(FindWindowOf(ravlo_->pid(), kMainWindowClass), taskbarCreated, 0, 0);
        return PumpUntil([&] { return standin_->Control(L"spy-weather-is " + texts) == 1; }, 5000);
    }

    // The panel, shown by resting the mouse on the clock, as the screen shows
    // it; `lines` gets what its lines say (its window's text).
    Image PanelShot(const std::wstring& name, std::wstring* lines = nullptr) {
        // Made once the clock has painted.
        HWND panel = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return (panel = FindWindowOf(ravlo_->pid(), kPanelClass)) != nullptr; }, 8000));
        RECT clock{};
        GetWindowRect(standin_->clock(), &clock);
        SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
        EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 3000)) << "hover";
        PumpFor(1500);  // a tick of its own timer draws the loaded icons
        RECT r{};
        GetWindowRect(panel, &r);
        const Image shown = CaptureScreen(r, OutputPath(name + L".bmp"));
        if (lines) {
            wchar_t text[2048] = L"";
            GetWindowTextW(panel, text, 2048);
            *lines = text;
        }
        SetCursorPos(10, 10);
        PumpUntil([&] { return !IsWindowVisible(panel); }, 3000);
        SavePng(shown, name + L".png");
        return shown;
    }

    // The settings turn the weather face on (a first start leaves it off);
    // `records` is the weather file's content, none when empty.
    void PutConfig(const std::string& records = "") {
        const std::wstring config = appData_ + L"\\" + kDataFolderName + L"\\" + kConfigFolderName;
        CreateDirectoryW((appData_ + L"\\Ravlo").c_str(), nullptr);
        CreateDirectoryW(config.c_str(), nullptr);
        ASSERT_TRUE(
            WriteTextFile(config + L"\\" + kSettingsFile,
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?><Horalu><ShowSwitch Show=\"true\"/></Horalu>"));
        if (!records.empty()) {
            ASSERT_TRUE(WriteTextFile(config + L"\\" + kWeatherFile, records));
        }
    }

    // The first record as the file holds it now, read without writing (the
    // program may be replacing the file at this moment).
    std::wstring FirstRecord() {
        return DumpXmlFile(appData_ + L"\\" + kDataFolderName + L"\\" + kConfigFolderName + L"\\" + kWeatherFile);
    }
    bool FirstRecordHolds(const std::wstring& date, const std::wstring& temperature) {
        const std::wstring dump = FirstRecord();
        return dump.find(L"Weather1(Date=" + date + L" Temp=" + temperature + L" ") != std::wstring::npos;
    }

    void ExpectThePanelSays(const std::wstring& base, const std::wstring& live, const wchar_t* line, bool webLink);

    // The taskbar, then the program from a folder whose icon `icon` (0 is the
    // page's img1) is a magenta square.
    void Start(const std::wstring& icon = L"0") {
        const std::wstring folder = MakeProgramFolder(name_ + L"\\app");
        ASSERT_TRUE(WriteSolidPng(folder + L"\\resources\\" + icon + L".png", 50, kMagenta));
        ASSERT_TRUE(StartTaskbarAndProgram(L"", folder));
    }

    // Both faces, each one whole: every switch ends on the other face.
    std::pair<Image, Image> BothFaces(const std::wstring& tag) {
        Image faces[2];
        for (int i = 0; i < 2; ++i) {
            const std::wstring path = OutputPath(name_ + tag + std::to_wstring(i) + L".bmp");
            DeleteFileW(path.c_str());
            standin_->Control(L"tick 2; tick 3 11; save " + path);
            faces[i] = ReadBmp(path);
        }
        return {faces[0], faces[1]};
    }

    // The face that shows the icon, waiting for it up to `timeoutMs`.
    bool WaitForWeatherFace(Image* weatherFace, DWORD timeoutMs) {
        return PumpUntil(
            [&] {
                auto [a, b] = BothFaces(L"-face");
                for (Image* face : {&a, &b})
                    if (Find(*face, IsMagenta).found()) {
                        *weatherFace = *face;
                        return true;
                    }
                return false;
            },
            timeoutMs);
    }

    WeatherServer server_;
    std::wstring name_;
};

bool IsText(std::uint32_t p) { return Red(p) < 170 && Green(p) < 170 && Blue(p) < 170; }
bool IsWarningYellow(std::uint32_t p) {
    return Red(p) > 150 && Green(p) > 100 && Blue(p) < 90 && Red(p) > Blue(p) + 90;
}

TEST_F(WeatherOnTheClock, AnUpdateAtStartShowsNowOnTheClockAndInThePanel) {
    PutConfig();
    PutServices();
    Start(L"1");  // 多云, Liaocheng's today
    Image face;
    ASSERT_TRUE(WaitForWeatherFace(&face, 20000)) << "no weather face on the clock";
    SavePng(face, L"live-clock.png");
    const Extent icon = Find(face, IsMagenta);
    EXPECT_LE(icon.left, 1);
    EXPECT_NEAR(icon.bottom - icon.top + 1, 25, 1) << "the clock's icon size";
    EXPECT_TRUE(Find(face, IsWhite, 30).found()) << "the weather texts beside the icon";
    EXPECT_FALSE(Find(face, IsWhite, 0, 0, 25).found()) << "the date face has gone";
    EXPECT_TRUE(ClockWeatherIs(L"多云 18℃ 23℃~12℃")) << "the weather and temperature now, then today's range";

    // One update: the location, then the live data, asked as GetWeb with the
    // service's Referer (without it the stand-in answers 403).
    const std::vector<ServedRequest> log = server_.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].path.find("/ipaddress"), std::string::npos);
    EXPECT_EQ(log[1].path, "/live/liaocheng/weather_index/101010100.html");
    EXPECT_EQ(log[1].agent, "GetWeb");

    // The records are stored, the first dated today, and the reading of now.
    const std::wstring today = weather::RecordDate(weather::CurrentLocalTime(), 0);
    EXPECT_TRUE(PumpUntil([&] { return FirstRecordHolds(today, L"23℃~12℃"); }, 5000)) << FirstRecord();
    EXPECT_NE(FirstRecord().find(L"Live(Updated=" + today), std::wstring::npos) << FirstRecord();
    EXPECT_NE(FirstRecord().find(L"Temp=18℃ Weather=多云 Humidity=58% Aqi=78 Observed=08:50"), std::wstring::npos)
        << FirstRecord();

    std::wstring lines;
    const Image shown = PanelShot(L"live-panel", &lines);
    ASSERT_EQ(shown.width, 338);
    EXPECT_NE(lines.find(L"现在 18℃ 多云 湿度58% 空气质量78 · 08:50 实况"), std::wstring::npos) << Utf8(lines);
    EXPECT_FALSE(Find(shown, IsWarningYellow).found()) << "no warning in force";
    EXPECT_TRUE(Find(shown, IsText, 10, shown.height - 30, 245, shown.height - 5).found()) << "天气数据 中国天气网";
}

// A warning in force: its title in its colour in the panel.
TEST_F(WeatherOnTheClock, AWarningInForceShowsInItsColour) {
    PutConfig();
    PutServices(L"shenzhen");
    Start(L"2");  // 阴, now's weather; today's 阵雨 (3) has no icon here
    Image face;
    ASSERT_TRUE(WaitForWeatherFace(&face, 20000)) << "no icon of now's weather on the clock";
    EXPECT_TRUE(ClockWeatherIs(L"阴 31℃ 32℃~27℃"));
    std::wstring lines;
    const Image shown = PanelShot(L"live-panel-warning", &lines);
    const Extent warning = Find(shown, IsWarningYellow);
    ASSERT_TRUE(warning.found()) << "广东省深圳市发布雷电黄色预警 15:27, on yellow";
    EXPECT_GT(warning.right - warning.left, 80) << "a title and a time (narrower in a prefix without CJK fonts)";
    EXPECT_NE(lines.find(L"广东省深圳市发布雷电黄色预警 15:27"), std::wstring::npos) << Utf8(lines);
    const std::wstring dump = FirstRecord();
    EXPECT_NE(dump.find(L"Warning1(Title=广东省深圳市发布雷电黄色预警 Kind=雷电 Level=黄色"), std::wstring::npos)
        << dump;
}

// The new clock of a restarted taskbar gets the weather the program holds;
// no update runs for it within ten minutes of the last.
TEST_F(WeatherOnTheClock, ARestartedTaskbarShowsTheWeatherAgain) {
    PutConfig();
    PutServices();
    Start(L"1");
    Image face;
    ASSERT_TRUE(WaitForWeatherFace(&face, 20000));
    const HWND oldClock = standin_->clock();
    ASSERT_TRUE(standin_->Restart());
    ASSERT_NE(standin_->clock(), oldClock);
    ASSERT_TRUE(WaitForWeatherFace(&face, 10000)) << "no weather face on the new clock";
    EXPECT_EQ(server_.Log().size(), 2u) << "nothing asked again so soon";
}

// A record for today on file: the clock gets it as soon as it announces
// itself, and the first update waits five seconds.
TEST_F(WeatherOnTheClock, ARecordForTodayShowsAtOnceAndTheUpdateWaits) {
    const std::wstring today = weather::RecordDate(weather::CurrentLocalTime(), 0);
    PutConfig(Encode(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><WeatherList><Weather1 Date=\"" + today +
                         L"\" Temp=\"20℃\" Weather=\"晴\" Image=\"0\" Wind=\"微风\"/></WeatherList>",
                     CP_UTF8));
    PutServices();
    Start();
    Image face;
    ASSERT_TRUE(WaitForWeatherFace(&face, 3000)) << "the stored weather did not reach the clock";
    EXPECT_TRUE(server_.Log().empty()) << "the first update waits five seconds";
    ASSERT_TRUE(PumpUntil([&] { return server_.Log().size() == 2; }, 10000)) << "the delayed update never came";
    ASSERT_TRUE(PumpUntil(
        [&] { return FirstRecordHolds(weather::RecordDate(weather::CurrentLocalTime(), 0), L"23℃~12℃"); }, 15000))
        << FirstRecord();  // stored once the replies are read: no speed is asked of it here
}

// A stale reply and no second service: one try, no weather, and nothing
// asked again at once.
TEST_F(WeatherOnTheClock, AStaleReplyShowsNoWeather) {
    PutConfig();
    PutServices(L"stale");
    Start();
    ASSERT_TRUE(PumpUntil([&] { return server_.Log().size() >= 2; }, 20000));
    PumpFor(1500);
    EXPECT_EQ(server_.Log().size(), 2u) << "one try; the next one in ten minutes";
    // The 30-minute timer and the extra try, both come early: neither asks
    // within ten minutes of the last update.
    const HWND main = FindWindowOf(ravlo_->pid(), kMainWindowClass);
    PostMessageW(main, WM_TIMER, app::kWeatherTimer, 0);
    PostMessageW(main, WM_TIMER, app::kRetryWeatherTimer, 0);
    PumpFor(1500);
    EXPECT_EQ(server_.Log().size(), 2u) << "nothing asked more often than every ten minutes";
    auto [a, b] = BothFaces(L"-none");
    EXPECT_FALSE(Find(a, IsMagenta).found());
    EXPECT_FALSE(Find(b, IsMagenta).found());
    EXPECT_TRUE(ravlo_->Running());
}

// Both services gone: the stored forecast stays on the clock and in the
// panel, which now says how old it is.
TEST_F(WeatherOnTheClock, WithBothGoneTheStoredForecastShowsWithItsAge) {
    const std::tm now = weather::CurrentLocalTime();
    const std::time_t threeHoursAgo = std::time(nullptr) - 3 * 3600;
    std::tm then{};
    localtime_s(&then, &threeHoursAgo);
    PutConfig(Encode(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><WeatherList><Weather1 Date=\"" +
                         weather::RecordDate(now, 0) +
                         L"\" Temp=\"20℃~9℃\" Weather=\"晴\" Image=\"0\" Wind=\"微风\"/><Live Updated=\"" +
                         weather::StampText(then) + L"\"/></WeatherList>",
                     CP_UTF8));
    PutServices();
    SetEnvironmentVariableW(L"RAVLO_LIVE", server_.ClosedUrl(L"/weather_index/").c_str());
    SetEnvironmentVariableW(L"RAVLO_OPEN_METEO", server_.ClosedUrl(L"/v1/forecast").c_str());
    Start();
    Image face;
    ASSERT_TRUE(WaitForWeatherFace(&face, 3000)) << "the stored weather on the clock";
    std::wstring before, after;
    PanelShot(L"stored-panel", &before);
    ASSERT_TRUE(PumpUntil([&] { return server_.Log().size() == 1; }, 10000)) << "the delayed update";
    PumpFor(1500);  // its two other requests find nothing listening
    ASSERT_TRUE(WaitForWeatherFace(&face, 3000)) << "still on the clock";
    const Image aged = PanelShot(L"stored-panel-aged", &after);
    EXPECT_NE(after.find(L"3小时前的预报"), std::wstring::npos) << Utf8(after);
    EXPECT_EQ(before.find(L"3小时前的预报"), std::wstring::npos) << "the line says how old, not when it came";
    EXPECT_TRUE(Find(aged, IsText, 5, 190, 115, 254).found()) << "today's stored texts";
}

// The services accept the request and never answer: the update hangs on its
// worker, and the panel, the menu and the exit never wait for it.
TEST_F(WeatherOnTheClock, AServiceThatNeverAnswersHoldsNothingButItsWorker) {
    // With today's record on file the first update waits five seconds; the
    // 30-minute timer comes first, and its update must not run on the UI thread.
    const std::wstring today = weather::RecordDate(weather::CurrentLocalTime(), 0);
    PutConfig(Encode(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><WeatherList><Weather1 Date=\"" + today +
                         L"\" Temp=\"20℃\" Weather=\"晴\" Image=\"0\" Wind=\"微风\"/></WeatherList>",
                     CP_UTF8));
    SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", server_.Url(L"/silent/120/" + name_).c_str());
    Start();
    ASSERT_TRUE(PumpUntil([&] { return standin_->Control(L"own-clock") == 0; }, 8000));
    const DWORD pid = ravlo_->pid();
    PostMessageW(FindWindowOf(pid, kMainWindowClass), WM_TIMER, app::kWeatherTimer, 0);
    PumpFor(500);  // the update is on its way, and hangs

    RECT clock;
    GetWindowRect(standin_->clock(), &clock);
    const HWND panel = FindWindowOf(pid, kPanelClass);
    ASSERT_NE(panel, nullptr);
    SetCursorPos((clock.left + clock.right) / 2, (clock.top + clock.bottom) / 2);
    ULONGLONG from = GetTickCount64();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel) != FALSE; }, 3000)) << "no panel";
    EXPECT_LE(GetTickCount64() - from, 1000u) << "the panel waited";

    const POINT at{clock.left + 10, clock.top + 5};
    SetCursorPos(at.x, at.y);
    from = GetTickCount64();
    PostMessageW(standin_->clock(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(standin_->clock()),
                 MAKELPARAM(at.x, at.y));
    HWND menu = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (menu = FindWindowOf(pid, L"#32768")) != nullptr && IsWindowVisible(menu); }, 3000))
        << "no menu";
    EXPECT_LE(GetTickCount64() - from, 1000u) << "the menu waited";
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpFor(300);
    SetCursorPos(10, 10);

    from = GetTickCount64();
    PostMessageW(FindWindowOf(pid, kMainWindowClass), WM_CLOSE, 0, 0);
    ASSERT_TRUE(ravlo_->WaitForExit(8000));
    EXPECT_LE(GetTickCount64() - from, 3000u) << "the exit waited for the update";
    EXPECT_TRUE(PumpUntil([&] { return standin_->Control(L"own-clock") == 1; }, 3000)) << "the clock given back";
}

// OK in the settings dialog with a city starts one update at once for that
// city's code: 北京 / 北京市 / 海淀区 is 海淀, 101010200.
TEST_F(WeatherOnTheClock, StoringALocationFetchesItsWeatherAtOnce) {
    PutConfig();
    PutServices();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return server_.Log().size() == 2; }, 10000)) << "the start-up update";
    PumpFor(500);
    const HWND main = FindWindowOf(ravlo_->pid(), kMainWindowClass);
    PostMessageW(main, WM_COMMAND, ID_SETTINGS, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = FindVisibleWindowOf(ravlo_->pid(), L"#32770")) != nullptr; }, 8000));
    Choose(dialog, IDC_PROVINCE_LIST, FindEntry(dialog, IDC_PROVINCE_LIST, L"北京"));
    Choose(dialog, IDC_CITY_LIST, FindEntry(dialog, IDC_CITY_LIST, L"北京市"));
    Choose(dialog, IDC_REGION_LIST, FindEntry(dialog, IDC_REGION_LIST, L"海淀区"));
    Click(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return server_.Log().size() >= 4; }, 10000)) << "no update after OK";
    PumpFor(1000);
    const std::vector<ServedRequest> log = server_.Log();
    ASSERT_EQ(log.size(), 4u) << "one update, one try";
    EXPECT_NE(log[2].path.find("/ipaddress"), std::string::npos);
    EXPECT_EQ(log[3].path, "/live/liaocheng/weather_index/101010200.html");
}

// Without weather for today the panel says why in one line, from what
// happened to the update; no cards, and "网页版天气" only where there is a
// page to show.
void WeatherOnTheClock::ExpectThePanelSays(const std::wstring& base, const std::wstring& live, const wchar_t* line,
                                           bool webLink) {
    PutConfig();
    ASSERT_TRUE(server_.Put(L"/" + name_ + L"/ipaddress", Encode(LocationReply(L"北京市", L"北京市"), 936)));
    SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", base.c_str());
    SetEnvironmentVariableW(L"RAVLO_LIVE", live.c_str());
    Start();
    ASSERT_TRUE(PumpUntil([&] { return FindWindowOf(ravlo_->pid(), kPanelClass) != nullptr; }, 10000));
    // The update at start ends, and the panel hears why.
    std::wstring lines;
    Image shown;
    ASSERT_TRUE(PumpUntil(
        [&] {
            shown = PanelShot(name_, &lines);
            return lines == line;
        },
        20000))
        << Utf8(lines);
    EXPECT_LT(shown.height, 260) << "no empty cards";
    auto isLink = [](std::uint32_t p) { return Blue(p) > 180 && Red(p) < 120 && Green(p) < 170; };
    EXPECT_EQ(Find(shown, isLink, 200, 135, 338, shown.height).found(), webLink) << "网页版天气";
}

// Nothing listens where the services are: no network.
TEST_F(WeatherOnTheClock, WithNoNetworkThePanelSaysSo) {
    ExpectThePanelSays(server_.ClosedUrl(L""), server_.ClosedUrl(L"/weather_index/"), L"未连接网络，暂时无法获取天气",
                       false);
}

// The location service answers, the live data with an error.
TEST_F(WeatherOnTheClock, WithTheServiceFailingThePanelSaysSo) {
    ExpectThePanelSays(server_.Url(L"/" + name_), server_.Url(L"/status/500/live/liaocheng/weather_index/"),
                       L"天气服务没有应答，稍后会再试", true);
}

// The live data gone (404), the second service answers: its forecast is on
// the clock and in the panel, credited there, and the five records are stored.
TEST_F(WeatherOnTheClock, WithTheLiveDataGoneTheSecondServicesForecastShows) {
    PutConfig();
    ASSERT_TRUE(server_.Put(L"/" + name_ + L"/ipaddress", Encode(LocationReply(L"北京市", L"北京市"), 936)));
    SetEnvironmentVariableW(L"RAVLO_OPEN_METEO", server_.SecureUrl(L"/openmeteo/ok/v1/forecast").c_str());
    if (!server_.secure()) std::printf("[ NOTE     ] no HTTPS here: the program asks over plain HTTP\n");
    Start(L"2");  // 阴, the stand-in's first day
    Image face;
    ASSERT_TRUE(WaitForWeatherFace(&face, 20000)) << "no weather face on the clock";
    SavePng(face, L"open-meteo-clock.png");
    EXPECT_TRUE(Find(face, IsWhite, 30).found()) << "the weather texts beside the icon";

    const std::vector<ServedRequest> log = server_.Log();
    ASSERT_EQ(log.size(), 3u) << "the location, the live data, the second service";
    EXPECT_NE(log[1].path.find("/weather_index/101010100.html"), std::string::npos);
    EXPECT_EQ(log[2].path.find("/openmeteo/ok/v1/forecast?latitude=39.9050&longitude=116.4053&"), 0u) << log[2].path;
    EXPECT_EQ(log[2].agent, "GetWeb");

    // Five records, today and the four days after, each credited.
    const std::tm now = weather::CurrentLocalTime();
    const wchar_t* const temperatures[] = {L"8℃~-2℃", L"6℃~-5℃", L"2℃~-6℃", L"3℃~-5℃", L"5℃~-3℃"};
    auto stored = [&] {
        const std::wstring dump = FirstRecord();
        for (int k = 0; k < 5; ++k) {
            const std::wstring record = L"Weather" + std::to_wstring(k + 1) + L"(Date=" + weather::RecordDate(now, k) +
                                        L" Temp=" + temperatures[k] + L" ";
            if (dump.find(record) == std::wstring::npos) return false;
        }
        return dump.find(L"Wind=东北风3-4级 Source=Open-Meteo)") != std::wstring::npos;
    };
    EXPECT_TRUE(PumpUntil(stored, 5000)) << FirstRecord();

    std::wstring lines;
    const Image shown = PanelShot(L"open-meteo-panel", &lines);
    ASSERT_EQ(shown.width, 338);
    EXPECT_TRUE(Find(shown, IsMagenta, 8, 130, 112, 200).found()) << "today's icon, 2.png, in the first card";
    EXPECT_TRUE(Find(shown, IsText, 5, 190, 115, 254).found()) << "today's texts";
    EXPECT_NE(lines.find(L"更新的预报"), std::wstring::npos) << "when it came: HH:MM 更新的预报";
    const Extent credit = Find(shown, IsText, 10, shown.height - 30, 245, shown.height - 5);
    ASSERT_TRUE(credit.found()) << "the credit left of the web-weather link";
    EXPECT_GT(credit.right - credit.left, 100) << "天气数据 Open-Meteo.com";
}

}  // namespace
