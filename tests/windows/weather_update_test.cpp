// One weather update against the local services: the location, the city
// code, the live data asked as the service wants it, the forecast it gives,
// the records stored in one save; replies that do not serve; the second
// service; and reading the records back at start-up.
#include "weather_case.h"

#include <cstdio>

#include "config/forecast_store.h"
#include "online/internet.h"
#include "online/location.h"
#include "protocol/product_names.h"
#include "weather/live_reply.h"
#include "weather/open_meteo_forecast.h"

namespace {

using namespace testing_win;
using weather::RunUpdate;

using Paths = std::vector<std::string>;

// Liaocheng's three days as the live data gives them.
const test::RecordedDay kLiaocheng[3] = {
    {L"23℃~12℃", L"多云转阴", L"1", L"南风4-5级"},
    {L"21℃~10℃", L"晴", L"0", L"北风3-4级"},
    {L"23℃~10℃", L"晴", L"0", L"南风3-4级"},
};
const std::string kLiaochengPath = "/live/liaocheng/weather_index/101010100.html";

class WeatherUpdate : public WeatherCase {
protected:
    // A machine in Beijing.
    void SetUp() override {
        WeatherCase::SetUp();
        PutLocation(LocationReply(L"北京市", L"北京市"));
    }
    void Load(const std::tm& at) { forecast_ = weather::LoadCachedForecast(*document_, at); }
};

// The service answers only a request that names its site as Referer, as the
// program's does.
TEST_F(WeatherUpdate, TheLiveDataAnswersOnlyWithTheReferer) {
    const std::wstring url = Live(L"liaocheng") + L"101010100.html";
    EXPECT_EQ(weather::HttpGet(url, L"GetWeb").status, 403u);
    EXPECT_NE(weather::GetWebUtf8(url, weather::kLiveReferer).find(L"var fc ="), std::wstring::npos);
}

TEST_F(WeatherUpdate, TheDetectedCityGivesTheForecast) {
    ASSERT_TRUE(Update(Context()));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", kLiaochengPath}));
    EXPECT_EQ(server_.Log()[1].agent, "GetWeb");

    const weather::LocationInfo location = weather::Location();
    EXPECT_EQ(location.detectedCity, L"北京市");
    EXPECT_EQ(location.detectedPlace, L"北京市北京市");
    EXPECT_EQ(location.firstField, L"联通");

    const weather::ForecastState& f = forecast_;
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(f.days[k].temperature, kLiaocheng[k].temperature);
        EXPECT_EQ(f.days[k].weather, kLiaocheng[k].weather);
        EXPECT_EQ(f.days[k].image, kLiaocheng[k].image);
        EXPECT_EQ(f.days[k].wind, kLiaocheng[k].wind);
    }
    EXPECT_EQ(f.reminder, L"建议穿薄外套或牛仔裤等服装。");
    EXPECT_EQ(f.now.temperature, L"18℃");
    EXPECT_EQ(f.now.observed, L"08:50");
    EXPECT_EQ(f.source, weather::ForecastSource::kWeatherPage);
    EXPECT_EQ(f.date, L"2011-05-03");
    EXPECT_EQ(f.updated, L"2011-05-03 23:55");
    EXPECT_TRUE(f.warnings.empty());

    // Updated at 23:55 on 3 May 2011: a record for each day from the 3rd
    // on; the two the reply does not reach are dated nothing.
    const wchar_t* const dates[] = {L"2011-05-03", L"2011-05-04", L"2011-05-05", L"", L""};
    for (int k = 1; k <= 5; ++k) {
        const bool held = k <= 3;
        EXPECT_EQ(Stored(k, L"Date"), dates[k - 1]) << k;
        EXPECT_EQ(Stored(k, L"Temp"), held ? kLiaocheng[k - 1].temperature : L"") << k;
        EXPECT_EQ(Stored(k, L"Weather"), held ? kLiaocheng[k - 1].weather : L"") << k;
        EXPECT_EQ(Stored(k, L"Image"), held ? kLiaocheng[k - 1].image : L"") << k;
        EXPECT_EQ(Stored(k, L"Wind"), held ? kLiaocheng[k - 1].wind : L"") << k;
        EXPECT_EQ(Stored(k, L"Source"), L"") << k;
    }
    EXPECT_EQ(document_->GetValue(L"Live", L"Updated"), L"2011-05-03 23:55");
    EXPECT_EQ(document_->GetValue(L"Live", L"Temp"), L"18℃");
    EXPECT_EQ(document_->GetValue(L"Live", L"Humidity"), L"58%");
}

