/*
 * Checks how recurring solar and lunar days turn into dates, and how those dates become notices,
 * previews and an iCalendar file. Spec parses a text such as "lunar:08-15"; the result is tried
 * alone or joined with a name, first year, notice and kind, and goes to the core functions with a
 * fixed day as today, so no result depends on when the tests run. Occurrences are held against a
 * fixture made by another library, texts and events against literals. Exported files are read back
 * through test::ReadCalendarEvents, which checks folding and line ends on the way.
 */
#include "core/anniversary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calendar_reader.h"
#include "core/holiday_countdown.h"
#include "core/icalendar.h"
#include "tests/support/fixtures.h"

namespace {

std::string Iso(const core::SolarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

core::SolarDate Day(int y, int m, int d) { return {y, m, d}; }

// A spec that does not parse is reported but does not stop the test: ASSERT macros return without
// a value, which a function returning a date cannot do.
core::RecurringDate Spec(const char* spec) {
    core::RecurringDate date;
    EXPECT_TRUE(core::ParseRecurringSpec(spec, date)) << spec;
    return date;
}

// Every occurrence 1901-2050 of each recurring day, by lunar-javascript:
// leap months (闰四月 2020, 闰二月 2023, 闰六月 2025) and the years without
// them, day 30 of short months, 腊月 dates in the next Gregorian year,
// 2月29日, the tables' first and last years.
TEST(Occurrences, EveryYearAsTheReferenceHasIt) {
    std::istringstream in(test::FixtureBytes("anniversaries-lunar-javascript.tsv"));
    std::map<std::string, std::vector<std::pair<int, std::string>>> expected;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string spec, date;
        int year = 0;
        fields >> spec >> year >> date;
        expected[spec].emplace_back(year, date);
    }
    // A cut fixture would leave the loop below little or nothing to compare and the test would
    // still pass, so the number of specs is fixed here.
    ASSERT_EQ(expected.size(), 13u);
    for (const auto& [spec, occurrences] : expected) {
        const core::RecurringDate date = Spec(spec.c_str());
        EXPECT_EQ(core::RecurringSpec(date), spec);
        const auto all = core::OccurrencesBetween(date, Day(1901, 1, 1), Day(2051, 12, 31));
        ASSERT_EQ(all.size(), occurrences.size()) << spec;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].year, occurrences[i].first) << spec;
            EXPECT_EQ(Iso(all[i].date), occurrences[i].second) << spec << " in " << occurrences[i].first;
            EXPECT_EQ(core::OccurrenceIn(date, all[i].year).date, all[i].date) << spec;
            // The next occurrence from the day after the one before is this one.
            if (i > 0) {
                const core::SolarDate after = core::DateOfDayNumber(core::DayNumber(all[i - 1].date) + 1);
                EXPECT_EQ(core::NextOccurrence(date, after).date, all[i].date) << spec << " after " << Iso(after);
            }
            EXPECT_EQ(core::NextOccurrence(date, all[i].date).date, all[i].date) << spec;
        }
        EXPECT_FALSE(core::NextOccurrence(date, core::DateOfDayNumber(core::DayNumber(all.back().date) + 1)).IsValid())
            << spec << ": nothing past the tables";
    }
}

TEST(Occurrences, LunarToSolarUndoesSolarToLunarOnEveryDay) {
    // Runs from 正月初一 of lunar 1901 to the last day of lunar 2050. The leap flag has to make the
    // round trip too: without it 闰四月初十 of 2020, which is 1 June, would come back as the tenth of
    // the ordinary fourth month, a month early.
    for (int n = core::DayNumber(1901, 2, 19); n <= core::DayNumber(2051, 2, 10); ++n) {
        const core::SolarDate d = core::DateOfDayNumber(n);
        ASSERT_EQ(core::DayNumber(d), n);
        const core::LunarDay l = core::SolarToLunarDay(d.year, d.month, d.day);
        ASSERT_EQ(core::LunarToSolar(l.date.year, l.date.month, l.leap, l.date.day), d) << Iso(d);
    }
    EXPECT_FALSE(core::LunarToSolar(2024, 4, true, 1).IsValid()) << "no leap fourth month in 2024";
    EXPECT_FALSE(core::LunarToSolar(2025, 6, true, 30).IsValid()) << "2025's leap sixth month has 29 days";
    EXPECT_FALSE(core::LunarToSolar(1900, 12, false, 1).IsValid());
}

