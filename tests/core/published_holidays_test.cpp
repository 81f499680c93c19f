/*
 * Follows a published holiday arrangement from a source's raw reply to the answers given for
 * single dates. A body read for one source becomes a ReplyReading; two of these are combined into
 * one, and an arrangement that was taken is written as stored text, parsed back and laid over the
 * built-in table. The earlier tests work on local values, but the last two replace the shared
 * stored years through UseStoredHolidays. Both finish by passing an empty list and use EXPECT
 * rather than ASSERT, so a failed check does not skip that reset and leave stored years to another
 * test.
 */
#include "core/published_holidays.h"

#include "core/holiday_schedule.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixtures.h"

namespace {

using core::HolidayMark;
using core::ReplyVerdict;

// One source's reply in a case of tests/fixtures/holidays; empty when it has none (a 404).
std::string Reply(const std::string& kase, const char* source, int year) {
    // "samples", "holiday-cn" and 2026 lead to holidays/samples/holiday-cn/2026.json.
    const std::string path =
        test::FixturePath("holidays/") + kase + "/" + source + "/" + std::to_string(year) + ".json";
    return test::FileBytes(path).value_or("");
}

// The source is turned into a std::string so that == compares characters, not pointers. Any name
// other than holiday-cn goes to the chinese-days reader.
core::ReplyReading ReadOne(const char* source, int year, const std::string& body) {
    // The readers themselves refuse an empty body, as a later test checks, so a missing reply has
    // to be caught before it reaches them and keeps the verdict of a default reading.
    if (body.empty()) return {};  // a 404 reads as nothing taken
    return std::string(source) == "holiday-cn" ? core::ReadHolidayCn(year, body) : core::ReadChineseDays(year, body);
}

struct ReplyCase {
    const char* name;
    int year;
    ReplyVerdict holidayCn, chineseDays, combined;
    // Zero leaves the count unchecked, as for samples 2025, which is taken all the same.
    std::size_t days;  // when taken
};

// The cases the test server answers too: every one's verdict per source and together.
constexpr ReplyVerdict kTaken = ReplyVerdict::kTaken, kRefused = ReplyVerdict::kRefused,
                       kNotPublished = ReplyVerdict::kNotPublished;
// The rows fix how two verdicts combine: one taken reply is enough when the other is refused
// (samples 2025), two taken replies that differ are refused (disagree), and not published wins
// over refused (empty).
constexpr ReplyCase kCases[] = {
    {"samples", 2025, kTaken, kRefused, kTaken, 0},
    {"samples", 2026, kTaken, kTaken, kTaken, 33 + 6},
    {"samples", 2027, kTaken, kRefused, kTaken, 29 + 5},
    {"made-up", 2027, kTaken, kTaken, kTaken, 32 + 5},
    {"empty", 2027, kNotPublished, kRefused, kNotPublished, 0},
    {"disagree", 2027, kTaken, kTaken, kRefused, 0},
    {"not-json", 2027, kRefused, kRefused, kRefused, 0},
    {"markup-name", 2027, kRefused, kRefused, kRefused, 0},
    {"outside-window", 2027, kRefused, kRefused, kRefused, 0},
    {"off-and-working", 2027, kRefused, kRefused, kRefused, 0},
    {"another-year", 2027, kRefused, kRefused, kRefused, 0},
};

TEST(PublishedHolidays, EachReplyCaseIsTakenOnlyWhenWholeAndAgreed) {
    for (const ReplyCase& c : kCases) {
        const std::string at = std::string(c.name) + " " + std::to_string(c.year);
        const core::ReplyReading a = ReadOne("holiday-cn", c.year, Reply(c.name, "holiday-cn", c.year));
        const core::ReplyReading b = ReadOne("chinese-days", c.year, Reply(c.name, "chinese-days", c.year));
        EXPECT_EQ(a.verdict, c.holidayCn) << at << ": " << a.why;
        EXPECT_EQ(b.verdict, c.chineseDays) << at << ": " << b.why;
        const core::ReplyReading both = core::CombineReadings(a, b);
        // ASSERT, because the arrangement below is worth reading only if the verdict is the
        // expected one.
        ASSERT_EQ(both.verdict, c.combined) << at << ": " << both.why;
        if (c.combined != kTaken) continue;
        EXPECT_EQ(both.arrangement.year, c.year) << at;
        if (c.days) {
            EXPECT_EQ(both.arrangement.days.size(), c.days) << at;
        }
        for (const core::PublishedDay& d : both.arrangement.days) {
            // The program's own names only; a December or January day may belong to the year.
            EXPECT_TRUE(d.holiday == L"元旦" || d.holiday == L"春节" || d.holiday == L"清明" ||
                        d.holiday == L"劳动节" || d.holiday == L"端午" || d.holiday == L"中秋" ||
                        d.holiday == L"国庆节" || d.holiday == L"国庆节、中秋")
                << at << " " << d.date;
            // Dates are whole numbers in the form yyyymmdd, so plain comparison orders them. For
            // 2027 the bounds are 2026 * 10000 + 1201 = 20261201 and 2028 * 10000 + 131 =
            // 20280131, both included.
            EXPECT_GE(d.date, (c.year - 1) * 10000 + 1201) << at;
            EXPECT_LE(d.date, (c.year + 1) * 10000 + 131) << at;
        }
    }
}

TEST(PublishedHolidays, SourcesAgreeOnTheSamplesDayByDay) {
    const core::ReplyReading a = core::ReadHolidayCn(2026, Reply("samples", "holiday-cn", 2026));
    const core::ReplyReading b = core::ReadChineseDays(2026, Reply("samples", "chinese-days", 2026));
    ASSERT_EQ(a.verdict, kTaken);
    ASSERT_EQ(b.verdict, kTaken);
    EXPECT_EQ(a.arrangement.days, b.arrangement.days);  // the short and long names meet in ours
    // The size is asserted first, since indexing an empty vector is undefined.
    ASSERT_EQ(a.arrangement.notices.size(), 1u);
    EXPECT_EQ(a.arrangement.notices[0], "https://www.gov.cn/zhengce/zhengceku/202511/content_7047091.htm");
    // 2025's 国庆节、中秋节 days read as one join of ours.
    const core::ReplyReading joined = core::ReadHolidayCn(2025, Reply("samples", "holiday-cn", 2025));
    ASSERT_EQ(joined.verdict, kTaken);
    bool found = false;
    for (const core::PublishedDay& d : joined.arrangement.days) found |= d.holiday == L"国庆节、中秋";
    EXPECT_TRUE(found);
}

// chinese-days may leave out a weekend day inside a holiday: off either way, no disagreement.
TEST(PublishedHolidays, AWeekendDayOffOneSourceLeavesOutIsNoDisagreement) {
    const core::ReplyReading a = core::ReadHolidayCn(2027, Reply("made-up", "holiday-cn", 2027));
    std::string text = Reply("made-up", "chinese-days", 2027);
    // The quotes belong to the search, so it finds the date as a key and the erased part starts at
    // the key's opening quote.
    const std::size_t at = text.find("\"2027-02-06\"");  // a Saturday of 春节
    ASSERT_NE(at, std::string::npos);
    // An entry reads "date": "English,Chinese,number", so the first two commas lie inside the
    // value and the third ends the entry. Erasing through the third takes out one whole entry and
    // leaves the JSON around it well formed, as long as another entry follows.
    text.erase(at, text.find(',', text.find(',', text.find(',', at) + 1) + 1) + 1 - at);
    const core::ReplyReading b = core::ReadChineseDays(2027, text);
    ASSERT_EQ(b.verdict, kTaken) << b.why;
    // Shows that exactly one day went missing; otherwise the agreement below could come from two
    // equal lists.
    ASSERT_EQ(b.arrangement.days.size() + 1, a.arrangement.days.size());
    const core::ReplyReading both = core::CombineReadings(a, b);
    ASSERT_EQ(both.verdict, kTaken) << both.why;
    EXPECT_EQ(both.arrangement.days, a.arrangement.days) << "holiday-cn's, whole";
}

TEST(PublishedHolidays, OversizedOrMalformedBodiesAreRefused) {
    const std::string made = Reply("made-up", "holiday-cn", 2027);
    std::string padded = made;
    // Adds 10 * 1024 * 1024 = 10485760 blanks near the end of a body that is otherwise unchanged.
    padded.insert(padded.size() - 2, 10 * 1024 * 1024, ' ');
    // Each body goes to both readers, whichever source's shape it imitates. Besides the oversized
    // one there are an empty body, one cut in half, an array where an object belongs, fields of
    // the wrong type, and February 30, a date no calendar has.
    for (const std::string& body : {padded, std::string(), made.substr(0, made.size() / 2), std::string("[]"),
                                    std::string("{\"year\":2027,\"papers\":[],\"days\":{}}"),
                                    std::string("{\"year\":2027,\"papers\":[1],\"days\":[]}"),
                                    std::string("{\"holidays\":{\"2027-02-30\":\"a,春节,1\"},\"workdays\":{}}")}) {
        // Only the first 60 bytes are printed, which keeps the padded body out of a failure
        // message.
        EXPECT_EQ(core::ReadHolidayCn(2027, body).verdict, kRefused) << body.substr(0, 60);
        EXPECT_EQ(core::ReadChineseDays(2027, body).verdict, kRefused) << body.substr(0, 60);
    }
}

TEST(PublishedHolidays, TheStoredFileKeepsWhatWasTakenAndRefusesAnythingElse) {
    const core::ReplyReading made = core::ReadHolidayCn(2027, Reply("made-up", "holiday-cn", 2027));
    const core::ReplyReading samples = core::ReadHolidayCn(2026, Reply("samples", "holiday-cn", 2026));
    std::vector<core::PublishedYear> years;
    // The years go in as 2027, 2026, 2027. PutYear has to sort them and replace a year already
    // there, which leaves 2026 and 2027.
    core::PutYear(years, made.arrangement);
    core::PutYear(years, samples.arrangement);
    core::PutYear(years, made.arrangement);
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].year, 2026);
    const std::string text = core::FormatStoredHolidays(years);
    std::vector<core::PublishedYear> read;
    ASSERT_TRUE(core::ParseStoredHolidays(text, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].days, made.arrangement.days);
    EXPECT_EQ(read[1].notices, made.arrangement.notices);
    // Four kinds of wrong text: a stored file cut short, an object without years, a year without
    // fields, and a source's reply in place of the stored form.
    for (const std::string& bad : {text.substr(0, text.size() / 2), std::string("{}"), std::string("{\"years\":[{}]}"),
                                   Reply("markup-name", "holiday-cn", 2027)}) {
        // Starts with two years so that a failed parse which emptied the list or added to it would
        // show in the count.
        std::vector<core::PublishedYear> kept = years;
        EXPECT_FALSE(core::ParseStoredHolidays(bad, kept));
        EXPECT_EQ(kept.size(), 2u);
    }
}

