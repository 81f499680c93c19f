/*
 * Checks what a calendar shows for a given day: festivals, cell label, holiday mark, status text
 * and the 三伏/数九 count. A hand-written table of days feeds one loop that puts the same date to five
 * core functions, so a row also shows how their answers relate. A second test covers the single
 * name picked for highlighting. The last test needs no expected dates: it walks the Gregorian days
 * over the range of the lunar tables and counts how often each lunar festival turns up.
 */
#include "core/festivals.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/holidays.h"
#include "core/lunar_calendar.h"

namespace {

// Puts a single space between names and nothing before the first, so no festivals gives an empty
// string and the table can write L"" for an ordinary day. The order of the list is kept and is
// therefore tested too: 2020-10-01 must read "中秋 国庆节", and the reverse order would fail.
std::wstring Joined(const std::vector<std::wstring>& names) {
    std::wstring all;
    for (const std::wstring& n : names) all += (all.empty() ? L"" : L" ") + n;
    return all;
}

// A day as a calendar shows it: its festivals, the cell's label, the 休/班
// mark with the status text, and the 三伏/数九 count.
struct DayCase {
    int y, m, d;
    const wchar_t* festivals;
    const wchar_t* label;
    const wchar_t* mark;
    // Independent of the mark: 2028-10-01 has an empty mark but a status saying the year is
    // unpublished, while 2003-10-01 has neither. A new row needs both written out.
    const wchar_t* status;
    // For 数九, day n counted from 1 is day (n-1)%9+1 of nine number (n-1)/9+1. With 2025-12-21 as
    // day 1, 2026-02-16 is day 58: 57/9 gives 6 and 57%9 gives 3, hence 七九第4天. The count ends at
    // day 81, which is 2026-03-11.
    const wchar_t* fuJiu;
    // Used in the failure message and nowhere else; it never affects a comparison.
    const char* why;
};

// Many rows are there for their neighbours: a rule's day stands with a nearby day it must not
// catch, as with the second and third Sundays of June for 父亲节. Keep such pairs together when
// changing a date. The 三伏 rows fix both lengths of 中伏: in 2025 it runs from 7-30 to 8-8, so 末伏
// begins on 8-9, while in 2024 8-4 is already its eleventh day and 末伏 begins on 8-14.
const DayCase kDays[] = {
    // The lunar festivals, old and new, and 除夕 on a twelfth month's last day.
    {2025, 1, 28, L"除夕", L"除夕", L"休", L"春节假期", L"五九第3天", "除夕 on the 29th, a 29-day twelfth month"},
    {2026, 2, 16, L"除夕", L"除夕", L"休", L"春节假期", L"七九第4天", "除夕 on the 29th"},
    {2023, 1, 21, L"除夕", L"除夕", L"休", L"春节假期", L"四九第4天", "除夕 on the 30th"},
    {2025, 1, 27, L"", L"廿八", L"", L"", L"五九第2天", "not 除夕: the month has a 29th"},
    {2025, 1, 22, L"小年", L"小年", L"", L"", L"四九第6天", "小年, 腊月廿三"},
    {2025, 2, 12, L"元宵", L"元宵", L"", L"", L"六九第9天", "元宵"},
    {2023, 2, 21, L"龙抬头", L"龙抬头", L"", L"", L"七九第8天", "龙抬头, 二月初二"},
    {2023, 3, 23, L"", L"初二", L"", L"", L"", "leap second month: no 龙抬头"},
    {2023, 3, 22, L"", L"闰二月", L"", L"", L"", "a leap month's first day"},
    {2025, 9, 6, L"中元", L"中元", L"", L"", L"", "中元, 七月十五"},
    {2025, 8, 8, L"", L"十五", L"", L"", L"中伏第10天", "leap sixth month 2025"},
    {2025, 11, 20, L"寒衣", L"寒衣", L"", L"", L"", "寒衣, 十月初一"},
    {2025, 12, 4, L"下元", L"下元", L"", L"", L"", "下元, 十月十五"},
    {2020, 6, 25, L"端午", L"端午", L"休", L"端午假期", L"", "端午 after the leap fourth month"},
    {2020, 10, 1, L"中秋 国庆节", L"中秋", L"休", L"国庆节假期", L"", "two festivals: the lunar one first"},
    {2025, 10, 6, L"中秋", L"中秋", L"休", L"中秋假期", L"", "中秋 inside the 国庆 holiday"},
    // Solar festivals, 清明 from its term, and the week rules.
    {2025, 4, 4, L"清明", L"清明", L"休", L"清明假期", L"", "清明, the issue's 初七"},
    {2025, 3, 8, L"妇女节", L"妇女节", L"", L"", L"九九第6天", "妇女节"},
    {2026, 3, 12, L"植树节", L"植树节", L"", L"", L"", "植树节, the day after 九九 ends"},
    {2025, 5, 4, L"青年节", L"青年节", L"休", L"劳动节假期", L"", "青年节 in the 劳动节 holiday"},
    {2025, 6, 1, L"儿童节", L"儿童节", L"休", L"端午假期", L"", "儿童节 on a Sunday of the 端午 holiday"},
    {2025, 7, 1, L"建党节", L"建党节", L"", L"", L"", "建党节"},
    {2025, 8, 1, L"建军节", L"建军节", L"", L"", L"中伏第3天", "建军节"},
    {2025, 9, 10, L"教师节", L"教师节", L"", L"", L"", "教师节"},
    {2022, 5, 1, L"劳动节", L"劳动节", L"休", L"劳动节假期", L"", "May 2022 begins on a Sunday: not 母亲节"},
    {2022, 5, 8, L"母亲节", L"母亲节", L"", L"", L"", "母亲节: the second Sunday"},
    {2022, 5, 15, L"", L"十五", L"", L"", L"", "the third Sunday of May"},
    {2022, 6, 19, L"父亲节", L"父亲节", L"", L"", L"", "父亲节: the third Sunday of June"},
    {2025, 6, 15, L"父亲节", L"父亲节", L"", L"", L"", "June 2025 begins on a Sunday"},
    {2025, 6, 8, L"", L"十三", L"", L"", L"", "the second Sunday of June"},
    {2018, 6, 17, L"父亲节", L"父亲节", L"休", L"端午假期", L"", "父亲节 the day before 端午"},
    // Solar terms as labels; the lunar day otherwise.
    {2025, 12, 21, L"", L"冬至", L"", L"", L"一九第1天", "冬至 at 23:03, the issue's 初二"},
    {2025, 12, 25, L"", L"初六", L"", L"", L"一九第5天", "数九"},
    {2026, 3, 11, L"", L"廿三", L"", L"", L"九九第9天", "the last day of 九九"},
    {2011, 12, 12, L"", L"十八", L"", L"", L"", "an ordinary day"},
    // 三伏: 2025's 中伏 has ten days, 2024's twenty.
    {2025, 7, 20, L"", L"廿六", L"", L"", L"初伏第1天", "初伏, the third 庚 day from 夏至"},
    {2025, 7, 25, L"", L"闰六月", L"", L"", L"初伏第6天", "the leap sixth month's first day"},
    {2025, 7, 30, L"", L"初六", L"", L"", L"中伏第1天", "中伏"},
    {2025, 8, 9, L"", L"十六", L"", L"", L"末伏第1天", "末伏, the first 庚 day from 立秋"},
    {2025, 8, 18, L"", L"廿五", L"", L"", L"末伏第10天", "末伏's last day"},
    {2025, 8, 19, L"", L"廿六", L"", L"", L"", "after 三伏"},
    {2024, 8, 4, L"", L"七月", L"", L"", L"中伏第11天", "a twenty-day 中伏"},
    {2024, 8, 14, L"", L"十一", L"", L"", L"末伏第1天", "末伏 after a twenty-day 中伏"},
    // The holiday arrangement: 休 and 班, and none outside the table.
    {2025, 1, 26, L"", L"廿七", L"班", L"春节调休上班", L"五九第1天", "a Sunday made a working day"},
    {2025, 2, 8, L"", L"十一", L"班", L"春节调休上班", L"六九第5天", "a Saturday made a working day"},
    {2025, 9, 28, L"", L"初七", L"班", L"国庆节调休上班", L"", "a working Sunday before 国庆"},
    {2025, 10, 11, L"", L"二十", L"班", L"国庆节调休上班", L"", "a working Saturday after 国庆"},
    {2025, 10, 8, L"", L"寒露", L"休", L"国庆节假期", L"", "the holiday's last day, 寒露"},
    {2025, 10, 9, L"", L"十八", L"", L"", L"", "back to work: no mark"},
    {2025, 10, 12, L"", L"廿一", L"", L"", L"", "an ordinary Sunday: no mark"},
    {2005, 12, 31, L"", L"十二月", L"班", L"元旦调休上班", L"二九第1天", "a working day chinese-days lacks"},
    {2014, 5, 31, L"", L"初三", L"休", L"端午假期", L"", "a weekend day of a holiday"},
    {2004, 1, 1, L"元旦", L"元旦", L"休", L"元旦假期", L"二九第2天", "the table's first year"},
    {2026, 10, 10, L"", L"九月", L"班", L"国庆节调休上班", L"", "2026's last working Saturday"},
    {2027, 10, 9, L"", L"初十", L"班", L"国庆节调休上班", L"", "the table's last year"},
    {2003, 10, 1, L"国庆节", L"国庆节", L"", L"", L"", "a year before the table: no marks"},
    {2028, 10, 1, L"国庆节", L"国庆节", L"", L"2028年节假日安排尚未公布", L"",
     "a year after the table: no marks, not yet published"},
    {2027, 2, 5, L"除夕", L"除夕", L"休", L"春节假期", L"六九第1天", "除夕 2027, a day off of 春节"},
    {2028, 1, 25, L"除夕", L"除夕", L"", L"2028年节假日安排尚未公布", L"四九第8天", "除夕 2028, no holiday mark"},
    // The ends of the lunar tables.
    {2051, 2, 10, L"除夕", L"除夕", L"", L"2051年节假日安排尚未公布", L"六九第6天",
     "the tables' last day ends lunar 2050"},
    {1901, 2, 18, L"除夕", L"除夕", L"", L"", L"七九第5天", "lunar 1900's 30-day twelfth month"},
    {1900, 12, 22, L"", L"十一月", L"", L"", L"一九第1天", "the first convertible day, 冬至 1900"},
    {1901, 3, 12, L"植树节", L"植树节", L"", L"", L"九九第9天", "the nines from 冬至 1900 before the term table"},
    {2051, 2, 11, L"", L"", L"", L"2051年节假日安排尚未公布", L"六九第7天", "past the tables: no lunar label"},
};

TEST(CalendarDays, FestivalsLabelsHolidaysAndCounting) {
    for (const DayCase& c : kDays) {
        // Built once per row and added to all five checks. They are EXPECT, not ASSERT, so one
        // wrong text hides neither the row's other results nor the rows after it.
        const std::string at =
            std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d) + " (" + c.why + ")";
        EXPECT_EQ(Joined(core::FestivalsOn(c.y, c.m, c.d)), c.festivals) << at;
        EXPECT_EQ(core::DayLabel(c.y, c.m, c.d), c.label) << at;
        // The mark is compared as its text, which ties the table lookup and the wording together:
        // a day without an arrangement has to come out as an empty string.
        EXPECT_EQ(core::HolidayMarkText(core::HolidayOn(c.y, c.m, c.d).mark), c.mark) << at;
        EXPECT_EQ(core::HolidayStatusText(c.y, c.m, c.d), c.status) << at;
        EXPECT_EQ(core::FuJiuText(c.y, c.m, c.d), c.fuJiu) << at;
    }
}

