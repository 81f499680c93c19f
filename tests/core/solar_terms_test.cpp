/*
 * Checks the table of solar terms against outside computations and against its own rules. The
 * fixture's lines are parsed into References and compared by position with SolarTermOf, both sides
 * turned into seconds on one scale. The other tests cover lookup by day, the search for the next
 * term, the edges of the table, and a walk over every day of every year it holds.
 */
#include "core/solar_terms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/lunar_calendar.h"
#include "tests/support/fixtures.h"
#include "tools/clocktext/utf8.h"

namespace {

using core::SolarTerm;

// Seconds from 1901-01-01 00:00 of a China-time moment.
long long SecondsOf(int y, int m, int d, int hour, int minute, int second) {
    // Days become minutes, then seconds: 1901-01-02 00:01:05 gives (1 * 1440 + 0 + 1) * 60 + 5 =
    // 86465. The cast comes before the multiplication because 150 years are about 4.7 billion
    // seconds, too many for 32 bits.
    return (static_cast<long long>(core::DayNumber(y, m, d) - core::DayNumber(1901, 1, 1)) * 1440 + hour * 60 +
            minute) *
               60 +
           second;
}

struct Moment {
    int y = 0, m = 0, d = 0, hour = 0, minute = 0, second = 0;
};

// True only when all six numbers were read. Their ranges are not checked, text after the seconds
// is ignored, and a failure may leave t partly filled.
bool ParseMoment(const std::string& text, Moment& t) {
    return std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &t.y, &t.m, &t.d, &t.hour, &t.minute, &t.second) == 6;
}

// One line of the fixture: the term's name and its moment after two
// computations independent of the program's table (tools/lunar-reference).
struct Reference {
    std::string name;
    Moment byLunarJavascript, byAstronomyEngine;
};

// Lines that do not parse are dropped silently; the caller notices by the number of rows.
std::vector<Reference> ReadReferences() {
    std::istringstream in(test::FixtureBytes("solar-terms-reference.tsv"));
    std::vector<Reference> all;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Without a first tab, a + 1 wraps around to 0 and the second search finds nothing either,
        // so testing both afterwards is enough.
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        Reference r;
        if (a == std::string::npos || b == std::string::npos) continue;
        r.name = line.substr(0, a);
        if (ParseMoment(line.substr(a + 1, b - a - 1), r.byLunarJavascript) &&
            ParseMoment(line.substr(b + 1), r.byAstronomyEngine))
            all.push_back(r);
    }
    return all;
}

TEST(SolarTerms, AgreeWithTwoIndependentReferencesInEveryYear) {
    const std::vector<Reference> references = ReadReferences();
    // The exact count matters because a row's year and index come from its position; one lost row
    // would shift all that follow.
    ASSERT_EQ(references.size(), 150u * 24) << "fixture missing or damaged";
    long long largest = 0;
    int agreeing = 0, wrong = 0;
    for (std::size_t k = 0; k < references.size(); ++k) {
        // Row 25 is index 1 of the second year: 25 / 24 = 1 and 25 % 24 = 1.
        const int year = core::kFirstSolarTermYear + static_cast<int>(k / 24), index = static_cast<int>(k % 24);
        const Reference& r = references[k];
        const SolarTerm term = core::SolarTermOf(year, index);
        ASSERT_TRUE(term.IsValid()) << year << " " << index;
        const long long ours = SecondsOf(term.at.year, term.at.month, term.at.day, term.at.hour, term.at.minute, 0);
        bool agrees = clocktext::ToUtf8(core::SolarTermName(index)) == r.name;
        for (const Moment& t : {r.byLunarJavascript, r.byAstronomyEngine}) {
            // The table holds the minute the term falls in; a reference must lie
            // within a minute of that minute, on the same date.
            const long long difference = SecondsOf(t.y, t.m, t.d, t.hour, t.minute, t.second) - ours;
            // Measures the distance outside the table's minute: -20 counts as 20, 30 as 0, and 75
            // as 75 - 59 = 16.
            largest = std::max(largest, difference < 0 ? -difference : std::max(0LL, difference - 59));
            agrees = agrees && t.y == year && t.m == term.at.month && t.d == term.at.day && difference >= -60 &&
                     difference < 120;
        }
        // Reports the first ten mismatches one by one; the total below still fails for the rest.
        if (agrees)
            ++agreeing;
        else if (++wrong <= 10)
            ADD_FAILURE() << r.name << " " << year << ": table " << term.at.month << "-" << term.at.day << " "
                          << term.at.hour << ":" << term.at.minute;
    }
    EXPECT_EQ(agreeing, 150 * 24);
    std::printf(
        "solar terms: %d of %zu terms of 150 years agree with both references, which lie at most %lld s "
        "outside the table's minute\n",
        agreeing, references.size(), largest);
}

