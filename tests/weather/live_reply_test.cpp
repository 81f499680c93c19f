// The weather service's live data: one table of replies, from the published
// captures and from edits of them, and what the reader takes from each.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "weather/live_reply.h"
#include "weather/record_dates.h"
#include "weather/reply_text.h"
#include "weather/update_pacing.h"
#include "weather/weather_lines.h"
#include "weather_fixture.h"

namespace {

// The date in each file name is the day its reply was made for, so a test passes that date as
// today; against another day the reply counts as stale.
std::wstring Sample(const char* name) { return test::FixtureText(std::string("weather/samples/") + name); }
std::wstring Liaocheng() { return Sample("live-index-liaocheng-2026-10-03.txt"); }
std::wstring Shenzhen() { return Sample("live-index-shenzhen-2021-07-06-alarm.txt"); }
std::wstring Beijing() { return Sample("live-index-beijing-2026-11-16-trimmed.txt"); }

// `text` with its first `from` replaced by `to`.
std::wstring With(std::wstring text, const std::wstring& from, const std::wstring& to) {
    // Only the first match is replaced. A pattern that is not there fails the test through
    // EXPECT_NE but still gives the text back unedited, so the case runs on with the plain
    // capture.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::wstring::npos) << testing::PrintToString(from);
    if (at != std::wstring::npos) text.replace(at, from.size(), to);
    return text;
}

// The assignment `var NAME =...;` of a sample, whole.
std::wstring Block(const std::wstring& reply, const std::wstring& name) {
    // A block keeps its closing semicolon, so blocks can be joined directly; the last one runs to
    // the end of the reply. An absent name leaves `at` as npos, and substr then throws
    // std::out_of_range.
    const std::size_t at = reply.find(L"var " + name + L" =");
    const std::size_t next = reply.find(L";var ", at + 1);
    return reply.substr(at, next == std::wstring::npos ? std::wstring::npos : next + 1 - at);
}

// What a reader's result shows, field by field, as one text per part.
std::wstring Days(const weather::FetchedForecast& f) {
    std::wstring out;
    for (const weather::ForecastRecord& r : f.records) {
        // The list ends at the first record without temperature, weather and wind, so a filled
        // record behind an empty one would not show. The image is not asked. A day that lost only
        // its temperature still prints, as "多云转阴|1||南风4-5级; ".
        if (r.temperature.empty() && r.weather.empty() && r.wind.empty()) break;
        out += r.weather + L"|" + r.image + L"|" + r.temperature + L"|" + r.wind + L"; ";
    }
    return out;
}
std::wstring Now(const weather::FetchedForecast& f) {
    const weather::WeatherNow& n = f.now;
    // Four spaces join five fields, so one missing value in the middle shows as two spaces
    // together, and a reading with nothing in it as exactly four spaces. The image number is left
    // out here; TheClockShowsNowsIconFromTheReply checks it.
    return n.temperature + L" " + n.weather + L" " + n.humidity + L" " + n.aqi + L" " + n.observed;
}
std::wstring Warnings(const weather::FetchedForecast& f) {
    std::wstring out;
    // The body of a warning is compared by its length alone, in wchar_t units, to keep the
    // expected texts short.
    for (const weather::WeatherWarning& w : f.warnings)
        out +=
            w.kind + L"|" + w.level + L"|" + w.title + L"|" + w.issued + L"|" + std::to_wstring(w.text.size()) + L"; ";
    return out;
}

const wchar_t* const kLiaochengDays = L"多云转阴|1|23℃~12℃|南风4-5级; 晴|0|21℃~10℃|北风3-4级; 晴|0|23℃~10℃|南风3-4级; ";
// The capture's "temp" is "18.3", which the reader gives as 18℃.
const wchar_t* const kLiaochengNow = L"18℃ 多云 58% 78 08:50";
const wchar_t* const kShenzhenDays =
    L"阵雨|3|32℃~27℃|无持续风向<3级; 阵雨|3|32℃~28℃|东南风3-4级; 阵雨转多云|3|33℃~28℃|无持续风向<3级; "
    L"晴|0|33℃~28℃|无持续风向<3级; 晴|0|33℃~28℃|无持续风向<3级; ";
const wchar_t* const kShenzhenWarning = L"雷电|黄色|广东省深圳市发布雷电黄色预警|2021-07-06 15:27|58; ";

// The Shenzhen capture with fc.f's five days followed by small objects, to
// just under 1 MiB.
std::wstring FiveDaysAndSmallObjects() {
    std::wstring reply = Shenzhen();
    // Each object added below is 13 ASCII characters, comma included, so 13 bytes in UTF-8. The
    // reply itself holds Chinese and must be measured in bytes, not characters. The division
    // rounds down, so the result ends less than 13 bytes short of the limit and does not pass it.
    const std::size_t copies = (weather::kMaxLiveReplyBytes - weather::Utf8Length(reply)) / 13;
    std::wstring objects;
    for (std::size_t i = 0; i < copies; ++i) objects += L",{\"fi\":\"1/1\"}";
    // The last "]}" closes fc.f and then fc, so the objects land inside the array after its fifth
    // day. Each brings its own leading comma, which keeps the JSON well formed.
    reply.insert(reply.rfind(L"]}"), objects);
    return reply;
}

TEST(LiveReply, TableOfReplies) {
    const std::tm liaocheng = test::LocalTime(2026, 10, 3, 9, 0), shenzhen = test::LocalTime(2021, 7, 6, 16, 5),
                  beijing = test::LocalTime(2026, 11, 16, 22, 30);
    const std::wstring l = Liaocheng();
    // fc is the last block of the capture and has no semicolon of its own, so one is added when it
    // moves to the front. The other blocks bring theirs.
    const std::wstring reordered =
        Block(l, L"fc") + L";" + Block(l, L"dataZS") + Block(l, L"dataSK") + Block(l, L"alarmDZ") + Block(l, L"cityDZ");
    // Far longer than a title may be. The expected title is "红色 预警", 5 characters, and 55 of
    // these, so the cut falls at 60 characters, counted after the controls are cleaned away.
    const std::wstring longTitle(5000, L'警');
    struct Case {
        const char* what;
        std::wstring reply;
        std::tm today;
        // Expected; null days: the reply does not serve, unless now is null
        // too: then only the warnings are checked.
        const wchar_t* days;
        // Four spaces are what Now() gives for an empty reading, so a case that names no reading
        // expects none.
        const wchar_t* now = L"    ";
        std::wstring warnings = L"";
        const wchar_t* reminder = nullptr;  // null: not checked
    };
    // A lost value takes only its own part of the day with it. Without "fa" the first day's 多云转阴|1
    // becomes 阴|2, and without "fc" its 23℃~12℃ becomes 12℃. A maximum of 2 under the minimum of
    // 12 drops the whole temperature but keeps the weather and wind. A first day that is not
    // today, or an fc that is missing, malformed or cut off, refuses the entire reply.
    const Case cases[] = {
        {"Liaocheng, whole", l, liaocheng, kLiaochengDays, kLiaochengNow, L"", L"建议穿薄外套或牛仔裤等服装。"},
        {"Shenzhen: a warning, escaped slashes, five days", Shenzhen(), shenzhen, kShenzhenDays, L"31℃ 阴 68% 14 16:00",
         kShenzhenWarning, L"建议穿短衫、短裤等清凉夏季服装。"},
        {"Beijing, trimmed: two days", Beijing(), beijing, L"阴|2|8℃~1℃|东风<3级; 小雨转多云|7|8℃~1℃|西风<3级; ",
         L"7℃ 多云 52% 42 22:20", L"", L"建议着厚羽绒服等隆冬服装。"},
        {"stale: the first day is yesterday", l, test::LocalTime(2026, 10, 4, 9, 0), nullptr},
        {"stale: a year on, the same day", Shenzhen(), test::LocalTime(2021, 7, 7, 0, 5), nullptr},
        {"blocks reordered", reordered, liaocheng, kLiaochengDays, kLiaochengNow, L"", L"建议穿薄外套或牛仔裤等服装。"},
        {"only fc: the reminder by today's maximum", Block(l, L"fc"), liaocheng, kLiaochengDays, L"    ", L"",
         L"天气舒适，宜穿衬衫、薄外套等春秋装。"},
        {"no fc", Block(l, L"dataSK") + Block(l, L"cityDZ"), liaocheng, nullptr},
        {"\"999\" for a maximum, a day number and the reading of now",
         With(With(With(l, L"\"fc\":\"23\"", L"\"fc\":\"999\""), L"\"fa\":\"01\"", L"\"fa\":\"999\""),
              L"\"temp\":\"18.3\"", L"\"temp\":\"999\""),
         liaocheng, L"阴|2|12℃|南风4-5级; 晴|0|21℃~10℃|北风3-4级; 晴|0|23℃~10℃|南风3-4级; "},
        {"999 as a number is missing too",
         With(With(With(l, L"\"fc\":\"23\"", L"\"fc\":999"), L"\"fa\":\"01\"", L"\"fa\":999"), L"\"aqi\":\"78\"",
              L"\"aqi\":999"),
         liaocheng, L"阴|2|12℃|南风4-5级; 晴|0|21℃~10℃|北风3-4级; 晴|0|23℃~10℃|南风3-4级; ", L"18℃ 多云 58%  08:50"},
        {"values out of range count as missing",
         With(With(With(With(l, L"\"fc\":\"23\"", L"\"fc\":\"812\""), L"\"fa\":\"01\"", L"\"fa\":\"../x\""),
                   L"\"SD\":\"58%\"", L"\"SD\":\"580%\""),
              L"\"aqi\":\"78\"", L"\"aqi\":\"-4\""),
         liaocheng, L"阴|2|12℃|南风4-5级; 晴|0|21℃~10℃|北风3-4级; 晴|0|23℃~10℃|南风3-4级; ", L"18℃ 多云   08:50"},
        {"a maximum below the minimum", With(l, L"\"fc\":\"23\"", L"\"fc\":\"2\""), liaocheng,
         L"多云转阴|1||南风4-5级; 晴|0|21℃~10℃|北风3-4级; 晴|0|23℃~10℃|南风3-4级; ", kLiaochengNow},
        {"an unknown weather number keeps the day without an icon", With(l, L"\"fa\":\"01\"", L"\"fa\":\"77\""),
         liaocheng, L"阴|2|23℃~12℃|南风4-5级; 晴|0|21℃~10℃|北风3-4级; 晴|0|23℃~10℃|南风3-4级; ", kLiaochengNow},
        {"a gap in the dates ends the days", With(l, L"\"fi\":\"10/5\"", L"\"fi\":\"10/6\""), liaocheng,
         L"多云转阴|1|23℃~12℃|南风4-5级; 晴|0|21℃~10℃|北风3-4级; ", kLiaochengNow},
        {"a reading of another day is not now", With(l, L"10月03日", L"10月02日"), liaocheng, kLiaochengDays},
        {"a hostile title: cut, its controls gone",
         With(Shenzhen(), L"\"w13\":\"广东省深圳市发布雷电黄色预警\"",
              L"\"w13\":\"\\u0007红色\\u0000\\n预警" + longTitle + L"\""),
         shenzhen, nullptr, nullptr, L"雷电|黄色|红色 预警" + longTitle.substr(0, 55) + L"|2021-07-06 15:27|58; "},
        {"a warning without a title is none; an unknown level is no colour",
         With(With(Shenzhen(), L"\"w13\":\"广东省深圳市发布雷电黄色预警\"", L"\"w13\":\"\""), L"\"w7\":\"黄色\"",
              L"\"w7\":\"紫色\""),
         shenzhen, nullptr, nullptr, L""},
        {"fc.f made 1 MiB long by small objects after its days", FiveDaysAndSmallObjects(), shenzhen, kShenzhenDays,
         L"31℃ 阴 68% 14 16:00", kShenzhenWarning},
        {"fc.f not an array", With(l, L"var fc ={\"f\":[", L"var fc ={\"f\":{\"x\":[") + L"}", liaocheng, nullptr},
        {"nested past any block of the service's", L"var fc ={\"f\":" + std::wstring(100000, L'[') + L"{}", liaocheng,
         nullptr},
        {"cut off inside fc", l.substr(0, l.size() - 40), liaocheng, nullptr},
        {"not the live data", L"<html><body>403 Forbidden</body></html>", liaocheng, nullptr},
        {"empty", L"", liaocheng, nullptr},
        {"over 1 MiB", l + L"var pad ={\"x\":\"" + std::wstring(1024 * 1024, L'x') + L"\"};", liaocheng, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<weather::FetchedForecast> f = weather::ReadLiveReply(c.reply, c.today);
        // This must come before the test of `days` alone, which would take the same null for a
        // reply that should be refused.
        if (!c.days && !c.now) {  // only the warnings checked
            ASSERT_TRUE(f) << c.what;
            EXPECT_EQ(Warnings(*f), c.warnings) << c.what;
            continue;
        }
        if (!c.days) {
            EXPECT_FALSE(f) << c.what;
            continue;
        }
        // ASSERT, not EXPECT, since the lines below read through the optional. A failure here ends
        // the whole test, and the later cases do not run.
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(f->source, weather::ForecastSource::kWeatherPage) << c.what;
        EXPECT_EQ(Days(*f), c.days) << c.what;
        EXPECT_EQ(Now(*f), c.now) << c.what;
        EXPECT_EQ(Warnings(*f), c.warnings) << c.what;
        if (c.reminder) {
            EXPECT_EQ(f->reminder, c.reminder) << c.what;
        }
        // `days` and `records` hold the same forecast in two forms, so their first temperatures
        // must agree, also when both are empty.
        EXPECT_EQ(f->days[0].temperature, f->records[0].temperature) << c.what;
    }
}

TEST(LiveReply, TheDateInChinaAndTheAgeOfAForecast) {
    // 2026-10-02 16:30 UTC is 00:30 on the 3rd in China.
    const std::tm d = weather::ChinaDate(1790958600);
    EXPECT_EQ(weather::RecordDate(d, 0), L"2026-10-03");
    // One hour earlier is 15:30 UTC, 23:30 in China, which is still the 2nd.
    EXPECT_EQ(weather::RecordDate(weather::ChinaDate(1790958600 - 3600), 0), L"2026-10-02");
    const std::tm now = test::LocalTime(2026, 10, 3, 9, 5);
    EXPECT_EQ(weather::StampText(now), L"2026-10-03 09:05");
    EXPECT_EQ(weather::MinutesSince(L"2026-10-03 06:00", now), 185);
    // Two full days lead to 23:59 on the 2nd, and 9 hours 6 minutes more make 546. The span
    // crosses the end of September, so subtracting day numbers would not do.
    EXPECT_EQ(weather::MinutesSince(L"2026-09-30 23:59", now), 2 * 1440 + 546);
    // A month of 13 is refused, not carried over into the next January.
    EXPECT_FALSE(weather::MinutesSince(L"2026-13-03 06:00", now));
    EXPECT_FALSE(weather::MinutesSince(L"yesterday", now));
    // Ages are cut down to whole units: 185 minutes is 3 hours, and 2 days with 546 minutes is 2
    // days.
    EXPECT_EQ(weather::AgeText(185), L"3小时前的预报");
    EXPECT_EQ(weather::AgeText(25), L"25分钟前的预报");
    EXPECT_EQ(weather::AgeText(2 * 1440 + 546), L"2天前的预报");
}

TEST(LiveReply, CleanTextKeepsPairsWhole) {
    // A run of controls and blanks becomes one space, and none is left at either end.
    EXPECT_EQ(weather::CleanText(L"  a\tb\x1F\x7F c  ", 20), L"a b c");
    EXPECT_EQ(weather::CleanText(L"ab\xFFFE\xFFFF", 20), L"ab");
    // The literals are split because a hex escape takes every hex digit after it: \x85 followed
    // directly by "a" would be read as a single character. \xA0, the no-break space, lies just
    // past the C1 range and stays.
    EXPECT_EQ(weather::CleanText(L"\x85"
                                 L"a\x80\x9F\xA0"
                                 L"b\x9F",
                                 20),
              L"a \xA0"
              L"b")
        << "C1 as the other controls";
    // Surrogate pairs exist only where wchar_t is 16 bits wide. With room for 2 units, "a" and
    // half of the pair would fit, but half a pair is no character, so the pair goes entirely.
    if constexpr (sizeof(wchar_t) == 2) {
        const std::wstring pair = {L'a', static_cast<wchar_t>(0xD83C), static_cast<wchar_t>(0xDF27)};
        EXPECT_EQ(weather::CleanText(pair, 2), L"a") << "the pair does not fit whole";
        EXPECT_EQ(weather::CleanText(pair, 3), pair);
    }
}

// What the panel says of the weather it shows, and of its age.
TEST(WeatherLines, WhatAndHowOld) {
    // Three hours to the minute after the update at 08:55, which gives the "3小时前" of the stale
    // case.
    const std::tm now = test::LocalTime(2026, 10, 3, 11, 55);
    weather::ForecastState live;
    live.days[0].temperature = L"23℃~12℃";
    live.now = {L"18℃", L"多云", L"58%", L"78", L"08:50"};
    live.updated = L"2026-10-03 08:55";
    weather::ForecastState second = live;
    second.now = {};
    second.source = weather::ForecastSource::kOpenMeteo;
    // Still has its reading of now, so the case shows that the age of a stale forecast takes the
    // place of the reading.
    weather::ForecastState stale = live;
    stale.stale = true;
    weather::ForecastState unknownAge = stale;
    unknownAge.updated.clear();
    weather::ForecastState yesterdays = second;
    yesterdays.updated = L"2026-10-02 20:10";
    struct Case {
        const char* what;
        // The other cases refer to the locals above. The last binds a temporary, which lives as
        // long as the array because the aggregate is initialised with braces.
        const weather::ForecastState& forecast;
        const wchar_t* line;
    };
    const Case cases[] = {
        {"now", live, L"现在 18℃ 多云 湿度58% 空气质量78 · 08:50 实况"},
        {"no reading of now", second, L"08:55 更新的预报"},
        {"another day's", yesterdays, L"10-02 20:10 更新的预报"},
        {"every source failed", stale, L"3小时前的预报"},
        {"failed, age unknown", unknownAge, L"以前的预报"},
        {"nothing", weather::ForecastState{}, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(weather::NowLine(c.forecast, now), c.line) << c.what;

    weather::WeatherWarning w{L"雷电", L"黄色", L"深圳市发布雷电黄色预警", L"2026-10-03 07:27", L"…"};
    // A warning issued today shows only its time; one from another day has month and day before
    // it.
    EXPECT_EQ(weather::WarningLine(w, now), L"深圳市发布雷电黄色预警 07:27");
    w.issued = L"2026-10-02 23:40";
    EXPECT_EQ(weather::WarningLine(w, now), L"深圳市发布雷电黄色预警 10-02 23:40");
    EXPECT_STREQ(weather::CreditLine(weather::ForecastSource::kWeatherPage), L"天气数据 中国天气网");
    EXPECT_STREQ(weather::CreditLine(weather::ForecastSource::kOpenMeteo), L"天气数据 Open-Meteo.com");
}

// The clock's two lines: the weather now over today's range, and the icon of
// the weather the first line names.
TEST(WeatherLines, TheClocksTwoLines) {
    weather::ForecastState today;
    today.days[0] = {L"23℃~12℃", L"多云转阴", L"1", L"南风4-5级"};
    // A reading of now: its temperature, weather and image number.
    const auto reading = [&today](const wchar_t* weather, const wchar_t* image) {
        // Copies today's forecast and adds the reading, so each case has both to choose from.
        weather::ForecastState f = today;
        f.now = {L"18℃", weather, L"58%", L"78", L"08:50", image};
        return f;
    };
    weather::ForecastState noIcon = today;
    noIcon.days[0].image = L"d01";
    // With todayCached set, an empty day still gives lines, all blank. Without it the same empty
    // state gives none, as checked after the loop.
    weather::ForecastState stored;
    stored.todayCached = true;
    weather::ForecastState noTemperature = reading(L"阴", L"2");
    noTemperature.now.temperature.clear();
    struct Case {
        const char* what;
        weather::ForecastState forecast;
        const wchar_t* weather;
        const wchar_t* temperature;
        const wchar_t* icon;
    };
    // The icon follows the text the first line names: 霾 gives 53 although the reading says 1. The
    // reading's number counts only when the text is not in the table, and "-1" stands for no icon.
    // A reading without weather lends its temperature alone, so its number 2 is not used beside
    // 多云转阴.
    const Case cases[] = {
        {"now's weather and its number", reading(L"阴", L"2"), L"阴 18℃", L"23℃~12℃", L"2"},
        {"now's weather without a number: its text's", reading(L"小雨", L""), L"小雨 18℃", L"23℃~12℃", L"7"},
        {"a number that disagrees with the text: the text's", reading(L"霾", L"1"), L"霾 18℃", L"23℃~12℃", L"53"},
        {"a text outside the table: the reading's number", reading(L"小阵雨", L"3"), L"小阵雨 18℃", L"23℃~12℃", L"3"},
        {"a text outside the table, no number: no icon, never the forecast's", reading(L"小阵雨", L""), L"小阵雨 18℃",
         L"23℃~12℃", L"-1"},
        {"a reading that names no weather: today's, and its icon", reading(L"", L"2"), L"多云转阴 18℃", L"23℃~12℃",
         L"1"},
        {"no reading", today, L"多云转阴", L"23℃~12℃", L"1"},
        {"no temperature now is no reading", noTemperature, L"多云转阴", L"23℃~12℃", L"1"},
        {"an image that names no icon", noIcon, L"多云转阴", L"23℃~12℃", L"-1"},
        {"a stored record of today with nothing in it", stored, L"", L"", L"-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = weather::ClockWeatherOf(c.forecast);
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->weather, c.weather);
        EXPECT_EQ(lines->temperature, c.temperature);
        EXPECT_EQ(lines->iconNumber, c.icon);
    }
    EXPECT_FALSE(weather::ClockWeatherOf(weather::ForecastState{})) << "no weather for today: none on the clock";
    weather::ForecastState nowOnly;
    nowOnly.now.temperature = L"18℃";
    EXPECT_FALSE(weather::ClockWeatherOf(nowOnly)) << "a reading without today's forecast";
}

// The replies' own readings on the clock: Shenzhen's 阴 now beside a day of
// 阵雨 shows the 阴 icon; now's weathercode read as its image number.
TEST(WeatherLines, TheClockShowsNowsIconFromTheReply) {
    const std::tm liaocheng = test::LocalTime(2026, 10, 3, 9, 0), shenzhen = test::LocalTime(2021, 7, 6, 16, 5),
                  beijing = test::LocalTime(2026, 11, 16, 22, 30);
    const std::wstring l = Liaocheng();
    struct Case {
        const char* what;
        std::wstring reply;
        std::tm today;
        const wchar_t* image;  // now's
        const wchar_t* weather;
        const wchar_t* icon;
    };
    // A code is d or n and digits, and its number loses the leading zero: "n07" becomes "7". Codes
    // that do not qualify leave the image empty without refusing the reply. The text still decides
    // the icon, so 多云 shows 1 even beside that 7.
    const Case cases[] = {
        {"Shenzhen: 阴 now, 阵雨 today", Shenzhen(), shenzhen, L"2", L"阴 31℃", L"2"},
        {"Liaocheng: 多云 now, 多云转阴 today", l, liaocheng, L"1", L"多云 18℃", L"1"},
        {"Beijing, trimmed: no weathercode, the text's", Beijing(), beijing, L"", L"多云 7℃", L"1"},
        {"a night's code", With(l, L"\"weathercode\":\"d01\"", L"\"weathercode\":\"n07\""), liaocheng, L"7",
         L"多云 18℃", L"1"},
        {"a text outside the table: the code's icon",
         With(With(l, L"\"weather\":\"多云\"", L"\"weather\":\"小阵雨\""), L"\"weathercode\":\"d01\"",
              L"\"weathercode\":\"d03\""),
         liaocheng, L"3", L"小阵雨 18℃", L"3"},
        {"a code of no known weather", With(l, L"\"weathercode\":\"d01\"", L"\"weathercode\":\"d77\""), liaocheng, L"",
         L"多云 18℃", L"1"},
        {"codes that are no codes", With(l, L"\"weathercode\":\"d01\"", L"\"weathercode\":\"x01\""), liaocheng, L"",
         L"多云 18℃", L"1"},
        {"a code too long", With(l, L"\"weathercode\":\"d01\"", L"\"weathercode\":\"d00001\""), liaocheng, L"",
         L"多云 18℃", L"1"},
        {"a code without digits", With(l, L"\"weathercode\":\"d01\"", L"\"weathercode\":\"d\""), liaocheng, L"",
         L"多云 18℃", L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<weather::FetchedForecast> f = weather::ReadLiveReply(c.reply, c.today);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->now.image, c.image);
        // The whole path from reply to clock: the reader's result becomes a stored state for the
        // same day, and the clock's lines are made from that.
        const auto lines = weather::ClockWeatherOf(weather::ForecastOf(*f, c.today));
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->weather, c.weather);
        EXPECT_EQ(lines->iconNumber, c.icon);
    }
}

// Ten minutes at least between two updates, and one extra try a round.
TEST(UpdatePacing, BacksOffAfterAFailure) {
    constexpr std::uint64_t minute = 60 * 1000;
    weather::UpdatePacing p;
    EXPECT_TRUE(p.MayStart(0));
    p.Started(0);
    // 599999 ms, one short of the ten minutes.
    EXPECT_FALSE(p.MayStart(9 * minute + 59999));
    EXPECT_TRUE(p.MayStart(10 * minute));
    EXPECT_EQ(p.Failed(), weather::UpdatePacing::kRetryMs);
    p.Started(10 * minute);
    // The delay is handed out once; a second failure gives none, so the caller has nothing to
    // schedule until NewRound.
    EXPECT_EQ(p.Failed(), std::nullopt) << "one extra try a round";
    p.NewRound();
    EXPECT_TRUE(p.MayStart(30 * minute));
    p.Started(30 * minute);
    // The new round has given the extra try back.
    EXPECT_EQ(p.Failed(), weather::UpdatePacing::kRetryMs);
}

}  // namespace
