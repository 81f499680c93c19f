#include "core/holidays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/calendar_text.h"
#include "core/lunar_calendar.h"
#include "tests/support/fixtures.h"

namespace {

using core::HolidayMark;

int Key(int y, int m, int d) { return y * 10000 + m * 100 + d; }

// lunar-javascript's own holiday listing (tools/lunar-reference): date -> 休 or 班.
std::map<int, HolidayMark> ReadReference() {
    std::istringstream in(test::FixtureBytes("holidays-lunar-javascript.tsv"));
    std::map<int, HolidayMark> days;
    std::string line;
    const std::string off = "\t休\t", work = "\t班\t";
    while (std::getline(in, line)) {
        int y = 0, m = 0, d = 0;
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) continue;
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
    return mark == HolidayMark::kOff || (mark == HolidayMark::kNone && IsWeekend(y, m, d));
}

TEST(Holidays, CoverThePublishedYears) {
    EXPECT_EQ(core::FirstHolidayYear(), 2004);
    EXPECT_EQ(core::LastHolidayYear(), 2026);
    EXPECT_FALSE(core::HolidayYearCovered(2003));
    EXPECT_TRUE(core::HolidayYearCovered(2004));
    EXPECT_TRUE(core::HolidayYearCovered(2026));
    EXPECT_FALSE(core::HolidayYearCovered(2027));
    EXPECT_EQ(core::HolidayOn(2025, 13, 1).mark, HolidayMark::kNone);
    EXPECT_EQ(core::HolidayOn(2025, 10, 0).mark, HolidayMark::kNone);
    EXPECT_EQ(core::HolidayOn(2025, 10, 1).holiday, L"国庆节");
    EXPECT_EQ(core::HolidayMarkText(HolidayMark::kNone), L"");
}

// Day by day over 2004-2026, the table and lunar-javascript's listing must
// agree on whether it is a day off. They list differently (lunar-javascript
// marks a few ordinary weekdays as working days); what a person does that
// day is what counts.
TEST(Holidays, AgreeWithLunarJavascriptOnEveryDayOffAndWorkingDay) {
    const std::map<int, HolidayMark> reference = ReadReference();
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
                marked += ours != HolidayMark::kNone;
                if (ours == HolidayMark::kWork) {
                    EXPECT_TRUE(IsWeekend(y, m, d)) << y << "-" << m << "-" << d;
                }
                const bool same = OffBy(ours, y, m, d) == OffBy(theirs, y, m, d);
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
    EXPECT_EQ(agreeing, days - static_cast<int>(knownGaps.size()));
    std::printf("holidays: %d of %d days of 2004-2026 agree with lunar-javascript (%d marked)\n", agreeing, days,
                marked);
}

}  // namespace