TEST(Occurrences, SpecsThatAreNoDate) {
    core::RecurringDate date;
    // Month and day take two digits, the prefix is lower case, nothing may follow, and L belongs
    // to lunar months. The day is checked against the longest its month can be, without a year: 30
    // for a lunar month, 29 for a solar February, so "solar:02-29" parses and "solar:02-30" does
    // not.
    for (const char* bad :
         {"lunar:13-01", "lunar:00-10", "lunar:04-31", "lunar:04-00", "solar:L02-01", "solar:02-30", "solar:04-31",
          "lunar:4-1", "lunar:04-1", "Lunar:04-01", "lunar:04-01x", "", "lunar:", "lunar:LL04-01"})
        EXPECT_FALSE(core::ParseRecurringSpec(bad, date)) << bad;
}

TEST(Anniversaries, TextsForThePanelTheListAndThePreview) {
    // The two numbers after the date are the first year, 0 if there is none, and the days of
    // notice, 0 for the day itself.
    const core::Anniversary mother{L"妈妈生日", Spec("lunar:08-15"), 1960, 3, core::AnniversaryKind::kBirthday};
    const core::Anniversary memorial{L"外婆忌日", Spec("lunar:L04-10"), 0, 0, core::AnniversaryKind::kOther};
    const core::Anniversary wedding{L"结婚纪念日", Spec("solar:02-29"), 2016, 7, core::AnniversaryKind::kAnniversary};
    EXPECT_EQ(core::RecurringDateText(mother.date), L"农历八月十五");
    EXPECT_EQ(core::RecurringDateText(memorial.date), L"农历闰四月初十");
    EXPECT_EQ(core::RecurringDateText(wedding.date), L"2月29日");
    EXPECT_EQ(core::RecurringDateText(Spec("lunar:12-30")), L"农历十二月三十");

    // Three days before 中秋 is the first day inside the notice of 妈妈生日. The other two stay out:
    // 外婆忌日 has no notice days, and the end of February is months away.
    const auto due = core::DueWithinNotice({mother, memorial, wedding}, Day(2026, 9, 22));
    ASSERT_EQ(due.size(), 1u);  // 中秋 2026 is 9-25
    EXPECT_EQ(due[0].daysLeft, 3);
    EXPECT_EQ(core::NoticeLine(mother, due[0]), L"3天后：妈妈生日（第66个生日）");
    EXPECT_TRUE(core::IsReminderDay(mother, due[0]));
    // With two days left the entry is still due, but this is no reminder day; with three left, the
    // full length of its notice, it was one.
    EXPECT_FALSE(core::IsReminderDay(mother, core::DueWithinNotice({mother}, Day(2026, 9, 23))[0]));

    const auto memorialDue = core::DueWithinNotice({memorial}, Day(2020, 6, 1));
    ASSERT_EQ(memorialDue.size(), 1u);
    EXPECT_EQ(core::NoticeLine(memorial, memorialDue[0]), L"今天：外婆忌日（农历闰四月初十）");
    EXPECT_TRUE(core::DueWithinNotice({memorial}, Day(2020, 5, 31)).empty()) << "当天 only";

    // 2027 has no 29 February, so the day moves to the 28th, which is tomorrow here. The count is
    // the occurrence's year less the first: 2027 - 2016 = 11.
    const auto weddingDue = core::DueWithinNotice({wedding}, Day(2027, 2, 27));
    ASSERT_EQ(weddingDue.size(), 1u);
    EXPECT_EQ(core::NoticeLine(wedding, weddingDue[0]), L"明天：结婚纪念日（11周年）");

    EXPECT_EQ(core::PreviewText(mother, Day(2026, 12, 19)),
              L"下次：2027年9月15日（农历八月十五），第67个生日，还有270天");
    EXPECT_EQ(core::PreviewText(memorial, Day(2020, 6, 1)), L"下次：2020年6月1日（农历闰四月初十），就是今天");
    // The twelfth month of lunar 2024 ends on 廿九, so day 30 is cut to the last day there is, and
    // the text names that day rather than the one asked for.
    EXPECT_EQ(core::PreviewText({L"腊月", Spec("lunar:12-30")}, Day(2025, 1, 1)),
              L"下次：2025年1月28日（农历十二月廿九），还有27天")
        << "腊月三十 in a 29-day 腊月";
    // 29 February 2012 lies ahead but before the first year, so it is passed over. From 1 January
    // 2012 it is 1461 days to 1 January 2016 and 59 more to 29 February.
    EXPECT_EQ(core::PreviewText(wedding, Day(2012, 1, 1)), L"下次：2016年2月29日（农历正月廿二），还有1520天")
        << "not before the first year, and no count in it";
    EXPECT_EQ(core::PreviewText(mother, Day(2050, 12, 1)), L"") << "past the tables";
    EXPECT_EQ(core::DaysAheadText(2), L"后天");
    EXPECT_EQ(core::DaysAheadText(7), L"7天后");
}