// A file that names one date twice says two things of it, or one twice:
// refused, as a reply and as the stored file, even when both say the same.
TEST(PublishedHolidays, AFileThatNamesADateTwiceIsRefused) {
    const std::string cn = Reply("made-up", "holiday-cn", 2027);
    // Must match the fixture down to its line breaks and indentation. The closing comma lets the
    // text be inserted before an equal entry without breaking the array.
    const std::string day = "{\n   \"name\": \"元旦\",\n   \"date\": \"2027-01-01\",\n   \"isOffDay\": true\n  },";
    // insert throws std::out_of_range when given npos, so a changed fixture should stop the test
    // here with a clear message.
    ASSERT_NE(cn.find(day), std::string::npos);
    // Inserts into a copy, because the untouched text is still needed as the counterexample below.
    const std::string cnTwice = std::string(cn).insert(cn.find(day), day);
    // The same date under another name: here the two entries contradict each other instead of
    // repeating.
    const std::string cnRenamed =
        std::string(cn).insert(cn.find(day), "{\"name\": \"春节\", \"date\": \"2027-01-01\", \"isOffDay\": true},");
    const std::string cd = Reply("made-up", "chinese-days", 2027);
    // In this source the date is an object key, so the doubled text has a repeated key, which JSON
    // parsers commonly accept while keeping just one of the values.
    const std::string key = "\"2027-01-01\": \"New Year's Day,元旦,3\",";
    ASSERT_NE(cd.find(key), std::string::npos);
    const std::string cdTwice = std::string(cd).insert(cd.find(key), key);
    // The unchanged replies are taken, so the refusals that follow come from the repeated date
    // alone.
    EXPECT_EQ(core::ReadHolidayCn(2027, cn).verdict, kTaken);
    EXPECT_EQ(core::ReadChineseDays(2027, cd).verdict, kTaken);
    EXPECT_EQ(core::ReadHolidayCn(2027, cnTwice).verdict, kRefused);
    EXPECT_EQ(core::ReadHolidayCn(2027, cnRenamed).verdict, kRefused);
    EXPECT_EQ(core::ReadChineseDays(2027, cdTwice).verdict, kRefused);

    const core::PublishedYear year = core::ReadHolidayCn(2027, cn).arrangement;
    core::PublishedYear doubled = year;
    // Copies the first day to the front, so the dates still do not descend and the repetition is
    // the only thing out of order.
    doubled.days.insert(doubled.days.begin(), year.days.front());
    // Formats the list directly; PutYear would have merged the two equal years into one.
    const std::string yearTwice = core::FormatStoredHolidays({year, year});
    std::vector<core::PublishedYear> read;
    ASSERT_TRUE(core::ParseStoredHolidays(core::FormatStoredHolidays({year}), read));
    for (const std::string& bad : {core::FormatStoredHolidays({doubled}), yearTwice}) {
        std::vector<core::PublishedYear> kept;
        EXPECT_FALSE(core::ParseStoredHolidays(bad, kept)) << bad.substr(0, 80);
    }
}

