/*
 * Checks the Chinese texts made from a date: weekday, lunar day and month, the stem and branch
 * year, and the panel's lines. The simpler tests pass plain numbers; the others set a
 * FixedTimeSource to one moment and read panel and clock format from it, so that the texts
 * describe the same day. Much of the work is on where the lunar year turns: reference days from a
 * fixture go through several ways of naming the year, which must agree with the fixture and with
 * one another. The days at the borders of the lunar tables are tried as well.
 */
#include "core/calendar_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/clock_format.h"
#include "core/lunar_calendar.h"
#include "tests/support/fixtures.h"
#include "tools/clocktext/utf8.h"

namespace {

using core::WeekdayForm;
using core::YearForm;

TEST(GanzhiYearText, StemBranchAndAnimal) {
    struct Case {
        int year;
        const wchar_t* full;
        const wchar_t* shortForm;
    };
    // 1984 opens a cycle of sixty years, with ten stems and twelve branches counted side by side.
    // 2012 is 28 years on: 28 mod 10 = 8 gives the stem 壬, and 28 mod 12 = 4 the branch 辰, the
    // dragon.
    const Case cases[] = {
        {1984, L"甲子(鼠)年", L"鼠年"}, {2011, L"辛卯(兔)年", L"兔年"}, {2012, L"壬辰(龙)年", L"龙年"},
        {2023, L"癸卯(兔)年", L"兔年"}, {1901, L"辛丑(牛)年", L"牛年"}, {2050, L"庚午(马)年", L"马年"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::GanzhiYearText(c.year, YearForm::kFull), c.full) << c.year;
        EXPECT_EQ(core::GanzhiYearText(c.year, YearForm::kShort), c.shortForm) << c.year;
    }
}

TEST(WeekdayText, ShortAndLongForms) {
    EXPECT_EQ(core::WeekdayText(2011, 12, 12, WeekdayForm::kShort), L"周一");
    EXPECT_EQ(core::WeekdayText(2011, 12, 12, WeekdayForm::kLong), L"星期一");
    EXPECT_EQ(core::WeekdayIndex(2011, 1, 1), 6);
    EXPECT_EQ(core::WeekdayText(2011, 1, 1, WeekdayForm::kShort), L"周六");
    EXPECT_EQ(core::WeekdayIndex(2012, 2, 29), 3);
    EXPECT_EQ(core::WeekdayText(2012, 2, 29, WeekdayForm::kShort), L"周三");
    EXPECT_EQ(core::WeekdayText(2012, 1, 1, WeekdayForm::kLong), L"星期日");
}

// Ties the weekday to the day number: the index runs from 0 for Sunday to 6 for Saturday, so
// DayNumber must count from an origin whose multiples of seven are Sundays. The years reach past
// the lunar tables at both ends, since a weekday needs no table.
TEST(WeekdayText, AgreesWithDayNumberOverTheCalendarRange) {
    for (int y = 1899; y <= 2052; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= core::GregorianMonthDays(y, m); ++d)
                ASSERT_EQ(core::WeekdayIndex(y, m, d), core::DayNumber(y, m, d) % 7) << y << "-" << m << "-" << d;
}

// The twenties are written with 廿, but 20 and 30 themselves with 十. A number outside 1 to 30 or 1
// to 12 gives an empty name.
TEST(LunarNames, DaysAndMonths) {
    const std::pair<int, const wchar_t*> days[] = {
        {1, L"初一"},  {10, L"初十"}, {11, L"十一"}, {19, L"十九"}, {20, L"二十"},
        {21, L"廿一"}, {29, L"廿九"}, {30, L"三十"}, {0, L""},      {31, L""},
    };
    for (const auto& [day, name] : days) EXPECT_EQ(core::LunarDayName(day), name) << day;
    const std::pair<int, const wchar_t*> months[] = {
        {1, L"正月"}, {2, L"二月"}, {10, L"十月"}, {11, L"十一月"}, {12, L"十二月"}, {0, L""}, {13, L""},
    };
    for (const auto& [month, name] : months) EXPECT_EQ(core::LunarMonthName(month), name) << month;
}

// Digits are replaced one by one, not read as a number: 12 becomes 一二, not 十二.
TEST(ChineseDigits, ReplacesOnlyAsciiDigits) {
    EXPECT_EQ(core::ChineseDigits(L"2011年"), L"二零一一年");
    EXPECT_EQ(core::ChineseDigits(L"12:05"), L"一二:零五");
    EXPECT_EQ(core::ChineseDigits(L"0123456789"), L"零一二三四五六七八九");
    EXPECT_EQ(core::ChineseDigits(L"abc 周一"), L"abc 周一");
    EXPECT_EQ(core::ChineseDigits(L""), L"");
}

TEST(PanelTexts, ForAFixedMoment) {
    const core::FixedTimeSource at({2011, 12, 12, 8, 5, 9});
    EXPECT_EQ(core::PanelDateText(at), L"2011年12月12日");
    EXPECT_EQ(core::PanelTimeText(at), L"08:05:09");
    EXPECT_EQ(core::PanelGanzhiText(at), L"辛卯(兔)年");
    EXPECT_EQ(core::PanelLunarText(at), L"十一月十八");
}

// One day of the fixture: lunar-javascript's name of the lunar year it lies in.
struct YearReference {
    int y = 0, m = 0, d = 0;
    std::wstring day;           // 元旦, 除夕 or 春节
    std::wstring full, animal;  // 丙午(马)年 and 马
};

std::vector<YearReference> ReadYearReferences() {
    std::ifstream in(test::FixturePath("lunar-years-lunar-javascript.tsv"));
    std::vector<YearReference> all;
    std::string line;
    while (std::getline(in, line)) {
        YearReference r;
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%4d-%2d-%2d", &r.y, &r.m, &r.d) != 3) continue;
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
        if (c == std::string::npos) continue;
        r.day = clocktext::FromUtf8(line.substr(a + 1, b - a - 1));
        r.animal = clocktext::FromUtf8(line.substr(c + 1));
        // The third column holds stem and branch, the fourth the animal; 丙午 and 马 are put together
        // as 丙午(马)年, the form the panel shows.
        r.full = clocktext::FromUtf8(line.substr(b + 1, c - b - 1)) + L"(" + r.animal + L")年";
        all.push_back(r);
    }
    return all;
}

// The year number a "YYYY" text names: 二零二六年 -> 2026; -1 if it names none.
int YearOfChineseDigits(const std::wstring& text) {
    static const std::wstring kDigits = L"零一二三四五六七八九";
    if (text.size() < 2 || text.back() != L'年') return -1;
    int year = 0;
    // The bound leaves out the closing 年. A character's place in kDigits is its value, so 二零二六年
    // builds up 2, 20, 202, 2026, and the short 二六年 gives 26.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const std::size_t digit = kDigits.find(text[i]);
        if (digit == std::wstring::npos) return -1;
        year = year * 10 + static_cast<int>(digit);
    }
    return year;
}