// The same replies as the service may send them: blocks in another order,
// some missing, "999" for missing values, values no weather has.
TEST_F(WeatherUpdate, RepliesAsTheServiceMaySendThem) {
    struct Case {
        const wchar_t* kind;
        const wchar_t* today;  // day 0: temperature, weather, image
        const wchar_t* weather;
        const wchar_t* image;
        const wchar_t* now;  // the temperature now; empty: none
        std::size_t warnings;
    };
    const Case cases[] = {
        {L"shenzhen", L"32℃~27℃", L"阵雨", L"3", L"31℃", 1}, {L"reordered", L"32℃~27℃", L"阵雨", L"3", L"31℃", 1},
        {L"beijing", L"8℃~1℃", L"阴", L"2", L"7℃", 0},       {L"only-fc", L"23℃~12℃", L"多云转阴", L"1", L"", 0},
        {L"missing", L"12℃", L"多云转阴", L"1", L"", 0},     {L"hostile-values", L"27℃", L"阵雨", L"3", L"31℃", 1},
    };
    for (const Case& c : cases) {
        const std::optional<weather::FetchedForecast> f = RunUpdate(Context(c.kind)).forecast;
        ASSERT_TRUE(f) << testing::PrintToString(c.kind);
        EXPECT_EQ(f->days[0].temperature, c.today) << testing::PrintToString(c.kind);
        EXPECT_EQ(f->days[0].weather, c.weather) << testing::PrintToString(c.kind);
        EXPECT_EQ(f->days[0].image, c.image) << testing::PrintToString(c.kind);
        EXPECT_EQ(f->now.temperature, c.now) << testing::PrintToString(c.kind);
        ASSERT_EQ(f->warnings.size(), c.warnings) << testing::PrintToString(c.kind);
        if (c.warnings) {
            EXPECT_EQ(f->warnings[0].level, L"黄色");
            EXPECT_LE(f->warnings[0].title.size(), weather::kMaxTitleText);
            EXPECT_EQ(f->warnings[0].issued.substr(11), L"15:27");
        }
    }
}

TEST_F(WeatherUpdate, AUserSetLocationChoosesTheCity) {
    weather::LocationInfo user;
    user.province = L"河北";
    user.city = L"石家庄";
    user.region = L"正定县";
    weather::SetLocation(user);
    ASSERT_TRUE(Update(Context()));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/live/liaocheng/weather_index/101090103.html"}));
    EXPECT_EQ(weather::Location().city, L"石家庄") << "the user's fields stay";
    EXPECT_EQ(weather::Location().detectedCity, L"北京市") << "the location service is asked all the same";
}

TEST_F(WeatherUpdate, WithTheLocationServiceDown) {
    // No user location: no code, no forecast request.
    weather::LocationInfo stale;
    stale.detectedCity = L"北京市";
    weather::SetLocation(stale);
    weather::UpdateContext context = Context();
    context.endpoints.location = server_.Url(L"/status/503" + Path(L"/ipaddress"));
    EXPECT_FALSE(Update(context));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress"}));
    EXPECT_EQ(weather::Location().detectedCity, L"") << "the failed reply clears what was detected";

    // A user location still serves.
    weather::LocationInfo user;
    user.province = user.city = L"北京";
    user.region = L"海淀";
    weather::SetLocation(user);
    server_.ClearLog();
    EXPECT_TRUE(Update(context));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/live/liaocheng/weather_index/101010200.html"}));
}

