/*
 * Holds the built-in holiday table against outside listings. The 2027 arrangement is compared with
 * hand-written spans and with a published JSON file read through the program's own reader; 2004 to
 * 2026 are compared with a reference fixture. The listings meet on dates packed into one integer,
 * and a day absent from a listing counts as unmarked. For 2027 marks and holiday names must match
 * exactly, whereas the older years need only agree on whether the day is free.
 */
#include "core/holidays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/calendar_text.h"
#include "core/lunar_calendar.h"
#include "core/published_holidays.h"
#include "tests/support/fixtures.h"

namespace {

using core::HolidayMark;

// Packs a date as decimal yyyymmdd, so 2013-4-7 becomes 20130407 and keys sort in date order.
// Published days use the same form, which is why they can be split again with / 10000, / 100 % 100
// and % 100.
int Key(int y, int m, int d) { return y * 10000 + m * 100 + d; }

// lunar-javascript's own holiday listing (tools/lunar-reference): date -> 休 or 班.
std::map<int, HolidayMark> ReadReference() {
    std::istringstream in(test::FixtureBytes("holidays-lunar-javascript.tsv"));
    std::map<int, HolidayMark> days;
    std::string line;
    // The tabs on both sides make the mark match as a whole field, not as part of a longer text.
    const std::string off = "\t休\t", work = "\t班\t";
    while (std::getline(in, line)) {
        int y = 0, m = 0, d = 0;
        // Blank lines, # comments and lines that do not begin with a date are skipped before the
        // mark is looked for.
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) continue;
        // Position 10 is just past a zero-padded yyyy-mm-dd. A line with neither mark adds nothing
        // to the map, so its day later counts as kNone.
        if (line.compare(10, off.size(), off) == 0) days[Key(y, m, d)] = HolidayMark::kOff;
        if (line.compare(10, work.size(), work) == 0) days[Key(y, m, d)] = HolidayMark::kWork;
    }
    return days;
}

bool IsWeekend(int y, int m, int d) {
    const int w = core::WeekdayIndex(y, m, d);
    return w == 0 || w == 6;
}

// Whether a person works that day, by a listing: its mark, else the weekday.
bool OffBy(HolidayMark mark, int y, int m, int d) {
    // A mark overrides the weekday: kWork makes a Saturday a working day and kOff frees a
    // Wednesday. On a plain weekday kWork and kNone both give false, which lets the two listings
    // differ there without a failure.
    return mark == HolidayMark::kOff || (mark == HolidayMark::kNone && IsWeekend(y, m, d));
}

TEST(Holidays, CoverThePublishedYears) {
    EXPECT_EQ(core::FirstHolidayYear(), 2004);
    EXPECT_EQ(core::LastHolidayYear(), 2027);
    // The years on both sides of each end are tested, so extending the table by a year means
    // moving these bounds as well as the first and last year above.
    EXPECT_FALSE(core::HolidayYearCovered(2003));
    EXPECT_TRUE(core::HolidayYearCovered(2004));
    EXPECT_TRUE(core::HolidayYearCovered(2027));
    EXPECT_FALSE(core::HolidayYearCovered(2028));
    EXPECT_FALSE(core::HolidaysNotYetPublished(2027));
    EXPECT_TRUE(core::HolidaysNotYetPublished(2028));
    // An impossible month or day is answered with kNone, like an ordinary day.
    EXPECT_EQ(core::HolidayOn(2025, 13, 1).mark, HolidayMark::kNone);
    EXPECT_EQ(core::HolidayOn(2025, 10, 0).mark, HolidayMark::kNone);
    EXPECT_EQ(core::HolidayOn(2025, 10, 1).holiday, L"国庆节");
    EXPECT_EQ(core::HolidayMarkText(HolidayMark::kNone), L"");
}