// The made-up arrangement moved to 2028, the first year after the built-in
// table (2004-2027), as the program would take it.
core::PublishedYear MadeUpYearAfterTheTable() {
    std::string text = Reply("made-up", "holiday-cn", 2027);
    // Ends because "2028" does not contain "2027", so each pass leaves one match fewer. Both are
    // four characters long, and the rest of the text keeps its place.
    for (std::size_t at; (at = text.find("2027")) != std::string::npos;) text.replace(at, 4, "2028");
    const core::ReplyReading reading = core::ReadHolidayCn(2028, text);
    // EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(reading.verdict, kTaken);
    return reading.arrangement;
}

// The stored years over the table: a new year is added, a built-in year is
// replaced only by an arrangement of more than one notice.
TEST(PublishedHolidays, StoredYearsAddToTheTableAndReplaceAYearOnlyAfterAChange) {
    // Holds only while no stored years are in use. A year after the table is reported as not yet
    // published, while one before it gets an empty text.
    EXPECT_EQ(core::HolidayStatusText(2028, 10, 1), L"2028年节假日安排尚未公布");
    EXPECT_EQ(core::HolidayStatusText(2003, 10, 1), L"");
    const core::PublishedYear later = MadeUpYearAfterTheTable();
    core::PublishedYear changed = later;
    changed.year = 2027;
    // Taking 10000 from yyyymmdd goes back one year: 20280214 becomes 20270214.
    for (core::PublishedDay& d : changed.days) d.date -= 10000;
    // Copied before the extra notice is added, so plain and changed have the same days and differ
    // in their notices alone.
    core::PublishedYear plain = changed;
    changed.notices.push_back("https://www.gov.cn/a-change.htm");

    // plain brings its own days for 2027, but without a second notice the table's must stay in
    // force; 2028 is not in the table and is added.
    core::UseStoredHolidays({plain, later});
    EXPECT_EQ(core::LastHolidayYear(), 2028);
    EXPECT_TRUE(core::HolidayYearCovered(2028));
    EXPECT_EQ(core::HolidayOn(2028, 2, 14).mark, HolidayMark::kWork);
    EXPECT_EQ(core::HolidayStatusText(2028, 10, 9), L"国庆节调休上班");
    EXPECT_EQ(core::HolidayStatusText(2028, 3, 1), L"");
    EXPECT_EQ(core::HolidayOn(2027, 2, 5).mark, HolidayMark::kOff);  // the table's 2027
    EXPECT_EQ(core::HolidayOn(2027, 2, 20).mark, HolidayMark::kNone);

    // The new list replaces the earlier one instead of adding to it, so 2028 is unpublished again
    // below.
    core::UseStoredHolidays({changed});
    EXPECT_EQ(core::HolidayOn(2027, 2, 20).mark, HolidayMark::kWork);  // the change's 2027
    EXPECT_EQ(core::HolidayOn(2027, 2, 5).mark, HolidayMark::kNone);
    EXPECT_EQ(core::HolidayStatusText(2028, 1, 1), L"2028年节假日安排尚未公布");

    core::UseStoredHolidays({});
    EXPECT_EQ(core::LastHolidayYear(), 2027);
    EXPECT_EQ(core::HolidayOn(2027, 2, 5).mark, HolidayMark::kOff);
}