// An update that brings nothing says why: no request reached any server
// (no network), a service was reached but gave no forecast, or there is no
// place to ask for.
TEST_F(WeatherUpdate, SaysWhyItBroughtNothing) {
    using weather::UpdateFailure;
    struct Case {
        const char* what;
        bool userCity;
        std::wstring location, live, openMeteo;
        UpdateFailure failure;
    };
    const std::wstring place = server_.Url(Path(L"/ipaddress"));
    const std::wstring closed = server_.ClosedUrl(L"/x/");
    const Case cases[] = {
        {"all answer", false, place, Live(L"liaocheng"), L"", UpdateFailure::kNone},
        {"nothing listens, a city of the user's", true, closed + L"ipaddress", closed, closed,
         UpdateFailure::kNoConnection},
        {"nothing listens, no city", false, closed + L"ipaddress", closed, closed, UpdateFailure::kNoConnection},
        {"the location service fails, no city", false, server_.Url(L"/status/503" + Path(L"/ipaddress")),
         Live(L"liaocheng"), L"", UpdateFailure::kNoPlace},
        {"the live data refuses", false, place, server_.Url(L"/status/403/live/liaocheng/weather_index/"), L"",
         UpdateFailure::kServiceFailed},
        {"the live data is stale", false, place, Live(L"stale"), L"", UpdateFailure::kServiceFailed},
        {"the live data is gone, the second service fails", false, place, closed,
         server_.SecureUrl(L"/status/500/openmeteo/ok/v1/forecast"), UpdateFailure::kServiceFailed},
        {"only the location service answers", false, place, closed, closed + L"v1/forecast",
         UpdateFailure::kServiceFailed},
        {"the live data is gone, the second service serves", false, place, closed,
         server_.SecureUrl(L"/openmeteo/ok/v1/forecast"), UpdateFailure::kNone},
    };
    for (const Case& c : cases) {
        weather::LocationInfo user;
        if (c.userCity) user.province = user.city = L"北京";
        weather::SetLocation(user);
        weather::UpdateContext context = Context();
        context.endpoints = {c.location, c.live, c.openMeteo};
        const weather::UpdateOutcome outcome = RunUpdate(context);
        EXPECT_EQ(outcome.failure, c.failure) << c.what;
        EXPECT_EQ(outcome.forecast.has_value(), c.failure == UpdateFailure::kNone) << c.what;
    }
    // A reply that names no city the list knows: no place.
    PutLocation(LocationReply(L"火星", L"火星市"));
    weather::SetLocation({});
    EXPECT_EQ(RunUpdate(Context()).failure, UpdateFailure::kNoPlace);
}

TEST_F(WeatherUpdate, AReplyThatDoesNotServeKeepsTheOldForecast) {
    ASSERT_TRUE(Update(Context()));
    const weather::ForecastState before = forecast_;
    now_ = test::LocalTime(2011, 5, 9, 8, 0);  // the records would move if anything were stored
    const wchar_t* const kinds[] = {L"stale", L"no-fc", L"too-big", L"cut-off", L"no-such-kind"};
    for (const wchar_t* kind : kinds) EXPECT_FALSE(Update(Context(kind))) << testing::PrintToString(kind);
    weather::UpdateContext forbidden = Context();
    forbidden.endpoints.livePrefix = server_.Url(L"/status/403/live/liaocheng/weather_index/");
    EXPECT_FALSE(Update(forbidden));
    PutLive(L"101010100", L"<html><body>出错了</body></html>");
    forbidden.endpoints.livePrefix = server_.Url(Path(L"/weather_index/"));
    EXPECT_FALSE(Update(forbidden)) << "an error page";
    EXPECT_EQ(forecast_.days[0].temperature, before.days[0].temperature);
    EXPECT_EQ(Stored(1, L"Date"), L"2011-05-03");
    EXPECT_EQ(Stored(2, L"Temp"), L"21℃~10℃");
}