// 2027 as the State Council's notice of November 2026 has it: these days carry
// their marks, no other day from December 2026 to January 2028 carries one, and
// holiday-cn's own file of the year reads the same through the program's reader.
TEST(Holidays, The2027ArrangementIsBuiltIn) {
    struct Span {
        // Both ends are included and lie in the same month; a holiday crossing a month end would
        // need two spans.
        int month, first, last;
        HolidayMark mark;
        const wchar_t* holiday;
    };
    constexpr HolidayMark kOff = HolidayMark::kOff, kWork = HolidayMark::kWork;
    const Span spans[] = {
        {1, 1, 3, kOff, L"元旦"},      {1, 31, 31, kWork, L"春节"}, {2, 5, 13, kOff, L"春节"},
        {2, 14, 14, kWork, L"春节"},   {4, 3, 5, kOff, L"清明"},    {5, 1, 5, kOff, L"劳动节"},
        {5, 8, 8, kWork, L"劳动节"},   {6, 9, 9, kOff, L"端午"},    {9, 15, 15, kOff, L"中秋"},
        {9, 26, 26, kWork, L"国庆节"}, {10, 1, 7, kOff, L"国庆节"}, {10, 9, 9, kWork, L"国庆节"},
    };
    std::map<int, core::HolidayDay> expected;
    for (const Span& s : spans)
        for (int d = s.first; d <= s.last; ++d) expected[Key(2027, s.month, d)] = {s.mark, s.holiday};
    // 29 days off and 5 working days. Overlapping spans would overwrite each other in the map and
    // leave fewer than 34.
    ASSERT_EQ(expected.size(), 34u);
    // Day numbers carry the walk over month and year ends. The margin around 2027 shows that no
    // mark spills into the neighbouring months.
    for (int n = core::DayNumber(2026, 12, 1); n <= core::DayNumber(2028, 1, 31); ++n) {
        const core::SolarDate day = core::DateOfDayNumber(n);
        const core::HolidayDay got = core::HolidayOn(day.year, day.month, day.day);
        const auto found = expected.find(Key(day.year, day.month, day.day));
        // An unlisted day must equal a default HolidayDay, so a holiday name left on an unmarked
        // day fails too.
        const core::HolidayDay want = found == expected.end() ? core::HolidayDay{} : found->second;
        EXPECT_EQ(got.mark, want.mark) << day.year << "-" << day.month << "-" << day.day;
        EXPECT_EQ(got.holiday, want.holiday) << day.year << "-" << day.month << "-" << day.day;
    }
    EXPECT_EQ(core::HolidayStatusText(2027, 2, 5), L"春节假期");
    EXPECT_EQ(core::HolidayStatusText(2027, 1, 31), L"春节调休上班");
    EXPECT_EQ(core::HolidayStatusText(2027, 6, 10), L"");
    EXPECT_EQ(core::HolidayStatusText(2028, 1, 1), L"2028年节假日安排尚未公布");

    const core::ReplyReading published =
        core::ReadHolidayCn(2027, test::FixtureBytes("holidays/samples/holiday-cn/2027.json"));
    // Stops here if the reader refuses the file, giving its reason, since the comparisons below
    // would mean nothing.
    ASSERT_EQ(published.verdict, core::ReplyVerdict::kTaken) << published.why;
    EXPECT_EQ(published.arrangement.notices,
              std::vector<std::string>{"https://www.gov.cn/zhengce/zhengceku/202611/content_7085102.htm"});
    // The loop below visits just the days the file has; without equal sizes, a day missing from
    // the file would go unnoticed.
    ASSERT_EQ(published.arrangement.days.size(), expected.size());
    for (const core::PublishedDay& d : published.arrangement.days) {
        const core::HolidayDay ours = core::HolidayOn(d.date / 10000, d.date / 100 % 100, d.date % 100);
        EXPECT_EQ(ours.mark, d.mark) << d.date;
        EXPECT_EQ(ours.holiday, d.holiday) << d.date;
    }
}

// Day by day over 2004-2026, the table and lunar-javascript's listing must
// agree on whether it is a day off. They list differently (lunar-javascript
// marks a few ordinary weekdays as working days); what a person does that
// day is what counts.
TEST(Holidays, AgreeWithLunarJavascriptOnEveryDayOffAndWorkingDay) {
    const std::map<int, HolidayMark> reference = ReadReference();
    // A lost fixture would otherwise read as kNone on all days and bury the cause under hundreds
    // of failures.
    ASSERT_GT(reference.size(), 700u) << "fixture missing or damaged";
    // lunar-javascript lacks these two working days of 2013's notice (4-07
    // after 清明, 10-12 after 国庆), which chinese-days has.
    const std::set<int> knownGaps = {Key(2013, 4, 7), Key(2013, 10, 12)};
    int days = 0, agreeing = 0, marked = 0;
    for (int y = 2004; y <= 2026; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= core::GregorianMonthDays(y, m); ++d) {
                const HolidayMark ours = core::HolidayOn(y, m, d).mark;
                const auto found = reference.find(Key(y, m, d));
                const HolidayMark theirs = found == reference.end() ? HolidayMark::kNone : found->second;
                ++days;
                // The comparison adds 1 or 0; this total is printed at the end and not checked.
                marked += ours != HolidayMark::kNone;
                // Working marks may fall only on weekends, because a weekday is a working day
                // without one.
                if (ours == HolidayMark::kWork) {
                    EXPECT_TRUE(IsWeekend(y, m, d)) << y << "-" << m << "-" << d;
                }
                const bool same = OffBy(ours, y, m, d) == OffBy(theirs, y, m, d);
                // On 2013-04-07, a Sunday, the table says work while the reference has no mark, so
                // the two must differ. If a newer fixture has the day, this fails as a signal to
                // drop it from the set.
                if (knownGaps.count(Key(y, m, d))) {
                    EXPECT_FALSE(same) << y << "-" << m << "-" << d << ": the gap is mended upstream";
                    EXPECT_EQ(ours, HolidayMark::kWork) << y << "-" << m << "-" << d;
                    continue;
                }
                if (same)
                    ++agreeing;
                else
                    ADD_FAILURE() << y << "-" << m << "-" << d << ": table and lunar-javascript differ";
            }
    // The known gaps skipped the counter by continue: 2004 to 2026 has 8401 days, so 8399 must
    // agree.
    EXPECT_EQ(agreeing, days - static_cast<int>(knownGaps.size()));
    std::printf("holidays: %d of %d days of 2004-2026 agree with lunar-javascript (%d marked)\n", agreeing, days,
                marked);
}

}  // namespace
