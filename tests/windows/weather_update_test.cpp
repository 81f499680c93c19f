// One weather update against the local services: the location, the city
// code, the page, the forecast, the two notices and the five dated records;
// pages that do not serve; and reading the records back at start-up.
#include "weather_case.h"

#include <cstdio>

#include "app/tray_messages.h"
#include "weather/forecast.h"
#include "weather/forecast_store.h"
#include "weather/open_meteo_forecast.h"

namespace {

using namespace testing_win;
using weather::Forecast;
using weather::RunUpdate;

using Paths = std::vector<std::string>;

class WeatherUpdate : public WeatherCase {
protected:
    // A machine in Beijing, and `page` as Beijing's forecast.
    void SetUpServices(const std::wstring& page = test::ForecastFixture()) {
        PutLocation(LocationReply(L"北京市", L"北京市"));
        PutPage(L"101010100", page);
    }
};

TEST_F(WeatherUpdate, TheDetectedCityGivesTheForecast) {
    SetUpServices();
    ASSERT_TRUE(RunUpdate(Context()));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/data/101010100.html"}));

    const weather::LocationInfo location = weather::Location();
    EXPECT_EQ(location.detectedCity, L"北京市");
    EXPECT_EQ(location.detectedPlace, L"北京市北京市");
    EXPECT_EQ(location.firstField, L"联通");

    const weather::ForecastState f = Forecast();
    for (std::size_t k = 0; k < 3; ++k) {
        const test::RecordedDay& want = test::kRecordedDays[k];
        EXPECT_EQ(f.days[k].temperature, want.temperature);
        EXPECT_EQ(f.days[k].weather, want.weather);
        EXPECT_EQ(f.days[k].image, want.image);
        EXPECT_EQ(f.days[k].imageTitle, want.imageTitle);
        EXPECT_EQ(f.days[k].wind, want.wind);
    }
    EXPECT_EQ(f.reminder, test::kRecordedReminder);
    EXPECT_FALSE(f.todayCached);

    // The main window first, then the panel; both see the new forecast, and
    // both before any record is written.
    ASSERT_EQ(notices_.size(), 2u);
    EXPECT_EQ(notices_[0].msg, app::kMsgPushWeather);
    EXPECT_FALSE(notices_[0].toPanel);
    EXPECT_EQ(notices_[1].msg, app::kMsgReloadIcons);
    EXPECT_TRUE(notices_[1].toPanel);
    for (const Notice& n : notices_) {
        EXPECT_EQ(n.temperature, L"27℃~14℃");
        EXPECT_EQ(n.storedDate, L"");
    }

    // Updated at 23:55 on 3 May 2011: still one record for each day from the
    // 3rd on.
    const wchar_t* const dates[] = {L"2011-05-03", L"2011-05-04", L"2011-05-05", L"2011-05-06", L"2011-05-07"};
    for (int k = 1; k <= 5; ++k) {
        const test::RecordedDay& want = test::kRecordedDays[k - 1];
        EXPECT_EQ(Stored(k, L"Date"), dates[k - 1]) << k;
        EXPECT_EQ(Stored(k, L"Temp"), want.temperature) << k;
        EXPECT_EQ(Stored(k, L"Weather"), want.weather) << k;
        EXPECT_EQ(Stored(k, L"Image"), want.image) << k;
        EXPECT_EQ(Stored(k, L"Wind"), want.wind) << k;
        EXPECT_EQ(Stored(k, L"Source"), L"") << k;
    }
    EXPECT_EQ(f.source, weather::ForecastSource::kWeatherPage);
}

TEST_F(WeatherUpdate, AnExtraKeyIsCutFromTheValueBeforeIt) {
    std::wstring page = test::ForecastFixture();
    page.insert(page.find(L"\"temp2\""), L"\"temp1_night\":\"夜间14℃\",");
    SetUpServices(page);
    ASSERT_TRUE(RunUpdate(Context()));
    EXPECT_EQ(Forecast().days[0].temperature, L"27℃~14℃");
    EXPECT_EQ(Forecast().days[1].temperature, L"25℃~13℃");
    EXPECT_EQ(Stored(1, L"Temp"), L"27℃~14℃");
    EXPECT_EQ(Stored(4, L"Wind"), L"南风4-5级转3-4级") << "the page's own wind5 ... stay out";
}

TEST_F(WeatherUpdate, AUserSetLocationChoosesTheCity) {
    weather::LocationInfo user;
    user.province = L"河北";
    user.city = L"石家庄";
    user.region = L"正定县";
    weather::SetLocation(user);
    PutLocation(LocationReply(L"北京市", L"北京市"));
    PutPage(L"101090103", test::ForecastFixture());
    ASSERT_TRUE(RunUpdate(Context()));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/data/101090103.html"}));
    EXPECT_EQ(weather::Location().city, L"石家庄") << "the user's fields stay";
    EXPECT_EQ(weather::Location().detectedCity, L"北京市") << "the location service is asked all the same";
}

TEST_F(WeatherUpdate, WithTheLocationServiceDown) {
    // No user location: no code, no forecast request.
    weather::LocationInfo stale;
    stale.detectedCity = L"北京市";
    weather::SetLocation(stale);
    PutPage(L"101010100", test::ForecastFixture());
    weather::UpdateContext context = Context();
    context.endpoints.location = server_.Url(L"/status/503" + Path(L"/ipaddress"));
    EXPECT_FALSE(RunUpdate(context));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress"}));
    EXPECT_EQ(weather::Location().detectedCity, L"") << "the failed reply clears what was detected";
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(Forecast().days[0].temperature, L"");

    // A user location still serves.
    weather::LocationInfo user;
    user.province = user.city = L"北京";
    user.region = L"海淀";
    weather::SetLocation(user);
    PutPage(L"101010200", test::ForecastFixture());
    server_.ClearLog();
    EXPECT_TRUE(RunUpdate(context));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/data/101010200.html"}));
}

TEST_F(WeatherUpdate, APageThatDoesNotServeKeepsTheOldForecast) {
    SetUpServices();
    ASSERT_TRUE(RunUpdate(Context()));
    const weather::ForecastState before = Forecast();
    const std::wstring storedBefore = Stored(2, L"Temp");
    notices_.clear();

    struct Case {
        const char* what;
        std::wstring page;
    };
    std::wstring emptyTemperature = test::ForecastFixture();
    emptyTemperature.replace(emptyTemperature.find(L"27℃~14℃"), 7, L"");
    const Case cases[] = {
        {"no index_co", test::WithoutPair(test::ForecastFixture(), L"index_co")},
        {"empty temp1", emptyTemperature},
        {"an error page", L"<html><body>出错了</body></html>"},
    };
    now_ = test::LocalTime(2011, 5, 9, 8, 0);  // the records would move if anything were stored
    for (const Case& c : cases) {
        PutPage(L"101010100", c.page);
        EXPECT_FALSE(RunUpdate(Context())) << c.what;
    }
    server_.Remove(Path(L"/data/101010100.html"));
    EXPECT_FALSE(RunUpdate(Context())) << "no page at all";
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(Forecast().days[0].temperature, before.days[0].temperature);
    EXPECT_EQ(Forecast().reminder, before.reminder);
    EXPECT_EQ(Stored(1, L"Date"), L"2011-05-03");
    EXPECT_EQ(Stored(2, L"Temp"), storedBefore);
}

TEST_F(WeatherUpdate, AnImageNumberThatNamesNoIconIsDropped) {
    std::wstring page = test::ForecastFixture();
    const std::wstring img1 = L"\"img1\":\"0\"";
    page.replace(page.find(img1), img1.size(), L"\"img1\":\"..\\\\..\\\\Windows\\\\evil\"");
    SetUpServices(page);
    ASSERT_TRUE(RunUpdate(Context()));
    EXPECT_EQ(Forecast().days[0].image, L"");
    EXPECT_EQ(Forecast().days[0].imageTitle, L"晴");
    EXPECT_EQ(Stored(1, L"Image"), L"");
    EXPECT_EQ(Forecast().days[1].image, L"1");
}

// Start-up reads the records dated today, tomorrow and the day after.
TEST_F(WeatherUpdate, StartUpAfterAnUpdate) {
    SetUpServices();
    now_ = test::LocalTime(2011, 5, 3, 12, 0);  // records for the 3rd to the 7th
    ASSERT_TRUE(RunUpdate(Context()));
    struct Case {
        int day, hour;
        const wchar_t* today;  // temperatures of the three days; empty: none found
        const wchar_t* tomorrow;
        const wchar_t* dayAfter;
    };
    const Case cases[] = {
        {3, 23, L"27℃~14℃", L"25℃~13℃", L"28℃~15℃"},
        {4, 9, L"25℃~13℃", L"28℃~15℃", L"26℃~14℃"},  // from Weather2, 3, 4
        {6, 9, L"26℃~14℃", L"24℃~12℃", L""},
        {7, 9, L"24℃~12℃", L"", L""},
        {8, 9, L"", L"", L""},
        {30, 9, L"", L"", L""},
    };
    for (const Case& c : cases) {
        weather::SetForecast({});
        // A new document on the same file: what start-up reads is on disk.
        config::XmlConfig reopened;
        reopened.Open(configFolder_ + L"\\Weatherlist.xml", L"WeatherList");
        weather::LoadCachedForecast(reopened, test::LocalTime(2011, 5, c.day, c.hour, 0));
        const weather::ForecastState f = Forecast();
        EXPECT_EQ(f.days[0].temperature, c.today) << c.day;
        EXPECT_EQ(f.days[1].temperature, c.tomorrow) << c.day;
        EXPECT_EQ(f.days[2].temperature, c.dayAfter) << c.day;
        EXPECT_EQ(f.todayCached, *c.today != L'\0') << c.day;
        EXPECT_EQ(f.reminder, L"") << "the reminder is not stored";
        EXPECT_EQ(f.days[0].imageTitle, L"") << "nor the image title";
    }
    // A day read back carries its image and wind; the fifth record has neither.
    weather::SetForecast({});
    config::XmlConfig reopened;
    reopened.Open(configFolder_ + L"\\Weatherlist.xml", L"WeatherList");
    weather::LoadCachedForecast(reopened, test::LocalTime(2011, 5, 6, 9, 0));
    EXPECT_EQ(Forecast().days[0].image, L"7");
    EXPECT_EQ(Forecast().days[0].weather, L"小雨转多云");
    EXPECT_EQ(Forecast().days[1].image, L"");
    EXPECT_EQ(Forecast().days[1].wind, L"");
}

TEST_F(WeatherUpdate, StartUpTheDayAfterALateUpdateFindsItsRecord) {
    SetUpServices();
    ASSERT_TRUE(RunUpdate(Context()));  // 23:55 on the 3rd
    weather::SetForecast({});
    weather::LoadCachedForecast(*document_, test::LocalTime(2011, 5, 4, 0, 5));
    EXPECT_TRUE(Forecast().todayCached);
    EXPECT_EQ(Forecast().days[0].temperature, L"25℃~13℃") << "the 4th, from Weather2";
    EXPECT_EQ(Forecast().days[1].temperature, L"28℃~15℃");
    EXPECT_EQ(Forecast().days[2].temperature, L"26℃~14℃");
}

TEST_F(WeatherUpdate, AStoredImageThatNamesNoIconIsDropped) {
    document_->SetValue(L"Weather1", L"Date", L"2011-05-03");
    document_->SetValue(L"Weather1", L"Temp", L"20℃");
    document_->SetValue(L"Weather1", L"Image", L"..\\x");
    weather::LoadCachedForecast(*document_, test::LocalTime(2011, 5, 3, 9, 0));
    EXPECT_TRUE(Forecast().todayCached);
    EXPECT_EQ(Forecast().days[0].temperature, L"20℃");
    EXPECT_EQ(Forecast().days[0].image, L"");
}

TEST_F(WeatherUpdate, NoRecordsNoForecast) {
    weather::LoadCachedForecast(*document_, test::LocalTime(2011, 5, 3, 9, 0));
    EXPECT_FALSE(Forecast().todayCached);
    EXPECT_EQ(Forecast().days[0].temperature, L"");
}

// --- the second forecast service ---------------------------------------------

class SecondService : public WeatherUpdate {
protected:
    // The stand-in's Open-Meteo, over HTTPS where this machine lets the test
    // trust it (the program asks over HTTPS only); KIND "ok" or a fault.
    std::wstring OpenMeteo(const std::wstring& kind = L"ok") const {
        return server_.SecureUrl(L"/openmeteo/" + kind + L"/v1/forecast");
    }
    weather::UpdateContext ContextWith(const std::wstring& openMeteo) const {
        weather::UpdateContext context = Context();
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

TEST_F(SecondService, AskedByCoordinatesWhenThePageIsGone) {
    PutLocation(LocationReply(L"北京市", L"北京市"));
    server_.Remove(Path(L"/data/101010100.html"));  // the end of this test's last run put it there
    ASSERT_TRUE(RunUpdate(ContextWith(OpenMeteo())));
    const std::vector<ServedRequest> log = server_.Log();
    ASSERT_EQ(log.size(), 3u) << testing::PrintToString(Requests());
    EXPECT_NE(log[1].path.find("/data/101010100.html"), std::string::npos);
    EXPECT_EQ(log[2].path,
              "/openmeteo/ok/v1/forecast?latitude=39.9050&longitude=116.4053"
              "&daily=weather_code,temperature_2m_max,temperature_2m_min,wind_speed_10m_max,"
              "wind_direction_10m_dominant&wind_speed_unit=ms&timezone=Asia%2FShanghai&forecast_days=6");
    EXPECT_EQ(log[2].agent, "GetWeb");

    const weather::ForecastState f = Forecast();
    EXPECT_EQ(f.source, weather::ForecastSource::kOpenMeteo);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(f.days[k].temperature, kServedWeek[k].temperature) << k;
        EXPECT_EQ(f.days[k].weather, kServedWeek[k].weather) << k;
        EXPECT_EQ(f.days[k].image, kServedWeek[k].image) << k;
        EXPECT_EQ(f.days[k].imageTitle, kServedWeek[k].imageTitle) << k;
        EXPECT_EQ(f.days[k].wind, kServedWeek[k].wind) << k;
    }
    EXPECT_EQ(f.reminder, weather::TemperatureReminder(8.4));

    // Told as for a page: the main window, then the panel, before the records.
    ASSERT_EQ(notices_.size(), 2u);
    EXPECT_EQ(notices_[0].msg, app::kMsgPushWeather);
    EXPECT_EQ(notices_[1].msg, app::kMsgReloadIcons);
    for (const Notice& n : notices_) {
        EXPECT_EQ(n.temperature, L"8℃~-2℃");
        EXPECT_EQ(n.storedDate, L"");
    }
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
    weather::SetForecast({});
    weather::LoadCachedForecast(*document_, test::LocalTime(2011, 5, 4, 8, 0));
    EXPECT_TRUE(Forecast().todayCached);
    EXPECT_EQ(Forecast().days[0].temperature, L"6℃~-5℃");
    EXPECT_EQ(Forecast().source, weather::ForecastSource::kOpenMeteo);

    // The page back: it is asked first and serves, and the second service is not asked.
    PutPage(L"101010100", test::ForecastFixture());
    server_.ClearLog();
    ASSERT_TRUE(RunUpdate(ContextWith(OpenMeteo())));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/data/101010100.html"}));
    EXPECT_EQ(Forecast().source, weather::ForecastSource::kWeatherPage);
    EXPECT_EQ(Stored(1, L"Source"), L"");
}

// Whatever keeps the page from serving, the second service is asked.
TEST_F(SecondService, AskedForEveryWayThePageFails) {
    PutLocation(LocationReply(L"北京市", L"北京市"));
    PutPage(L"101010100", test::WithoutPair(test::ForecastFixture(), L"index_co"));
    struct Case {
        const char* what;
        std::wstring forecastPrefix;
    };
    const Case cases[] = {
        {"a page that does not match", server_.Url(Path(L"/data/"))},
        {"status 503", server_.Url(L"/status/503" + Path(L"/data/"))},
        {"no page", server_.Url(Path(L"/none/"))},
        {"no connection", server_.ClosedUrl(L"/data/")},
    };
    for (const Case& c : cases) {
        weather::SetForecast({});
        weather::UpdateContext context = ContextWith(OpenMeteo());
        context.endpoints.forecastPrefix = c.forecastPrefix;
        server_.ClearLog();
        EXPECT_TRUE(RunUpdate(context)) << c.what;
        EXPECT_EQ(Forecast().days[0].temperature, L"8℃~-2℃") << c.what;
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
    ASSERT_TRUE(RunUpdate(ContextWith(OpenMeteo())));
    const std::vector<std::string> paths = Requests();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[1], "/data/101010200.html");
    EXPECT_NE(server_.Log()[2].path.find("?latitude=39.9561&longitude=116.3103&"), std::string::npos);
}

TEST_F(SecondService, RepliesThatDoNotServeKeepTheOldForecast) {
    PutLocation(LocationReply(L"北京市", L"北京市"));
    ASSERT_TRUE(RunUpdate(ContextWith(OpenMeteo())));
    const weather::ForecastState before = Forecast();
    notices_.clear();
    now_ = test::LocalTime(2011, 5, 9, 8, 0);  // the records would move if anything were stored
    const std::wstring faults[] = {
        L"missing-array", L"missing-daily",      L"missing-units", L"uneven",      L"text-number",
        L"null",          L"absurd-temperature", L"absurd-wind",   L"absurd-code", L"unknown-code",
        L"max-below-min", L"wrong-units",        L"too-big",       L"not-json",    L"error"};
    for (const std::wstring& fault : faults) {
        server_.ClearLog();
        EXPECT_FALSE(RunUpdate(ContextWith(OpenMeteo(fault)))) << testing::PrintToString(fault);
        EXPECT_EQ(server_.Log().size(), 3u) << testing::PrintToString(fault) << ": asked, then refused";
    }
    std::vector<std::wstring> elsewhere = {
        server_.SecureUrl(L"/status/500/openmeteo/ok/v1/forecast"), server_.ClosedUrl(L"/v1/forecast"),
        server_.SecureUrl(L"/openmeteo/no-such-kind/v1/forecast"),  // 404
    };
    if (server_.secure()) elsewhere.push_back(server_.UntrustedUrl(L"/openmeteo/ok/v1/forecast"));
    for (const std::wstring& url : elsewhere) EXPECT_FALSE(RunUpdate(ContextWith(url))) << testing::PrintToString(url);
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(Forecast().days[0].temperature, before.days[0].temperature);
    EXPECT_EQ(Forecast().source, weather::ForecastSource::kOpenMeteo);
    EXPECT_EQ(Stored(1, L"Date"), L"2011-05-03");
}

// Only HTTPS, or plain HTTP to 127.0.0.1 for the tests: a plain HTTP endpoint
// elsewhere is never asked.
TEST_F(SecondService, APlainHttpEndpointIsNotAsked) {
    PutLocation(LocationReply(L"北京市", L"北京市"));
    std::wstring plain = server_.Url(L"/openmeteo/ok/v1/forecast");
    plain.replace(plain.find(L"127.0.0.1"), 9, L"localhost");
    EXPECT_FALSE(RunUpdate(ContextWith(plain)));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/data/101010100.html"}));
}

// A code the coordinates table lacks asks for its city's main station; with
// neither, nothing is asked.
TEST_F(SecondService, ACodeWithoutCoordinates) {
    PutLocation(L"var ip=\"1.2.3.4\";var id=\"101050802\";var addr=\"黑龙江,伊春,乌伊岭\";");
    ASSERT_TRUE(RunUpdate(ContextWith(OpenMeteo())));
    EXPECT_NE(server_.Log().back().path.find("?latitude=47.7269&longitude=128.8993&"), std::string::npos)
        << "伊春's main station, 101050801";
    PutLocation(L"var ip=\"1.2.3.4\";var id=\"101040600\";var addr=\"重庆,万盛\";");
    server_.ClearLog();
    EXPECT_FALSE(RunUpdate(ContextWith(OpenMeteo())));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/data/101040600.html"}));
}

// --- the location reply ---------------------------------------------------------

// The weather service's own reply names the code: it is taken as it is, not
// looked up by the city's name (广州 would be 101280101).
TEST_F(WeatherUpdate, TheReplysOwnCityCodeIsTaken) {
    PutLocation(L"var ip=\"61.140.93.216\";var id=\"101280102\";var addr=\"广东,广州,番禺\";");
    PutPage(L"101280102", test::ForecastFixture());
    ASSERT_TRUE(RunUpdate(Context()));
    EXPECT_EQ(Requests(), (Paths{"/ipaddress", "/data/101280102.html"}));
    const weather::LocationInfo location = weather::Location();
    EXPECT_EQ(location.detectedCode, L"101280102");
    EXPECT_EQ(location.detectedPlace, L"广东广州番禺");
    EXPECT_EQ(location.firstField, L"61.140.93.216");
    EXPECT_FALSE(location.replyUnusable);
}

// A reply that names no city the list knows leaves nothing to ask for: the
// update fails and the location says so, until a usable reply comes.
TEST_F(WeatherUpdate, AReplyWithoutACityIsMarkedUnusable) {
    PutPage(L"101010100", test::ForecastFixture());
    const std::wstring unusable[] = {
        L"var ip=\"8.8.8.8\";var id=\"\";var addr=\"国外\";",
        LocationReply(L"火星", L"火星市"),
        L"",
    };
    for (const std::wstring& reply : unusable) {
        PutLocation(reply);
        weather::SetLocation({});
        EXPECT_FALSE(RunUpdate(Context())) << testing::PrintToString(reply);
        EXPECT_TRUE(weather::Location().replyUnusable) << testing::PrintToString(reply);
    }
    weather::UpdateContext down = Context();
    down.endpoints.location = server_.ClosedUrl(L"/ipaddress");
    EXPECT_FALSE(RunUpdate(down));
    EXPECT_TRUE(weather::Location().replyUnusable) << "no reply at all";

    PutLocation(L"var ip=\"124.207.21.140\";var id=\"101010100\";var addr=\"北京,北京\";");
    EXPECT_TRUE(RunUpdate(Context()));
    EXPECT_FALSE(weather::Location().replyUnusable);
}

}  // namespace