// Each kind counts its years its own way, whatever the name says: a 大寿 is
// a birthday, a 生日 party kept as 其他 has no count.
TEST(Anniversaries, EachKindCountsItsYears) {
    using Kind = core::AnniversaryKind;
    struct Case {
        const wchar_t* name;
        Kind kind;
        int firstYear, year;
        const wchar_t* years;
    };
    const Case cases[] = {
        {L"妈妈生日", Kind::kBirthday, 1958, 2027, L"第69个生日"},
        {L"外婆八十大寿", Kind::kBirthday, 1947, 2027, L"第80个生日"},
        {L"外婆八十大寿", Kind::kAnniversary, 1958, 2027, L"69周年"},
        {L"结婚纪念日", Kind::kAnniversary, 2016, 2027, L"11周年"},
        {L"结婚纪念日", Kind::kAnniversary, 2016, 2017, L"1周年"},
        {L"生日聚会", Kind::kOther, 2016, 2027, L""},
        {L"外公忌日", Kind::kOther, 2001, 2027, L""},
        {L"妈妈生日", Kind::kBirthday, 1958, 1958, L""},  // the year itself
        {L"妈妈生日", Kind::kBirthday, 0, 2027, L""},     // no first year
    };
    for (const Case& c : cases) {
        const core::Anniversary entry{c.name, Spec("solar:03-01"), c.firstYear, 0, c.kind};
        EXPECT_EQ(core::YearsText(entry, c.year), c.years) << testing::PrintToString(c.name) << " " << c.year;
    }
    EXPECT_EQ(core::KindName(Kind::kBirthday), L"生日");
    EXPECT_EQ(core::KindName(Kind::kAnniversary), L"纪念日");
    EXPECT_EQ(core::KindName(Kind::kOther), L"其他");
    // What a list without kinds counted by: 生日 in the name, else 周年.
    EXPECT_EQ(core::GuessedKind(L"妈妈生日"), Kind::kBirthday);
    EXPECT_EQ(core::GuessedKind(L"小明的生日聚会"), Kind::kBirthday);
    // The guess goes by that one word, so a 大寿 comes out as an anniversary, unlike the entry
    // further down that states its kind as a birthday.
    EXPECT_EQ(core::GuessedKind(L"外婆八十大寿"), Kind::kAnniversary);
    EXPECT_EQ(core::GuessedKind(L"外婆忌日"), Kind::kAnniversary);
    EXPECT_EQ(core::GuessedKind(L""), Kind::kAnniversary);

    // The notice in its parts: the name alone between the day and the count.
    const core::Anniversary grandmother{L"外婆八十大寿", Spec("solar:03-01"), 1947, 0, Kind::kBirthday};
    const auto due = core::DueWithinNotice({grandmother}, Day(2027, 3, 1));
    ASSERT_EQ(due.size(), 1u);
    const core::NoticeParts parts = core::NoticeLineParts(grandmother, due[0]);
    EXPECT_EQ(parts.lead, L"今天：");
    EXPECT_EQ(parts.name, L"外婆八十大寿");
    EXPECT_EQ(parts.tail, L"（第80个生日）");
    EXPECT_EQ(core::NoticeLine(grandmother, due[0]), L"今天：外婆八十大寿（第80个生日）");
    const core::Anniversary party{L"生日聚会", Spec("solar:03-01"), 2016, 0, Kind::kOther};
    EXPECT_EQ(core::NoticeLine(party, core::DueWithinNotice({party}, Day(2027, 3, 1))[0]), L"今天：生日聚会（3月1日）");
}