// Start-up reads the records dated today, tomorrow and the day after, and
// the reading of now and the warnings on the day they came.
TEST_F(WeatherUpdate, StartUpAfterAnUpdate) {
    now_ = test::LocalTime(2011, 5, 3, 12, 0);  // records for the 3rd to the 5th
    ASSERT_TRUE(Update(Context(L"shenzhen")));
    ASSERT_TRUE(Update(Context()));  // Liaocheng's three days over Shenzhen's five
    struct Case {
        int day, hour;
        const wchar_t* today;  // temperatures of the three days; empty: none found
        const wchar_t* tomorrow;
        const wchar_t* dayAfter;
    };
    const Case cases[] = {
        {3, 23, L"23℃~12℃", L"21℃~10℃", L"23℃~10℃"},
        {4, 9, L"21℃~10℃", L"23℃~10℃", L""},  // from Weather2 and 3
        {5, 9, L"23℃~10℃", L"", L""},
        {6, 9, L"", L"", L""},
        {30, 9, L"", L"", L""},
    };
    for (const Case& c : cases) {
        // A new document on the same file: what start-up reads is on disk.
        config::XmlConfig reopened;
        reopened.Open(configFolder_ + L"\\" + kWeatherFile, kWeatherRoot);
        const weather::ForecastState f =
            weather::LoadCachedForecast(reopened, test::LocalTime(2011, 5, c.day, c.hour, 0));
        EXPECT_EQ(f.days[0].temperature, c.today) << c.day;
        EXPECT_EQ(f.days[1].temperature, c.tomorrow) << c.day;
        EXPECT_EQ(f.days[2].temperature, c.dayAfter) << c.day;
        EXPECT_EQ(f.todayCached, *c.today != L'\0') << c.day;
        EXPECT_EQ(weather::HasTodaysWeather(f), *c.today != L'\0') << c.day;
        EXPECT_EQ(f.reminder, L"") << "the reminder is not stored";
        EXPECT_EQ(f.updated, L"2011-05-03 12:00") << "how old it is, whatever the day";
        EXPECT_EQ(f.now.temperature, c.day == 3 ? L"18℃" : L"") << "now only on its day";
    }
}

TEST_F(WeatherUpdate, TheWarningsReadBackOnTheirDayOnly) {
    now_ = test::LocalTime(2011, 5, 3, 16, 5);
    ASSERT_TRUE(Update(Context(L"shenzhen")));
    Load(test::LocalTime(2011, 5, 3, 18, 0));
    ASSERT_EQ(forecast_.warnings.size(), 1u);
    EXPECT_EQ(forecast_.warnings[0].title, L"广东省深圳市发布雷电黄色预警");
    EXPECT_EQ(forecast_.warnings[0].level, L"黄色");
    EXPECT_EQ(forecast_.warnings[0].kind, L"雷电");
    EXPECT_NE(forecast_.warnings[0].text.find(L"深圳市气象台"), std::wstring::npos);
    EXPECT_EQ(forecast_.now.temperature, L"31℃");
    Load(test::LocalTime(2011, 5, 4, 8, 0));
    EXPECT_TRUE(forecast_.warnings.empty());
    EXPECT_EQ(forecast_.days[0].temperature, L"32℃~28℃") << "the days stay";

    // The next update without warnings leaves none behind.
    now_ = test::LocalTime(2011, 5, 3, 17, 0);
    ASSERT_TRUE(Update(Context()));
    Load(test::LocalTime(2011, 5, 3, 18, 0));
    EXPECT_TRUE(forecast_.warnings.empty());
}

TEST_F(WeatherUpdate, StartUpTheDayAfterALateUpdateFindsItsRecord) {
    ASSERT_TRUE(Update(Context()));  // 23:55 on the 3rd
    Load(test::LocalTime(2011, 5, 4, 0, 5));
    EXPECT_TRUE(forecast_.todayCached);
    EXPECT_EQ(forecast_.days[0].temperature, L"21℃~10℃") << "the 4th, from Weather2";
    EXPECT_EQ(forecast_.days[1].temperature, L"23℃~10℃");
    EXPECT_EQ(forecast_.date, L"2011-05-04");
}

