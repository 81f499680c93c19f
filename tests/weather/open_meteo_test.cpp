// The second forecast service: the WMO codes in the weather service's words,
// wind texts and Beaufort bands, the request, the reply's refusals, and a
// reply made into the page's days and records.
#include <gtest/gtest.h>

#include <string>

#include "forecast_expect.h"
#include "weather/open_meteo_forecast.h"
#include "weather/open_meteo_reply.h"
#include "weather/wind_text.h"
#include "weather/wmo_weather.h"
#include "weather_fixture.h"

namespace {

std::wstring Reply() { return test::FixtureText("weather/open-meteo-beijing.json"); }

// The reply with the first `from` replaced by `to` (which must be there).
std::wstring ReplyWith(const std::wstring& from, const std::wstring& to) {
    // Only the first match changes, and a missing pattern fails the test but returns the reply
    // unedited.
    std::wstring reply = Reply();
    const std::size_t at = reply.find(from);
    EXPECT_NE(at, std::wstring::npos) << testing::PrintToString(from);
    if (at != std::wstring::npos) reply.replace(at, from.size(), to);
    return reply;
}

TEST(WmoWeather, EachCodeInTheServicesWordsAndImages) {
    struct Case {
        int wmo;
        int image;
        const wchar_t* text;
    };
    // clang-format off: a table laid out by hand
    const Case cases[] = {
        {0, 0, L"晴"},
        {1, 0, L"晴"},
        {2, 1, L"多云"},
        {3, 2, L"阴"},
        {45, 18, L"雾"},
        {48, 18, L"雾"},
        {51, 7, L"小雨"},
        {53, 7, L"小雨"},
        {55, 7, L"小雨"},
        {56, 19, L"冻雨"},
        {57, 19, L"冻雨"},
        {61, 7, L"小雨"},
        {63, 8, L"中雨"},
        {65, 9, L"大雨"},
        {66, 19, L"冻雨"},
        {67, 19, L"冻雨"},
        {68, 6, L"雨夹雪"},
        {69, 6, L"雨夹雪"},
        {71, 14, L"小雪"},
        {73, 15, L"中雪"},
        {75, 16, L"大雪"},
        {77, 14, L"小雪"},
        {80, 3, L"阵雨"},
        {81, 3, L"阵雨"},
        {82, 10, L"暴雨"},
        {83, 6, L"雨夹雪"},
        {84, 6, L"雨夹雪"},
        {85, 13, L"阵雪"},
        {86, 16, L"大雪"},
        {95, 4, L"雷阵雨"},
        {96, 5, L"雷阵雨伴有冰雹"},
        {99, 5, L"雷阵雨伴有冰雹"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The result points to an entry, or is null for a code without one, so it is asserted
        // before its fields are read.
        const weather::ServiceWeather* w = weather::ServiceWeatherOf(c.wmo);
        ASSERT_NE(w, nullptr) << c.wmo;
        EXPECT_EQ(w->image, c.image) << c.wmo;
        EXPECT_STREQ(w->text, c.text) << c.wmo;
    }
    // Numbers below, between and above the known codes: a gap such as 4 or 50 must not fall to its
    // neighbour.
    for (const int unknown : {-1, 4, 42, 50, 70, 90, 98, 100, 255})
        EXPECT_EQ(weather::ServiceWeatherOf(unknown), nullptr) << unknown;
}

TEST(WindText, BeaufortBandsBeginWhereChinasStandardBeginsThem) {
    struct Case {
        double speed;  // m/s
        int force;
    };
    // The speed is rounded to one decimal before the band is chosen: 3.34 becomes 3.3 and stays in
    // force 2, while 3.35 becomes 3.4 and begins force 3. A negative speed counts as 0, and from
    // 56.1 up the force stays at 17.
    const Case cases[] = {
        {0.0, 0},   {0.2, 0},   {0.3, 1},   {1.5, 1},   {1.6, 2},   {3.3, 2},   {3.34, 2},  {3.35, 3},  {3.4, 3},
        {5.4, 3},   {5.5, 4},   {7.9, 4},   {8.0, 5},   {10.7, 5},  {10.8, 6},  {13.8, 6},  {13.9, 7},  {17.1, 7},
        {17.2, 8},  {20.7, 8},  {20.8, 9},  {24.4, 9},  {24.5, 10}, {28.4, 10}, {28.5, 11}, {32.6, 11}, {32.7, 12},
        {36.9, 12}, {37.0, 13}, {56.0, 16}, {56.1, 17}, {120, 17},  {-1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(weather::BeaufortForce(c.speed), c.force) << c.speed;
}

TEST(WindText, EightDirectionsTheWindComesFrom) {
    struct Case {
        double degrees;
        const wchar_t* text;
    };
    // Each direction covers 45 degrees centred on its own bearing and includes its lower edge, so
    // 22.5 is already 东北风. North lies across the end of the circle: 337.5 and 360 must wrap round
    // to the same text as 0.
    const Case cases[] = {
        {0, L"北风"},     {22.4, L"北风"},    {22.5, L"东北风"}, {45, L"东北风"},  {67.4, L"东北风"}, {67.5, L"东风"},
        {90, L"东风"},    {135, L"东南风"},   {180, L"南风"},    {202.4, L"南风"}, {225, L"西南风"},  {270, L"西风"},
        {315, L"西北风"}, {337.4, L"西北风"}, {337.5, L"北风"},  {360, L"北风"},
    };
    for (const Case& c : cases) EXPECT_STREQ(weather::WindDirectionText(c.degrees), c.text) << c.degrees;
}

TEST(WindText, LightWindsAreCalledLightTheRestByDirectionAndBand) {
    struct Case {
        double speed, degrees;
        const wchar_t* text;
    };
    // Forces 0 to 2 are 微风 without a direction. From 3 up the text names the force and the next
    // one: 17.2 m/s is force 8, hence 8-9级. Force 12 and above share one text, since the range
    // ends there.
    const Case cases[] = {
        {0, 0, L"微风"},
        {3.3, 180, L"微风"},
        {3.4, 0, L"北风3-4级"},
        {5.4, 90, L"东风3-4级"},
        {5.5, 225, L"西南风4-5级"},
        {8.0, 315, L"西北风5-6级"},
        {17.2, 135, L"东南风8-9级"},
        {28.5, 270, L"西风11-12级"},
        {32.7, 45, L"东北风12级以上"},
        {61.3, 180, L"南风12级以上"},
    };
    for (const Case& c : cases) EXPECT_EQ(weather::WindText(c.speed, c.degrees), c.text) << c.speed << " " << c.degrees;
}

TEST(OpenMeteoForecast, TemperaturesRoundedMaximumFirst) {
    EXPECT_EQ(weather::TemperatureText(12.4, 3.2), L"12℃~3℃");
    // Halves go away from zero: 2.5 becomes 3, where rounding to even would give 2, and -12.5
    // below becomes -13.
    EXPECT_EQ(weather::TemperatureText(12.5, 2.5), L"13℃~3℃");
    EXPECT_EQ(weather::TemperatureText(0.4, -0.4), L"0℃~0℃") << "no minus zero";
    EXPECT_EQ(weather::TemperatureText(-1.6, -12.5), L"-2℃~-13℃");
}

TEST(OpenMeteoForecast, AReminderForEachTemperatureBand) {
    struct Case {
        double maximum;
        const wchar_t* begins;
    };
    // The maximum is rounded first, so the reminder agrees with the temperature shown: 34.5 counts
    // as 35 and is 炎热, 34.4 counts as 34 and is 较热. In whole degrees the bands begin at 35, 28,
    // 20, 10 and 0. -0.4 rounds to 0 and -0.6 to -1, which puts them on two sides of the last one.
    const Case cases[] = {
        {40, L"天气炎热"},   {34.5, L"天气炎热"}, {34.4, L"天气较热"}, {28, L"天气较热"},
        {27.4, L"天气舒适"}, {20, L"天气舒适"},   {19.4, L"天气较凉"}, {10, L"天气较凉"},
        {9, L"天气寒冷"},    {-0.4, L"天气寒冷"}, {-0.6, L"天气严寒"}, {-30, L"天气严寒"},
    };
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // reminder begins.
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(weather::TemperatureReminder(c.maximum)).rfind(c.begins, 0), 0u) << c.maximum;
}

TEST(OpenMeteoForecast, AsksForSixDaysAtTheCoordinatesOverHttps) {
    // Coordinates are whole ten-thousandths of a degree: 399050 is 39.9050.
    const weather::Coordinates beijing{399050, 1164053};
    EXPECT_EQ(weather::OpenMeteoUrl(weather::kOpenMeteoForecast, beijing),
              L"https://api.open-meteo.com/v1/forecast?latitude=39.9050&longitude=116.4053"
              L"&daily=weather_code,temperature_2m_max,temperature_2m_min,wind_speed_10m_max,"
              L"wind_direction_10m_dominant&wind_speed_unit=ms&timezone=Asia%2FShanghai&forecast_days=6");
    // Values between -1 and 0 degrees: -5000 / 10000 is 0 in whole numbers and would lose the
    // minus, so the sign needs its own handling. The -1 also shows that the fraction is padded to
    // four digits.
    const std::wstring south = weather::OpenMeteoUrl(L"https://x/v1/forecast", {-5000, -1});
    EXPECT_EQ(south.rfind(L"https://x/v1/forecast?latitude=-0.5000&longitude=-0.0001&", 0), 0u) << south;
    // Plain HTTP only to the loopback address a test build asks.
    EXPECT_FALSE(weather::OpenMeteoUrl(L"http://127.0.0.1:8080/v1/forecast", beijing).empty());
    // A refusal is an empty text. The loopback address has to be the entire host, not the
    // beginning of a longer name, and the scheme is matched in lower case.
    for (const wchar_t* refused : {L"", L"http://api.open-meteo.com/v1/forecast", L"ftp://x", L"api.open-meteo.com",
                                   L"http://127.0.0.1.example.com/", L"HTTP://127.0.0.1:1/"})
        EXPECT_EQ(weather::OpenMeteoUrl(refused, beijing), L"") << testing::PrintToString(std::wstring(refused));
}

TEST(OpenMeteoForecast, AReplyGivesThePagesDaysAndRecords) {
    const auto f = weather::ReadOpenMeteoForecast(Reply());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->source, weather::ForecastSource::kOpenMeteo);
    test::ExpectDaysAndRecords(*f, test::kOpenMeteoWeek);
    for (const weather::ForecastRecord& r : f->records) {
        EXPECT_EQ(r.source, L"Open-Meteo");
        EXPECT_EQ(r.date, L"") << "dated when stored";
    }
    // 8.4 is the first day's maximum, so the reminder speaks of today.
    EXPECT_EQ(f->reminder, weather::TemperatureReminder(8.4));
}

TEST(OpenMeteoReply, RepliesThatDoNotServe) {
    const std::wstring reply = Reply();
    constexpr std::size_t kLimit = weather::kMaxOpenMeteoReplyBytes;
    // One byte over the limit; the same padding to exactly the limit is accepted at the end of
    // this test.
    const std::wstring huge = test::PaddedOpenMeteoReply(kLimit + 1);
    // Under the limit in characters, over it as UTF-8.
    const std::wstring hugeInChinese = test::PaddedOpenMeteoReply(kLimit + 3, L'晴');
    // Guards the case itself: 晴 is one character but three bytes in UTF-8, so a reader that
    // counted characters would let this reply through.
    ASSERT_LT(hugeInChinese.size(), kLimit);
    // As many brackets closed as opened, so the text is not merely cut short. A parser that
    // recursed for each one could run out of stack.
    std::wstring deep(200000, L'[');
    deep += std::wstring(200000, L']');
    struct Case {
        const char* what;
        std::wstring reply;
    };
    // Each edit spoils one thing and leaves the rest valid. Patterns such as
    // "temperature_2m_max":[ carry the bracket because daily_units has the same key with a text
    // value. In "daily not an object" the old object moves under "x" so that the JSON still
    // parses. One bad value refuses the whole reply: -3.0 as a maximum is below that day's minimum
    // of -1.6, and 42 is a possible code without words.
    const Case cases[] = {
        {"empty", L""},
        {"not JSON", L"<html><body>502 Bad Gateway</body></html>"},
        {"cut short", reply.substr(0, reply.size() / 2)},
        {"an array", L"[1,2,3]"},
        {"nested deeply", deep},
        {"the service's error", L"{\"reason\":\"Cannot initialize ForecastVariableDaily\",\"error\":true}"},
        {"more than 1 MiB", huge},
        {"more than 1 MiB as UTF-8", hugeInChinese},
        {"no daily", ReplyWith(L"\"daily\":{", L"\"dayly\":{")},
        {"no units", ReplyWith(L"\"daily_units\"", L"\"units\"")},
        {"no time", ReplyWith(L"\"time\":[\"2025", L"\"times\":[\"2025")},
        {"no weather code", ReplyWith(L"\"weather_code\":[", L"\"weathercode\":[")},
        {"no maximum", ReplyWith(L"\"temperature_2m_max\":[", L"\"temperature_2m_mean\":[")},
        {"no minimum", ReplyWith(L"\"temperature_2m_min\":[", L"\"x\":[")},
        {"no wind", ReplyWith(L"\"wind_speed_10m_max\":[", L"\"wind_gusts_10m_max\":[")},
        {"no direction", ReplyWith(L"\"wind_direction_10m_dominant\":[", L"\"x\":[")},
        {"daily not an object", ReplyWith(L"\"daily\":{\"time\"", L"\"daily\":[],\"x\":{\"time\"")},
        {"a short array", ReplyWith(L",-2.2]", L"]")},
        {"a long array", ReplyWith(L"[3,0,71,45,2,1]", L"[3,0,71,45,2,1,1]")},
        {"a time array short of the values", ReplyWith(L"\"time\":[\"2025-12-18\",", L"\"time\":[")},
        {"four days",
         L"{\"daily_units\":{\"temperature_2m_max\":\"°C\",\"temperature_2m_min\":\"°C\","
         L"\"wind_speed_10m_max\":\"m/s\"},\"daily\":{\"time\":[\"a\",\"b\",\"c\",\"d\"],"
         L"\"weather_code\":[0,0,0,0],\"temperature_2m_max\":[1,1,1,1],\"temperature_2m_min\":[0,0,0,0],"
         L"\"wind_speed_10m_max\":[1,1,1,1],\"wind_direction_10m_dominant\":[0,0,0,0]}}"},
        {"a number as text", ReplyWith(L"[8.4,", L"[\"8.4\",")},
        {"a null", ReplyWith(L"[3,0,71", L"[3,null,71")},
        {"a boolean", ReplyWith(L"[340,", L"[true,")},
        {"a time not text", ReplyWith(L"[\"2025-12-18\"", L"[20251218")},
        {"a code with a fraction", ReplyWith(L"[3,0,71", L"[3.5,0,71")},
        {"a code past the table", ReplyWith(L"[3,0,71", L"[300,0,71")},
        {"a code the words lack", ReplyWith(L"[3,0,71", L"[42,0,71")},
        {"a negative code", ReplyWith(L"[3,0,71", L"[-1,0,71")},
        {"too hot", ReplyWith(L"[8.4,", L"[812.0,")},
        {"too cold", ReplyWith(L"[-1.6,", L"[-273.2,")},
        {"maximum below minimum", ReplyWith(L"[8.4,", L"[-3.0,")},
        {"a storm no wind has", ReplyWith(L"[4.1,", L"[460.0,")},
        {"a negative wind", ReplyWith(L"[4.1,", L"[-0.1,")},
        {"a direction past 360", ReplyWith(L"[340,", L"[361,")},
        {"wind in km/h", ReplyWith(L"\"m/s\"", L"\"km/h\"")},
        {"temperatures in °F", ReplyWith(L"\"temperature_2m_max\":\"°C\"", L"\"temperature_2m_max\":\"°F\"")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(weather::ReadOpenMeteoForecast(c.reply)) << c.what;
    }
    // The same reply whole does serve, also with what the service may add,
    // up to 1 MiB.
    EXPECT_TRUE(weather::ReadOpenMeteoReply(reply));
    EXPECT_TRUE(weather::ReadOpenMeteoReply(test::PaddedOpenMeteoReply(kLimit)));
    EXPECT_TRUE(weather::ReadOpenMeteoReply(test::PaddedOpenMeteoReply(kLimit, L'晴')));
    // "error" counts by its value, not by its presence: true is refused above, false is not.
    EXPECT_TRUE(weather::ReadOpenMeteoReply(ReplyWith(L"\"elevation\":44.0", L"\"elevation\":44.0,\"error\":false")));
    EXPECT_TRUE(weather::ReadOpenMeteoReply(ReplyWith(L"[340,", L"[340.0,")));
    EXPECT_TRUE(weather::ReadOpenMeteoReply(ReplyWith(L"[8.4,", L"[-1.6,"))) << "maximum equal to the minimum";
}

TEST(OpenMeteoReply, TakesEveryDayOfTheReply) {
    const auto days = weather::ReadOpenMeteoReply(Reply());
    ASSERT_TRUE(days);
    // Asserted before the sixth day is read, as an index past the end would be undefined.
    ASSERT_EQ(days->size(), 6u);
    // The last day is read from the end of every array, such as the final 1 of [3,0,71,45,2,1], so
    // values taken from the wrong column or array would show here.
    EXPECT_EQ((*days)[5].weatherCode, 1);
    EXPECT_DOUBLE_EQ((*days)[5].maxTemperature, 7.1);
    EXPECT_DOUBLE_EQ((*days)[5].minTemperature, -2.2);
    EXPECT_DOUBLE_EQ((*days)[5].maxWindSpeed, 6.0);
    EXPECT_DOUBLE_EQ((*days)[5].windDirection, 300);
}

}  // namespace