// Renders the first line alone, so a format passed here should hold no line break mark.
std::wstring Rendered(std::wstring_view format, const core::TimeSource& clock) {
    const core::ClockFormat f = core::ParseClockFormat(format);
    return core::RenderClockLine(f.line1, f.tokens1, clock);
}

// The lunar year turns on 正月初一, not on 1 January: on 1 January and on
// 除夕 every text that names the year names the one before, on 春节 the new
// one. Every year of the tables, in every text: the panel's, the year's
// format letters ("nn" beside "YYYY" and "YY"), the name of a date.
TEST(LunarYear, TurnsOnTheFirstDayOfTheFirstMonthInEveryText) {
    const std::vector<YearReference> days = ReadYearReferences();
    // Three days for each lunar year: 元旦, 除夕 and 春节. Without this check an empty list would skip
    // the loop and pass.
    ASSERT_EQ(days.size(), 3u * (core::kLastLunarYear - core::kFirstLunarYear + 1)) << "fixture missing or damaged";
    for (const YearReference& r : days) {
        SCOPED_TRACE(testing::Message() << r.y << "-" << r.m << "-" << r.d);
        const core::FixedTimeSource at({r.y, r.m, r.d, 12, 0, 0});
        EXPECT_EQ(core::PanelGanzhiText(at), r.full);
        EXPECT_EQ(core::GanzhiYearOfDate(r.y, r.m, r.d, YearForm::kFull), r.full);
        EXPECT_EQ(core::GanzhiYearOfDate(r.y, r.m, r.d, YearForm::kShort), r.animal + L"年");
        EXPECT_EQ(Rendered(L"nn", at), r.animal + L"年");
        const int lunarYear = YearOfChineseDigits(Rendered(L"YYYY", at));
        // The year read out of "YYYY" goes back in as a number, so the test fails if "YYYY" and
        // the stem and branch name turn on different days.
        EXPECT_EQ(core::GanzhiYearText(lunarYear, YearForm::kFull), r.full) << "YYYY names lunar " << lunarYear;
        EXPECT_EQ(YearOfChineseDigits(Rendered(L"YY", at)), lunarYear % 100);
        EXPECT_EQ(lunarYear, r.day == L"春节" ? r.y : r.y - 1);
    }
}