TEST(HolidayCountdown, TheFirstDayOffOfTheNextHoliday) {
    EXPECT_EQ(core::HolidayCountdownText(Day(2025, 12, 19)), L"距元旦还有13天");
    // 45 days from 1 January is 15 February, the first day off, which comes two days before 正月初一
    // itself.
    EXPECT_EQ(core::HolidayCountdownText(Day(2026, 1, 1)), L"距春节还有45天") << "inside 元旦: the next one";
    EXPECT_EQ(core::HolidayCountdownText(Day(2025, 12, 31)), L"距元旦还有1天");
    EXPECT_EQ(core::HolidayCountdownText(Day(2050, 12, 31)), L"") << "past the arrangements published";
}

TEST(CalendarFile, AllDayEventsWithStableUidsFoldedAndEscaped) {
    // The second name holds a comma, a semicolon and a backslash, which iCalendar text has to
    // escape. At three octets for a Chinese character it is also too long for one line of 75
    // octets, so it exercises the folding.
    const std::vector<core::Anniversary> entries = {
        {L"妈妈生日", Spec("lunar:08-15"), 0, 0},
        {L"家庭聚会, 聚餐; 备注\\很长很长很长很长很长很长很长很长很长很长的名字", Spec("lunar:L04-10"), 0, 0},
    };
    const std::string file = core::CalendarFile(entries, Day(2026, 12, 19), 20, "20261219T024700Z");
    ASSERT_EQ(file.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", 0), 0u);
    const auto events = test::ReadCalendarEvents(file);
    ASSERT_EQ(events.size(), 40u);
    EXPECT_EQ(events[0].at("DTSTART;VALUE=DATE"), "20270915");
    // DTEND names the first day after the event, so an all-day event of one day ends on the next
    // date.
    EXPECT_EQ(events[0].at("DTEND;VALUE=DATE"), "20270916");
    EXPECT_EQ(events[0].at("SUMMARY"), "妈妈生日（农历八月十五）");
    EXPECT_EQ(events[19].at("DTSTART;VALUE=DATE"), "20460915");
    // Index 20 is the second entry's first event. 2027 has no leap fourth month, so the date falls
    // in the ordinary one while the summary goes on naming 闰四月.
    EXPECT_EQ(events[20].at("DTSTART;VALUE=DATE"), "20270515");
    EXPECT_EQ(events[20].at("SUMMARY"),
              "家庭聚会\\, 聚餐\\; 备注\\\\很长很长很长很长很长很长很长很长很长很长的名字（农历闰四月初十）");
    std::map<std::string, int> uids;
    for (const auto& e : events) ++uids[e.at("UID")];
    EXPECT_EQ(uids.size(), events.size()) << "one UID per event";
    EXPECT_EQ(core::CalendarFile(entries, Day(2026, 12, 19), 20, "20261219T024700Z"), file) << "stable";
    // One day after the occurrence of 2027 the export starts with that of 2028, the second event
    // of the first file. The UID may therefore depend neither on the export day or stamp nor on
    // the event's place in the file.
    const auto later = test::ReadCalendarEvents(core::CalendarFile(entries, Day(2027, 9, 16), 20, "20270916T000000Z"));
    EXPECT_EQ(later[0].at("UID"), events[1].at("UID")) << "the same occurrence keeps its UID";
    EXPECT_EQ(core::EscapeCalendarText("a\nb"), "a\\nb");

    // How many entries the file holds: not one whose first year lies past it.
    std::vector<core::Anniversary> more = entries;
    // Twenty years from here end in 2046, so an entry that begins in 2049 gets no events and is
    // left out of the number written.
    more.push_back({L"将来", Spec("solar:01-01"), 2049, 0});
    more.push_back({L"外婆八十大寿", Spec("solar:03-01"), 1947, 0, core::AnniversaryKind::kBirthday});
    more.push_back({L"生日聚会", Spec("solar:03-01"), 2016, 0, core::AnniversaryKind::kOther});
    std::size_t written = 0;
    const auto all =
        test::ReadCalendarEvents(core::CalendarFile(more, Day(2026, 12, 19), 20, "20261219T024700Z", &written));
    EXPECT_EQ(written, 4u);
    ASSERT_EQ(all.size(), 80u);
    // The entry without events leaves no gap: the fourth entry starts at index 40 and the fifth at
    // 60. The count is 2027 - 1947 = 80.
    EXPECT_EQ(all[40].at("SUMMARY"), "外婆八十大寿（3月1日）");
    EXPECT_EQ(all[40].at("DESCRIPTION"), "第80个生日") << "the count by the kind";
    EXPECT_EQ(all[60].count("DESCRIPTION"), 0u) << "其他: no count";
}

}  // namespace