// A file from before the live section reads as it always did.
TEST_F(WeatherUpdate, AnOlderFileAndAStoredImageThatNamesNoIcon) {
    document_->SetValue(L"Weather1", L"Date", L"2011-05-03");
    document_->SetValue(L"Weather1", L"Temp", L"20℃");
    document_->SetValue(L"Weather1", L"Image", L"..\\x");
    Load(test::LocalTime(2011, 5, 3, 9, 0));
    EXPECT_TRUE(forecast_.todayCached);
    EXPECT_EQ(forecast_.days[0].temperature, L"20℃");
    EXPECT_EQ(forecast_.days[0].image, L"");
    EXPECT_EQ(forecast_.updated, L"");
    EXPECT_TRUE(forecast_.warnings.empty());
}

TEST_F(WeatherUpdate, NoRecordsNoForecast) {
    Load(test::LocalTime(2011, 5, 3, 9, 0));
    EXPECT_FALSE(forecast_.todayCached);
    EXPECT_FALSE(weather::HasTodaysWeather(forecast_));
}

// --- the second forecast service ---------------------------------------------

class SecondService : public WeatherUpdate {
protected:
    // The stand-in's Open-Meteo, over HTTPS where this machine lets the test
    // trust it (the program asks over HTTPS only); KIND "ok" or a fault.
    std::wstring OpenMeteo(const std::wstring& kind = L"ok") const {
        return server_.SecureUrl(L"/openmeteo/" + kind + L"/v1/forecast");
    }
    // The live data gone (404), and the second service at `openMeteo`.
    weather::UpdateContext ContextWith(const std::wstring& openMeteo) const {
        weather::UpdateContext context = Context();
        context.endpoints.livePrefix = server_.Url(Path(L"/none/"));
        context.endpoints.openMeteo = openMeteo;
        return context;
    }
    void SetUp() override {
        WeatherUpdate::SetUp();
        static bool told = false;
        if (!server_.secure() && !told)
            std::printf("[ NOTE     ] no HTTPS here: the second service is asked over plain HTTP\n");
        told = true;
    }
};

// Beijing's week as the stand-in serves it.
const auto& kServedWeek = test::kOpenMeteoWeek;

TEST_F(SecondService, AskedByCoordinatesWhenTheLiveDataIsGone) {
    ASSERT_TRUE(Update(ContextWith(OpenMeteo())));
    const std::vector<ServedRequest> log = server_.Log();
    ASSERT_EQ(log.size(), 3u) << testing::PrintToString(Requests());
    EXPECT_NE(log[1].path.find("/none/101010100.html"), std::string::npos);
    EXPECT_EQ(log[2].path,
              "/openmeteo/ok/v1/forecast?latitude=39.9050&longitude=116.4053"
              "&daily=weather_code,temperature_2m_max,temperature_2m_min,wind_speed_10m_max,"
              "wind_direction_10m_dominant&wind_speed_unit=ms&timezone=Asia%2FShanghai&forecast_days=6");
    EXPECT_EQ(log[2].agent, "GetWeb");

    const weather::ForecastState& f = forecast_;
    EXPECT_EQ(f.source, weather::ForecastSource::kOpenMeteo);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(f.days[k].temperature, kServedWeek[k].temperature) << k;
        EXPECT_EQ(f.days[k].weather, kServedWeek[k].weather) << k;
        EXPECT_EQ(f.days[k].image, kServedWeek[k].image) << k;
        EXPECT_EQ(f.days[k].wind, kServedWeek[k].wind) << k;
    }
    EXPECT_EQ(f.reminder, weather::TemperatureReminder(8.4));
    EXPECT_EQ(f.now.temperature, L"") << "no reading of now";

    // Five records dated from the day of the update (23:55 on 3 May 2011), credited.
    const wchar_t* const dates[] = {L"2011-05-03", L"2011-05-04", L"2011-05-05", L"2011-05-06", L"2011-05-07"};
    for (int k = 1; k <= 5; ++k) {
        const test::RecordedDay& want = kServedWeek[k - 1];
        EXPECT_EQ(Stored(k, L"Date"), dates[k - 1]) << k;
        EXPECT_EQ(Stored(k, L"Temp"), want.temperature) << k;
        EXPECT_EQ(Stored(k, L"Weather"), want.weather) << k;
        EXPECT_EQ(Stored(k, L"Image"), want.image) << k;
        EXPECT_EQ(Stored(k, L"Wind"), want.wind) << k;
        EXPECT_EQ(Stored(k, L"Source"), L"Open-Meteo") << k;
    }
    // Read back at start-up the next morning, still credited.
    Load(test::LocalTime(2011, 5, 4, 8, 0));
    EXPECT_TRUE(forecast_.todayCached);
    EXPECT_EQ(forecast_.days[0].temperature, L"6℃~-5℃");
    EXPECT_EQ(forecast_.source, weather::ForecastSource::kOpenMeteo);

    // The live data back: it is asked first and serves, and the second service is not asked.
    weather::UpdateContext back = Context();
    back.endpoints.openMeteo = OpenMeteo();
    server_.ClearLog();
    ASSERT_TRUE(Update(back));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", kLiaochengPath}));
    EXPECT_EQ(forecast_.source, weather::ForecastSource::kWeatherPage);
    EXPECT_EQ(Stored(1, L"Source"), L"");
}