// Dates against the built-in table (2004-2027): which years are asked.
TEST(PublishedHolidays, TheScheduleAsksTheNextYearFromOctoberAndTheCurrentOneUntilFebruary) {
    struct When {
        // page is the year the page is opened on, or 0 for none.
        int y, m, d, page;
        std::vector<int> asked;
    };
    // 2027 is in the table, yet January and February still ask for it. A page year already due is
    // asked once (December 19), one with data adds nothing (2026), and neither does one far ahead
    // (2040).
    const When cases[] = {
        {2027, 9, 30, 0, {}},           {2027, 10, 1, 0, {2028}},
        {2027, 12, 19, 2028, {2028}},   {2027, 1, 10, 0, {2027}},  // a change within the year
        {2027, 2, 28, 0, {2027}},       {2027, 3, 1, 0, {}},
        {2028, 6, 1, 0, {2028}},                                     // no data for the current year at all
        {2028, 11, 1, 0, {2028, 2029}}, {2027, 5, 1, 2028, {2028}},  // the page opened on a year without data
        {2027, 5, 1, 2040, {}},         {2027, 5, 1, 2026, {}},
    };
    for (const When& c : cases)
        EXPECT_EQ(core::HolidayYearsToAsk(c.y, c.m, c.d, c.page), c.asked) << c.y << "-" << c.m << "-" << c.d;
    core::UseStoredHolidays({MadeUpYearAfterTheTable()});
    EXPECT_EQ(core::HolidayYearsToAsk(2027, 12, 19, 2028), std::vector<int>{});  // found: asked no more
    // Stored data ends the asking in December, but in January the year is the current one and is
    // asked again in case it changed.
    EXPECT_EQ(core::HolidayYearsToAsk(2028, 1, 5), std::vector<int>{2028});
    core::UseStoredHolidays({});
}

}  // namespace
