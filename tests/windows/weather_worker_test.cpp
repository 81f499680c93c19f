// The worker's tries and the rule that updates never overlap.
#include "weather_case.h"

#include "support/pump.h"
#include "weather/forecast.h"

namespace {

using namespace testing_win;

using Paths = std::vector<std::string>;

class WeatherWorker : public WeatherCase {
protected:
    // Runs the worker to its end, answering its notices meanwhile.
    bool RunWorker(const weather::UpdateContext& context, DWORD timeoutMs = 30000) {
        win::Handle thread = weather::StartWorker(context);
        if (!thread) return false;
        return PumpUntil([&] { return WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0; }, timeoutMs);
    }
};

TEST_F(WeatherWorker, FiveQuickTriesWhenTheServicesFail) {
    struct Case {
        const char* what;
        std::wstring location, forecast;
        Paths asked;
    };
    const Paths fiveLocations(5, "/ipaddress");
    Paths tenRequests;
    for (int i = 0; i < 5; ++i) tenRequests.insert(tenRequests.end(), {"/ipaddress", "/data/101010100.html"});
    PutLocation(LocationReply(L"北京市", L"北京市"));
    const Case cases[] = {
        {"location service down", server_.Url(L"/status/503" + Path(L"/ipaddress")), server_.Url(Path(L"/data/")),
         fiveLocations},
        {"no forecast page", server_.Url(Path(L"/ipaddress")), server_.Url(Path(L"/data/")), tenRequests},
        {"nothing listening", server_.ClosedUrl(L"/ipaddress"), server_.ClosedUrl(L"/data/"), {}},
    };
    for (const Case& c : cases) {
        server_.ClearLog();
        weather::UpdateContext context = Context();
        context.endpoints = {c.location, c.forecast};
        const ULONGLONG from = GetTickCount64();
        ASSERT_TRUE(RunWorker(context)) << c.what;
        // Quick: no pause between tries. The bound only catches a hang.
        EXPECT_LT(GetTickCount64() - from, 15000u) << c.what;
        EXPECT_EQ(Requests(), c.asked) << c.what;
        EXPECT_TRUE(notices_.empty()) << c.what;
    }
    EXPECT_EQ(weather::Forecast().days[0].temperature, L"");
}

TEST_F(WeatherWorker, StopsAtTheFirstSuccess) {
    PutLocation(LocationReply(L"北京市", L"北京市"));
    PutPage(L"101010100", test::ForecastFixture());
    ASSERT_TRUE(RunWorker(Context()));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/data/101010100.html"}));
    ASSERT_EQ(notices_.size(), 2u) << "kMsgPushWeather to the main window and kMsgReloadIcons to the panel, once";
    EXPECT_EQ(weather::Forecast().days[0].temperature, L"27℃~14℃");
    EXPECT_EQ(Stored(1, L"Date"), L"2011-05-03");
}

// Two workers and a timer-driven update at once: the updates run one after
// the other, and the timer's, finding a worker running, starts none.
TEST_F(WeatherWorker, UpdatesNeverOverlap) {
    PutLocation(LocationReply(L"北京市", L"北京市"));
    PutPage(L"101010100", test::ForecastFixture());
    weather::UpdateContext slow = Context();
    slow.endpoints = {server_.Url(L"/delay/200" + Path(L"/ipaddress")), server_.Url(L"/delay/200" + Path(L"/data/"))};
    win::Handle first = weather::StartWorker(slow);
    win::Handle second = weather::StartWorker(slow);
    ASSERT_TRUE(first && second);
    Sleep(100);  // the first update is on its way
    EXPECT_FALSE(weather::StartWorkerUnlessBusy(slow)) << "dropped while another update runs";
    ASSERT_TRUE(PumpUntil(
        [&] {
            return WaitForSingleObject(first.get(), 0) == WAIT_OBJECT_0 &&
                   WaitForSingleObject(second.get(), 0) == WAIT_OBJECT_0;
        },
        30000));

    const std::vector<ServedRequest> log = server_.Log();
    ASSERT_EQ(log.size(), 4u) << "each worker's first try succeeds; the dropped update asked nothing";
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_NE(log[i].path.find(i % 2 ? "/data/101010100.html" : "/ipaddress"), std::string::npos) << i;
        if (i > 0) {
            EXPECT_GE(log[i].startMs, log[i - 1].endMs) << "request " << i << " began before the last ended";
        }
    }
    EXPECT_EQ(notices_.size(), 4u);
}

}  // namespace