TEST(CalendarDays, TheHighlightIsTheFestivalThenTheTerm) {
    EXPECT_EQ(core::DayHighlight(2025, 10, 1), L"国庆节");
    // The same date lists two festivals in the table above, yet the highlight is one name, the
    // first of them.
    EXPECT_EQ(core::DayHighlight(2020, 10, 1), L"中秋");
    EXPECT_EQ(core::DayHighlight(2026, 12, 22), L"冬至");
    EXPECT_EQ(core::DayHighlight(2025, 4, 4), L"清明");
    // Here the highlight differs from the day label, which falls back to the lunar day on an
    // ordinary date; the highlight stays empty. A month of 13 gives the same empty answer.
    EXPECT_EQ(core::DayHighlight(2026, 12, 18), L"");
    EXPECT_EQ(core::DayHighlight(2026, 13, 1), L"");
}

TEST(CalendarDays, EachLunarFestivalOncePerLunarYear) {
    // Over lunar 1901-2050: one of each, none in a leap month.
    const wchar_t* names[] = {L"春节", L"元宵", L"龙抬头", L"端午", L"七夕", L"中元", L"中秋",
                              L"重阳", L"寒衣", L"下元",   L"腊八", L"小年", L"除夕"};
    // Starts at zero for each name and takes its size from the list, so a name added there is
    // counted without further changes.
    std::vector<int> counts(std::size(names));
    // The Gregorian loop runs into 2051 because lunar 2050 ends on 2051-02-10; stopping at 2050
    // would lose its last festivals, 除夕 among them.
    for (int y = 1901; y <= 2051; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= core::GregorianMonthDays(y, m); ++d) {
                const core::LunarDay lunar = core::SolarToLunarDay(y, m, d);
                // Drops the days past the tables and the tail of lunar 1900 at the start of 1901.
                // Without the year test, 除夕 on 1901-02-18 would be counted and its total would be
                // 151.
                if (!lunar.date.IsValid() || lunar.date.year < 1901) continue;
                // Solar festivals come back from the same call; they match none of the names and
                // are passed over.
                for (const std::wstring& f : core::FestivalsOn(y, m, d))
                    for (std::size_t i = 0; i < std::size(names); ++i)
                        if (f == names[i]) {
                            ++counts[i];
                            EXPECT_FALSE(lunar.leap) << y << "-" << m << "-" << d;
                        }
            }
    // Lunar 1901 to 2050 is 150 years. A total alone could hide one year with two and another with
    // none; the number printed on failure is the position in the list of names.
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(counts[i], 150) << i;
}

}  // namespace