// Whatever keeps the live data from serving, the second service is asked.
TEST_F(SecondService, AskedForEveryWayTheLiveDataFails) {
    struct Case {
        const char* what;
        std::wstring livePrefix;
    };
    const Case cases[] = {
        {"a stale reply", Live(L"stale")},
        {"no days", Live(L"no-fc")},
        {"status 403", server_.Url(L"/status/403/live/liaocheng/weather_index/")},
        {"no reply", server_.Url(Path(L"/none/"))},
        {"no connection", server_.ClosedUrl(L"/weather_index/")},
    };
    for (const Case& c : cases) {
        weather::UpdateContext context = ContextWith(OpenMeteo());
        context.endpoints.livePrefix = c.livePrefix;
        server_.ClearLog();
        const std::optional<weather::FetchedForecast> f = RunUpdate(context).forecast;
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(f->days[0].temperature, L"8℃~-2℃") << c.what;
        ASSERT_FALSE(server_.Log().empty());
        EXPECT_EQ(server_.Log().back().path.find("/openmeteo/ok/v1/forecast?"), 0u) << c.what;
    }
}

// The user's city is asked by its own coordinates: 北京 / 北京市 / 海淀区 is
// 海淀, 101010200.
TEST_F(SecondService, AUserSetCityIsAskedByItsCoordinates) {
    weather::LocationInfo user;
    user.province = L"北京";
    user.city = L"北京市";
    user.region = L"海淀区";
    weather::SetLocation(user);
    PutLocation(LocationReply(L"广东省", L"广州市"));
    ASSERT_TRUE(Update(ContextWith(OpenMeteo())));
    const std::vector<std::string> paths = Requests();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[1], "/none/101010200.html");
    EXPECT_NE(server_.Log()[2].path.find("?latitude=39.9561&longitude=116.3103&"), std::string::npos);
}

TEST_F(SecondService, RepliesThatDoNotServeKeepTheOldForecast) {
    ASSERT_TRUE(Update(ContextWith(OpenMeteo())));
    const weather::ForecastState before = forecast_;
    now_ = test::LocalTime(2011, 5, 9, 8, 0);  // the records would move if anything were stored
    const std::wstring faults[] = {
        L"missing-array", L"missing-daily",      L"missing-units", L"uneven",      L"text-number",
        L"null",          L"absurd-temperature", L"absurd-wind",   L"absurd-code", L"unknown-code",
        L"max-below-min", L"wrong-units",        L"too-big",       L"not-json",    L"error"};
    for (const std::wstring& fault : faults) {
        server_.ClearLog();
        EXPECT_FALSE(Update(ContextWith(OpenMeteo(fault)))) << testing::PrintToString(fault);
        EXPECT_EQ(server_.Log().size(), 3u) << testing::PrintToString(fault) << ": asked, then refused";
    }
    std::vector<std::wstring> elsewhere = {
        server_.SecureUrl(L"/status/500/openmeteo/ok/v1/forecast"), server_.ClosedUrl(L"/v1/forecast"),
        server_.SecureUrl(L"/openmeteo/no-such-kind/v1/forecast"),  // 404
    };
    if (server_.secure()) elsewhere.push_back(server_.UntrustedUrl(L"/openmeteo/ok/v1/forecast"));
    for (const std::wstring& url : elsewhere) EXPECT_FALSE(Update(ContextWith(url))) << testing::PrintToString(url);
    EXPECT_EQ(forecast_.days[0].temperature, before.days[0].temperature);
    EXPECT_EQ(Stored(1, L"Date"), L"2011-05-03");
}