// Two entries alike each get events of their own, and keep them across
// exports, so that importing again updates rather than doubles; a control
// character in a name never reaches a SUMMARY.
TEST(CalendarFile, EntriesAlikeHaveUidsOfTheirOwnAndNoControlReachesTheSummary) {
    const core::Anniversary mother{L"妈妈生日", Spec("lunar:08-15"), 0, 0};
    const std::vector<core::Anniversary> entries = {mother,
                                                    {L"纪念\x7F"
                                                     L"日\x85",
                                                     Spec("solar:03-01"), 0, 0},
                                                    mother};
    const std::string file = core::CalendarFile(entries, Day(2026, 12, 19), 2, "20261219T024700Z");
    const auto events = test::ReadCalendarEvents(file);
    ASSERT_EQ(events.size(), 6u);
    std::map<std::string, int> uids;
    for (const auto& e : events) ++uids[e.at("UID")];
    EXPECT_EQ(uids.size(), events.size()) << "one UID per event";
    EXPECT_EQ(events[0].at("SUMMARY"), events[4].at("SUMMARY"));
    EXPECT_EQ(
        test::ReadCalendarEvents(core::CalendarFile(entries, Day(2026, 12, 19), 2, "20270101T000000Z"))[4].at("UID"),
        events[4].at("UID"))
        << "stable";
    EXPECT_EQ(core::CalendarFile({mother}, Day(2026, 12, 19), 2, "20261219T024700Z").substr(0, 400),
              file.substr(0, 400))
        << "the first of them keeps the UIDs it had alone";
    EXPECT_EQ(events[2].at("SUMMARY"), "纪念日（3月1日）");
    // C2 85 is the control U+0085 in UTF-8 and is dropped as a pair, while C2 A0, the no-break
    // space with the same first octet, stays. A tab is kept, and CR LF becomes a single escaped
    // line feed.
    EXPECT_EQ(core::EscapeCalendarText("a\x01\x7F\tb\r\n\xC2\x85\xC2\xA0"), "a\tb\\n\xC2\xA0");
}

TEST(Anniversaries, ANameIsKeptWithoutControlsTrimmedAndCut) {
    struct Case {
        std::wstring name, kept;
    };
    // CR and LF turn into one blank each, so the pair leaves two; the other controls and the
    // noncharacters U+FFFE and U+FFFF vanish. Trimming has to follow the cut: 39 characters, a
    // blank and an x are cut to 40, and then the blank at the end goes, leaving 39.
    const Case cases[] = {
        {L"  妈妈\r\n生日\t ", L"妈妈  生日"},
        {L"名\x01字\x1F\x7F\x80\x85\x9F<&\"'>", L"名字<&\"'>"},
        {std::wstring(L"a") + wchar_t(0xFFFE) + wchar_t(0xFFFF) + L"b", L"ab"},
        {L"\x85\x7F \x01", L""},
        {std::wstring(45, L'长'), std::wstring(40, L'长')},
        {std::wstring(39, L'长') + L" x", std::wstring(39, L'长')},  // no blank left at the end by the cut
    };
    for (const Case& c : cases) EXPECT_EQ(core::CleanAnniversaryName(c.name), c.kept) << testing::PrintToString(c.name);
}