TEST(SolarTerms, OnADayAndTheNextOne) {
    struct Case {
        int y, m, d;
        const wchar_t* on;    // the term that day, or empty
        const wchar_t* next;  // the next term
        int nextMonth, nextDay, nextYear;
    };
    const Case cases[] = {
        {2025, 4, 4, L"清明", L"谷雨", 4, 20, 2025},   // the 初七 that is 清明
        {2025, 12, 21, L"冬至", L"小寒", 1, 5, 2026},  // a term at 23:03 keeps its own date
        {2025, 12, 20, L"", L"冬至", 12, 21, 2025},   {2025, 1, 1, L"", L"小寒", 1, 5, 2025},
        {2025, 1, 5, L"小寒", L"大寒", 1, 20, 2025},  {2025, 1, 6, L"", L"大寒", 1, 20, 2025},
        {2025, 1, 31, L"", L"立春", 2, 3, 2025},  // into the next month
        {2026, 12, 22, L"冬至", L"小寒", 1, 5, 2027}, {1901, 1, 6, L"小寒", L"大寒", 1, 21, 1901},
        {1900, 12, 25, L"", L"小寒", 1, 6, 1901},  // before the table: its first term
    };
    for (const Case& c : cases) {
        const SolarTerm on = core::SolarTermOn(c.y, c.m, c.d);
        // A day without a term must carry an index outside 0 to 23, for which the name is empty.
        EXPECT_EQ(core::SolarTermName(on.index), c.on) << c.y << "-" << c.m << "-" << c.d;
        const SolarTerm next = core::NextSolarTerm(c.y, c.m, c.d);
        EXPECT_EQ(core::SolarTermName(next.index), c.next) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(next.at.year, c.nextYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(next.at.month, c.nextMonth) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(next.at.day, c.nextDay) << c.y << "-" << c.m << "-" << c.d;
    }
    // At 23:03 an error of one hour forward would move the term to the next date.
    const SolarTerm winter = core::SolarTermOf(2025, core::kDongZhi);
    EXPECT_EQ(winter.at.hour, 23);
    EXPECT_EQ(winter.at.minute, 3);
}

// Steps just past each limit: the year before and after the table, and an index or month on either
// side of its range.
TEST(SolarTerms, OutsideTheTableThereAreNone) {
    EXPECT_FALSE(core::SolarTermOf(1900, 23).IsValid());
    EXPECT_FALSE(core::SolarTermOf(2051, 0).IsValid());
    EXPECT_FALSE(core::SolarTermOf(2025, -1).IsValid());
    EXPECT_FALSE(core::SolarTermOf(2025, 24).IsValid());
    EXPECT_FALSE(core::SolarTermOn(2051, 1, 5).IsValid());
    EXPECT_FALSE(core::SolarTermOn(2025, 13, 1).IsValid());
    EXPECT_FALSE(core::SolarTermOn(2025, 0, 1).IsValid());
    EXPECT_FALSE(core::NextSolarTerm(2050, 12, 22).IsValid());  // 冬至 2050 is the last
    EXPECT_FALSE(core::NextSolarTerm(2025, 13, 1).IsValid());
    EXPECT_EQ(core::SolarTermName(24), L"");
    EXPECT_EQ(core::SolarTermName(-1), L"");
}

TEST(SolarTerms, EveryYearHasItsTwentyFourInOrderTwoAMonth) {
    for (int y = core::kFirstSolarTermYear; y <= core::kLastSolarTermYear; ++y) {
        int found = 0;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= core::GregorianMonthDays(y, m); ++d) {
                const SolarTerm t = core::SolarTermOn(y, m, d);
                if (!t.IsValid()) continue;
                // found counts the terms already met this year, so it is also the index the next
                // one must have.
                EXPECT_EQ(t.index, found) << y << "-" << m << "-" << d;
                // Integer division pairs the indexes: 0 and 1 belong to January, 22 and 23 to
                // December.
                EXPECT_EQ(t.index / 2 + 1, m) << y << "-" << m << "-" << d;
                ++found;
            }
        EXPECT_EQ(found, 24) << y;
    }
}

}  // namespace
