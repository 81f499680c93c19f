// The worker: one try, its outcome posted with the data to the listener, and
// the rule that updates never overlap.
#include "weather_case.h"

#include "support/pump.h"

namespace {

using namespace testing_win;

using Paths = std::vector<std::string>;

class WeatherWorker : public WeatherCase {
protected:
    // Runs the worker to its end, then takes its outcome, posted before it ended.
    bool RunWorker(const weather::UpdateContext& context, DWORD timeoutMs = 30000) {
        win::Handle thread = weather::StartWorker(context);
        if (!thread) return false;
        const bool ended = PumpUntil([&] { return WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0; }, timeoutMs);
        PumpFor(0);
        return ended;
    }
};

// However the services fail, one try, and the listener hears of it once.
TEST_F(WeatherWorker, OneTryWhenTheServicesFail) {
    struct Case {
        const char* what;
        std::wstring location, live;
        Paths asked;
        weather::UpdateFailure failure;
    };
    using weather::UpdateFailure;
    PutLocation(LocationReply(L"北京市", L"北京市"));
    const Case cases[] = {
        {"location service down",
         server_.Url(L"/status/503" + Path(L"/ipaddress")),
         Live(L"liaocheng"),
         {"/ipaddress"},
         UpdateFailure::kNoPlace},
        {"a stale reply",
         server_.Url(Path(L"/ipaddress")),
         Live(L"stale"),
         {"/ipaddress", "/live/stale/weather_index/101010100.html"},
         UpdateFailure::kServiceFailed},
        {"nothing listening",
         server_.ClosedUrl(L"/ipaddress"),
         server_.ClosedUrl(L"/weather_index/"),
         {},
         UpdateFailure::kNoConnection},
    };
    for (const Case& c : cases) {
        server_.ClearLog();
        outcomes_.clear();
        weather::UpdateContext context = Context();
        context.endpoints = {c.location, c.live, L""};
        ASSERT_TRUE(RunWorker(context)) << c.what;
        EXPECT_EQ(Requests(), c.asked) << c.what;
        ASSERT_EQ(outcomes_.size(), 1u) << c.what;
        EXPECT_FALSE(outcomes_[0].forecast) << c.what;
        EXPECT_EQ(outcomes_[0].failure, c.failure) << c.what << ": the outcome says why";
    }
}

TEST_F(WeatherWorker, TheOutcomeCarriesTheForecast) {
    PutLocation(LocationReply(L"北京市", L"北京市"));
    ASSERT_TRUE(RunWorker(Context()));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/live/liaocheng/weather_index/101010100.html"}));
    ASSERT_EQ(outcomes_.size(), 1u);
    ASSERT_TRUE(outcomes_[0].forecast);
    EXPECT_EQ(outcomes_[0].failure, weather::UpdateFailure::kNone);
    EXPECT_EQ(outcomes_[0].forecast->days[0].temperature, L"23℃~12℃");
    EXPECT_EQ(outcomes_[0].forecast->now.temperature, L"18℃");
    EXPECT_EQ(Stored(1, L"Date"), L"") << "the worker stores nothing: its listener does";
}

// Two workers and a timer-driven update at once: the updates run one after
// the other, and the timer's, finding a worker running, starts none.
TEST_F(WeatherWorker, UpdatesNeverOverlap) {
    PutLocation(LocationReply(L"北京市", L"北京市"));
    weather::UpdateContext slow = Context();
    slow.endpoints.location = server_.Url(L"/delay/200" + Path(L"/ipaddress"));
    slow.endpoints.livePrefix = server_.Url(L"/delay/200/live/liaocheng/weather_index/");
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
    PumpFor(0);  // the outcomes, posted before the workers ended

    const std::vector<ServedRequest> log = server_.Log();
    ASSERT_EQ(log.size(), 4u) << "each worker asks twice; the dropped update asked nothing";
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_NE(log[i].path.find(i % 2 ? "/weather_index/101010100.html" : "/ipaddress"), std::string::npos) << i;
        if (i > 0) {
            EXPECT_GE(log[i].startMs, log[i - 1].endMs) << "request " << i << " began before the last ended";
        }
    }
    EXPECT_EQ(outcomes_.size(), 2u);
}

}  // namespace
