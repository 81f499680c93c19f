// The fields taken from a forecast page, and the pattern of its 56 keys held
// to the plain backtracking matcher on generated pages.
#include <gtest/gtest.h>

#include <random>

#include "forecast_expect.h"
#include "reference_matcher.h"
#include "weather/forecast_page.h"
#include "weather/group_pattern.h"
#include "weather_fixture.h"

namespace {

using weather::ReadForecastPage;

TEST(ForecastPage, ThePatternListsTheKeysInOrder) {
    const std::wstring& p = weather::ForecastPattern();
    EXPECT_EQ(p.rfind(L"\"city\":\"{.*}\",\"city_en\":\"{.*}\",\"date_y\":\"{.*}\"", 0), 0u);
    EXPECT_EQ(p.size() - p.rfind(L",\"index_co\":\"{.*}\""), 18u) << "ends with the last key";
    EXPECT_EQ(weather::GroupPattern(p).groupCount(), 56u);
}

TEST(ForecastPage, TakesTheThreeDaysTheReminderAndTheFiveRecords) {
    const auto f = ReadForecastPage(test::ForecastFixture());
    ASSERT_TRUE(f);
    test::ExpectDaysAndRecords(*f, test::kRecordedDays);
    EXPECT_EQ(f->reminder, test::kRecordedReminder);
}

// An extra pair between two listed keys lands in the group before it; the
// value taken is cut at its closing quote, so the pair does not show.
TEST(ForecastPage, AnExtraKeyIsCutFromTheValueBeforeIt) {
    const std::wstring page = test::InsertBefore(test::ForecastFixture(), L"temp2", L"\"temp1_night\":\"14℃\",");
    const auto f = ReadForecastPage(page);
    ASSERT_TRUE(f);
    EXPECT_EQ(weather::RegexGroup(weather::ForecastPattern(), page, 7), L"27℃~14℃\",\"temp1_night\":\"14℃");
    EXPECT_EQ(f->days[0].temperature, L"27℃~14℃");
    EXPECT_EQ(f->records[0].temperature, L"27℃~14℃");
    EXPECT_EQ(f->days[1].temperature, L"25℃~13℃");
}

// Every published page carries temp6, weather6, wind5, wind6, fx1 and fx2:
// the last records keep their own texts all the same (the shared sample of
// 22 December 2013).
TEST(ForecastPage, ThePublishedPagesExtraPairsStayOutOfTheRecords) {
    const auto f = ReadForecastPage(test::FixtureText("weather/samples/forecast-page-beijing-2013-12-22.txt"));
    ASSERT_TRUE(f);
    const test::RecordedDay want[5] = {
        {L"3℃~-7℃", L"多云转晴", L"1", L"多云", L"微风"},
        {L"5℃~-6℃", L"晴", L"0", L"晴", L"微风"},
        {L"4℃~-5℃", L"晴转阴", L"0", L"晴", L"微风"},
        {L"5℃~-6℃", L"阴转晴", L"2", L"", L"北风3-4级转4-5级"},  // not ...","wind5":"北风3-4级...
        {L"2℃~-7℃", L"晴转小雪", L"", L"", L""},
    };
    test::ExpectDaysAndRecords(*f, want);
    EXPECT_EQ(f->source, weather::ForecastSource::kWeatherPage);
}

TEST(ForecastPage, PagesThatDoNotServe) {
    const std::wstring page = test::ForecastFixture();
    std::wstring emptyTemperature = page;
    emptyTemperature.replace(emptyTemperature.find(L"27℃~14℃"), 7, L"");
    const std::wstring cases[] = {
        test::WithoutPair(page, L"index_co"),       test::WithoutPair(page, L"city"), emptyTemperature, L"",
        L"<html><body>404 Not Found</body></html>", page.substr(0, page.size() / 2),
    };
    for (const std::wstring& c : cases) EXPECT_FALSE(ReadForecastPage(c)) << testing::PrintToString(c.substr(0, 60));
}

TEST(ForecastPage, OnlyShortDecimalImageNumbersNameAnIcon) {
    struct Case {
        const wchar_t* image;
        const wchar_t* kept;
    };
    const Case cases[] = {
        {L"0", L"0"},   {L"7", L"7"}, {L"99", L"99"},  {L"123", L"123"}, {L"1234", L""},
        {L"", L""},     {L"-1", L""}, {L" 1", L""},    {L"1a", L""},     {L"..\\..\\x", L""},
        {L"%s%s", L""}, {L"１", L""}, {L"1.png", L""}, {L"C:\\x", L""},
    };
    for (const Case& c : cases) {
        std::wstring page = test::ForecastFixture();
        const std::wstring from = L"\"img1\":\"0\"";
        page.replace(page.find(from), from.size(), L"\"img1\":\"" + std::wstring(c.image) + L"\"");
        const auto f = ReadForecastPage(page);
        ASSERT_TRUE(f) << testing::PrintToString(std::wstring(c.image));
        EXPECT_EQ(f->days[0].image, c.kept) << testing::PrintToString(std::wstring(c.image));
        EXPECT_EQ(f->records[0].image, c.kept);
        EXPECT_EQ(weather::ClockIconNumber(f->days[0].image), *c.kept ? std::wstring(c.kept) : L"-1");
    }
}

// Pages made from the recorded one with short values, then cut about: pairs
// dropped, doubled, moved, or whole copies run together. Where the plain
// backtracker finishes, both matchers must give the same groups.
TEST(ForecastPage, AgreesWithBacktrackingOnGeneratedPages) {
    std::vector<std::wstring> pairs;
    for (const std::wstring_view key : weather::kForecastKeys) pairs.push_back(L"\"" + std::wstring(key) + L"\":\"");
    std::mt19937 rng(3);
    const std::wstring values[] = {L"", L"1", L"晴", L"\"", L"\",\"", L":", L"\":\"", L"x,y"};
    std::uniform_int_distribution<std::size_t> value(0, std::size(values) - 1), pair(0, pairs.size() - 1);
    std::uniform_int_distribution<int> edit(0, 5), edits(0, 5);
    const weather::GroupPattern pattern(weather::ForecastPattern());
    int compared = 0, matched = 0;
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::wstring> page;
        for (const std::wstring& p : pairs) page.push_back(p + values[value(rng)] + L"\"");
        for (int e = edits(rng); e > 0; --e) {
            const std::size_t at = pair(rng) % page.size();
            switch (edit(rng)) {
                case 0: page.erase(page.begin() + static_cast<long>(at)); break;
                case 1: page.insert(page.begin() + static_cast<long>(at), page[at]); break;
                case 2: std::swap(page[at], page[pair(rng) % page.size()]); break;
                case 3:
                    page.insert(page.begin() + static_cast<long>(at), L"\"extra\":\"" + values[value(rng)] + L"\"");
                    break;
                case 4: page.insert(page.end(), page.begin(), page.begin() + static_cast<long>(at)); break;
                default: break;
            }
        }
        std::wstring text = L"{\"weatherinfo\":{";
        for (std::size_t k = 0; k < page.size(); ++k) text += (k ? L"," : L"") + page[k];
        text += L"}}";
        const reference::Outcome expected = reference::Match(weather::ForecastPattern(), text, 5'000'000);
        if (!expected.finished) continue;
        ++compared;
        matched += expected.groups.has_value();
        const auto got = pattern.Match(text);
        ASSERT_EQ(got.has_value(), expected.groups.has_value()) << testing::PrintToString(text);
        if (got) {
            ASSERT_EQ(std::vector<std::wstring>(got->begin(), got->end()), *expected.groups);
        }
    }
    EXPECT_GT(compared, 900);
    EXPECT_GT(matched, 200);
    EXPECT_LT(matched, compared);
}

TEST(ForecastPage, RepeatedKeysWithoutTheLastOneDoNotMatch) {
    const std::wstring one = test::WithoutPair(test::ForecastFixture(), L"index_co");
    std::wstring many;
    while (many.size() < 64 * 1024) many += one;
    EXPECT_FALSE(ReadForecastPage(many));
    // With the last key back at the very end, the page matches from its first
    // copy: the first group runs across the copies to the last one, where
    // every other key then finds its own value.
    const std::wstring matching = many + L"{\"more\":\"1\",\"index_co\":\"舒适\"}";
    const auto f = ReadForecastPage(matching);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->days[0].temperature, L"27℃~14℃");
    const std::wstring city = weather::RegexGroup(weather::ForecastPattern(), matching, 0);
    EXPECT_EQ(city.rfind(L"北京\",\"city_en\":\"beijing\"", 0), 0u);
    EXPECT_GT(city.size(), many.size() - one.size());
}

}  // namespace
