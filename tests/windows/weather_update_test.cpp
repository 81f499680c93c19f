// One weather update against the local services: the location, the city
// code, the page, the forecast, the two notices and the five dated records;
// pages that do not serve; and reading the records back at start-up.
#include "weather_case.h"

#include "shell/tray_messages.h"
#include "weather/forecast.h"
#include "weather/forecast_store.h"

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
    EXPECT_EQ(notices_[0].msg, shell::kMsgPushWeather);
    EXPECT_FALSE(notices_[0].toPanel);
    EXPECT_EQ(notices_[1].msg, shell::kMsgReloadIcons);
    EXPECT_TRUE(notices_[1].toPanel);
    for (const Notice& n : notices_) {
        EXPECT_EQ(n.temperature, L"27℃~14℃");
        EXPECT_EQ(n.storedDate, L"");
    }

    // Updated at 23:55 on 3 May 2011: the ten minutes of each step push the
    // second record past midnight, so no record is for the 4th.
    const wchar_t* const dates[] = {L"2011-05-03", L"2011-05-05", L"2011-05-06", L"2011-05-07", L"2011-05-08"};
    for (int k = 1; k <= 5; ++k) {
        const test::RecordedDay& want = test::kRecordedDays[k - 1];
        EXPECT_EQ(Stored(k, L"Date"), dates[k - 1]) << k;
        EXPECT_EQ(Stored(k, L"Temp"), want.temperature) << k;
        EXPECT_EQ(Stored(k, L"Weather"), want.weather) << k;
        EXPECT_EQ(Stored(k, L"Image"), want.image) << k;
        EXPECT_EQ(Stored(k, L"Wind"), want.wind) << k;
    }
}

TEST_F(WeatherUpdate, AnExtraKeyLandsInTheGroupBeforeIt) {
    std::wstring page = test::ForecastFixture();
    page.insert(page.find(L"\"temp2\""), L"\"temp1_night\":\"夜间14℃\",");
    SetUpServices(page);
    ASSERT_TRUE(RunUpdate(Context()));
    EXPECT_EQ(Forecast().days[0].temperature, L"27℃~14℃\",\"temp1_night\":\"夜间14℃");
    EXPECT_EQ(Forecast().days[1].temperature, L"25℃~13℃");
    EXPECT_EQ(Stored(1, L"Temp"), L"27℃~14℃\",\"temp1_night\":\"夜间14℃");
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
        {6, 9, L"26℃~14℃", L"24℃~12℃\",\"temp6\":\"27℃~15℃", L""},
        {7, 9, L"24℃~12℃\",\"temp6\":\"27℃~15℃", L"", L""},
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

TEST_F(WeatherUpdate, StartUpTheDayAfterALateUpdate) {
    SetUpServices();
    ASSERT_TRUE(RunUpdate(Context()));  // 23:55 on the 3rd: no record for the 4th
    weather::SetForecast({});
    weather::LoadCachedForecast(*document_, test::LocalTime(2011, 5, 4, 8, 0));
    EXPECT_FALSE(Forecast().todayCached);
    EXPECT_EQ(Forecast().days[0].temperature, L"");
    EXPECT_EQ(Forecast().days[1].temperature, L"25℃~13℃") << "the 5th, from Weather2";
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

}  // namespace
