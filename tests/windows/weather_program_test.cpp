// The program end to end: Ravlo (its test build, asking the local services)
// in the stand-in taskbar updates the weather at start, and the clock shows
// the weather face with the icon the page names.
#include <gtest/gtest.h>

#include <memory>

#include "support/bmp.h"
#include "support/pump.h"
#include "support/ravlo_process.h"
#include "support/standin_process.h"
#include "support/test_files.h"
#include "support/weather_server.h"
#include "weather_case.h"

namespace {

using namespace testing_win;

constexpr unsigned kMagenta = 0xFFFF00FF;

class WeatherOnTheClock : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.running()) << "run through ctest: the local server starts it";
        name_ = TestName();
        const std::wstring root = FreshFolder(name_);
        appData_ = root + L"\\AppData";
        CreateDirectoryW(appData_.c_str(), nullptr);
        SetAppDataFolder(appData_);
        SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", server_.Url(L"/" + name_).c_str());
        server_.ClearLog();
    }

    void TearDown() override {
        if (ravlo_ && ravlo_->Running()) {
            PostMessageW(FindWindowOf(ravlo_->pid(), L"_Vexmo_LunarCalendar"), WM_CLOSE, 0, 0);
            if (!ravlo_->WaitForExit(5000)) ravlo_->Kill();
        }
        ravlo_.reset();
        standin_.reset();
        SetEnvironmentVariableW(L"RAVLO_WEATHER_BASE", nullptr);
    }

    void PutServices(const std::wstring& page) {
        ASSERT_TRUE(server_.Put(L"/" + name_ + L"/ipaddress", Encode(LocationReply(L"北京市", L"北京市"), 936)));
        ASSERT_TRUE(server_.Put(L"/" + name_ + L"/data/101010100.html", Encode(page, CP_UTF8)));
    }

    // The taskbar, then the program from a folder whose icon 0 (the page's
    // img1) is a magenta square.
    void Start() {
        standin_ = std::make_unique<StandinProcess>();
        ASSERT_TRUE(standin_->started());
        const std::wstring folder = MakeProgramFolder(name_ + L"\\app");
        ASSERT_TRUE(WriteSolidPng(folder + L"\\resources\\0.png", 50, kMagenta));
        ravlo_ = std::make_unique<RavloProcess>(folder);
        ASSERT_TRUE(ravlo_->started());
        ASSERT_NE(ravlo_->WaitForMainWindow(8000), nullptr);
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
    std::wstring name_, appData_;
    std::unique_ptr<StandinProcess> standin_;
    std::unique_ptr<RavloProcess> ravlo_;
};

TEST_F(WeatherOnTheClock, AnUpdateAtStartShowsTheWeatherFace) {
    PutServices(test::ForecastFixture());
    Start();
    Image face;
    ASSERT_TRUE(WaitForWeatherFace(&face, 20000)) << "no weather face on the clock";
    const Extent icon = Find(face, IsMagenta);
    EXPECT_LE(icon.left, 1);
    EXPECT_NEAR(icon.bottom - icon.top + 1, 25, 1) << "the clock's icon size";
    EXPECT_TRUE(Find(face, IsWhite, 30).found()) << "the weather texts beside the icon";
    EXPECT_FALSE(Find(face, IsWhite, 0, 0, 25).found()) << "the date face has gone";

    // One update: the location, then the page, asked as GetWeb.
    const std::vector<ServedRequest> log = server_.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].path.find("/ipaddress"), std::string::npos);
    EXPECT_NE(log[1].path.find("/data/101010100.html"), std::string::npos);
    EXPECT_EQ(log[1].agent, "GetWeb");
}

TEST_F(WeatherOnTheClock, APageThatDoesNotMatchShowsNoWeather) {
    PutServices(test::WithoutPair(test::ForecastFixture(), L"index_co"));
    Start();
    // The worker's five tries come and go.
    ASSERT_TRUE(PumpUntil([&] { return server_.Log().size() >= 10; }, 20000));
    PumpFor(500);
    EXPECT_EQ(server_.Log().size(), 10u) << "five tries, then the worker ends";
    auto [a, b] = BothFaces(L"-none");
    EXPECT_FALSE(Find(a, IsMagenta).found());
    EXPECT_FALSE(Find(b, IsMagenta).found());
    EXPECT_TRUE(ravlo_->Running());
}

}  // namespace