// Only HTTPS, or plain HTTP to 127.0.0.1 for the tests: a plain HTTP endpoint
// elsewhere is never asked.
TEST_F(SecondService, APlainHttpEndpointIsNotAsked) {
    std::wstring plain = server_.Url(L"/openmeteo/ok/v1/forecast");
    plain.replace(plain.find(L"127.0.0.1"), 9, L"localhost");
    EXPECT_FALSE(Update(ContextWith(plain)));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/none/101010100.html"}));
}

// A code the coordinates table lacks asks for its city's main station; with
// neither, nothing is asked.
TEST_F(SecondService, ACodeWithoutCoordinates) {
    PutLocation(L"var ip=\"1.2.3.4\";var id=\"101050802\";var addr=\"黑龙江,伊春,乌伊岭\";");
    ASSERT_TRUE(Update(ContextWith(OpenMeteo())));
    EXPECT_NE(server_.Log().back().path.find("?latitude=47.7269&longitude=128.8993&"), std::string::npos)
        << "伊春's main station, 101050801";
    PutLocation(L"var ip=\"1.2.3.4\";var id=\"101040600\";var addr=\"重庆,万盛\";");
    server_.ClearLog();
    EXPECT_FALSE(Update(ContextWith(OpenMeteo())));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/none/101040600.html"}));
}

// --- the location reply ---------------------------------------------------------

// The weather service's own reply names the code: it is taken as it is, not
// looked up by the city's name (广州 would be 101280101).
TEST_F(WeatherUpdate, TheReplysOwnCityCodeIsTaken) {
    PutLocation(L"var ip=\"61.140.93.216\";var id=\"101280102\";var addr=\"广东,广州,番禺\";");
    ASSERT_TRUE(Update(Context()));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/live/liaocheng/weather_index/101280102.html"}));
    const weather::LocationInfo location = weather::Location();
    EXPECT_EQ(location.detectedCode, L"101280102");
    EXPECT_EQ(location.detectedPlace, L"广东广州番禺");
    EXPECT_EQ(location.firstField, L"61.140.93.216");
    EXPECT_FALSE(location.replyUnusable);
}

// A reply that names no city the list knows leaves nothing to ask for: the
// update fails and the location says so, until a usable reply comes.
TEST_F(WeatherUpdate, AReplyWithoutACityIsMarkedUnusable) {
    const std::wstring unusable[] = {
        L"var ip=\"8.8.8.8\";var id=\"\";var addr=\"国外\";",
        LocationReply(L"火星", L"火星市"),
        L"",
    };
    for (const std::wstring& reply : unusable) {
        PutLocation(reply);
        weather::SetLocation({});
        EXPECT_FALSE(Update(Context())) << testing::PrintToString(reply);
        EXPECT_TRUE(weather::Location().replyUnusable) << testing::PrintToString(reply);
    }
    // No reply at all says nothing of the place: the network is what failed.
    weather::UpdateContext down = Context();
    down.endpoints.location = server_.ClosedUrl(L"/ipaddress");
    EXPECT_FALSE(Update(down));
    EXPECT_FALSE(weather::Location().replyUnusable) << "no reply at all";
    EXPECT_EQ(failure_, weather::UpdateFailure::kNoConnection);

    PutLocation(L"var ip=\"124.207.21.140\";var id=\"101010100\";var addr=\"北京,北京\";");
    EXPECT_TRUE(Update(Context()));
    EXPECT_FALSE(weather::Location().replyUnusable);
}

}  // namespace