TEST(LunarYear, TheDaysTheWrongYearWasShownOn) {
    struct Case {
        int y, m, d;
        const wchar_t* panel;
        const wchar_t* format;  // "YYYY M D nn", the custom preview of such a day
    };
    const Case cases[] = {
        {2027, 1, 4, L"丙午(马)年", L"二零二六年 十一月 廿七 马年"},
        {2027, 2, 5, L"丙午(马)年", L"二零二六年 十二月 廿九 马年"},
        {2027, 2, 6, L"丁未(羊)年", L"二零二七年 正月 初一 羊年"},
        {2012, 1, 1, L"辛卯(兔)年", L"二零一一年 十二月 初八 兔年"},
        {2012, 1, 23, L"壬辰(龙)年", L"二零一二年 正月 初一 龙年"},
        {1901, 1, 1, L"庚子(鼠)年", L"一九零零年 十一月 十一 鼠年"},
        {2051, 2, 10, L"庚午(马)年", L"二零五零年 十二月 廿九 马年"},
    };
    for (const Case& c : cases) {
        const core::FixedTimeSource at({c.y, c.m, c.d, 10, 30, 0});
        EXPECT_EQ(core::PanelGanzhiText(at), c.panel) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Rendered(L"YYYY M D nn", at), c.format) << c.y << "-" << c.m << "-" << c.d;
    }
    // Outside the tables there is no lunar date: the Gregorian year's name, as
    // the calendar page gives it; none for a day that does not exist.
    EXPECT_EQ(core::GanzhiYearOfDate(2051, 3, 1, YearForm::kFull), L"辛未(羊)年");
    // June 1900 has no lunar date in the tables, so the name comes from the Gregorian year as it
    // stands, with no step back for the days before 春节.
    EXPECT_EQ(core::GanzhiYearOfDate(1900, 6, 1, YearForm::kShort), L"鼠年");
    EXPECT_EQ(core::GanzhiYearOfDate(2027, 2, 29, YearForm::kFull), L"");
    EXPECT_EQ(core::GanzhiYearOfDate(0, 1, 1, YearForm::kFull), L"");
}

TEST(PanelTexts, LunarTextIsEmptyOutsideTheTables) {
    // 10 February 2051 is the last day of lunar 2050 and the last with a lunar text; one day later
    // the text is empty.
    EXPECT_EQ(core::PanelLunarText(core::FixedTimeSource({2051, 2, 11, 0, 0, 0})), L"");
    EXPECT_EQ(core::PanelLunarText(core::FixedTimeSource({1899, 1, 1, 0, 0, 0})), L"");
    EXPECT_EQ(core::PanelLunarText(core::FixedTimeSource({2051, 2, 10, 0, 0, 0})), L"十二月廿九");
}

}  // namespace
