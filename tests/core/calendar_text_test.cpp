#include "core/calendar_text.h"

#include <gtest/gtest.h>

#include "core/lunar_calendar.h"

namespace {

using core::WeekdayForm;
using core::YearForm;

TEST(GanzhiYearText, StemBranchAndAnimal) {
    struct Case {
        int year;
        const wchar_t* full;
        const wchar_t* shortForm;
    };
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

TEST(WeekdayText, AgreesWithDayNumberOverTheCalendarRange) {
    for (int y = 1899; y <= 2052; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= core::GregorianMonthDays(y, m); ++d)
                ASSERT_EQ(core::WeekdayIndex(y, m, d), core::DayNumber(y, m, d) % 7) << y << "-" << m << "-" << d;
}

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

TEST(PanelTexts, LunarTextIsEmptyOutsideTheTables) {
    EXPECT_EQ(core::PanelLunarText(core::FixedTimeSource({2051, 2, 11, 0, 0, 0})), L"");
    EXPECT_EQ(core::PanelLunarText(core::FixedTimeSource({1899, 1, 1, 0, 0, 0})), L"");
    EXPECT_EQ(core::PanelLunarText(core::FixedTimeSource({2051, 2, 10, 0, 0, 0})), L"十二月廿九");
}

}  // namespace
