/*
 * Checks the path of a clock format from the text a user types to the line shown. ParseClockFormat
 * splits the text into one or two lines and lists the tokens found in each; RenderClockLine then
 * puts values from a TimeSource in their place. A fixed source makes the results repeatable, and a
 * counting one shows how often the clock is read. ShowsSeconds and MsUntilNextChange belong
 * together, as the first tells whether a format needs a wait to the next second or to the next
 * minute. The presets, their list texts and the key to the letters are held against the same
 * engine.
 */
#include "core/clock_format.h"
#include "core/clock_presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using core::FixedTimeSource;
using core::LocalTime;

// The tests below name presets by index, so a change of order in the presets has to be followed in
// the expected tables here.
constexpr const auto& kPresets = core::kClockPresets;

struct Rendered {
    std::wstring line1, line2;
};

Rendered Render(std::wstring_view format, const LocalTime& at) {
    const core::ClockFormat f = core::ParseClockFormat(format);
    const FixedTimeSource clock(at);
    return {core::RenderClockLine(f.line1, f.tokens1, clock), core::RenderClockLine(f.line2, f.tokens2, clock)};
}

std::wstring RenderOne(std::wstring_view format, const LocalTime& at) { return Render(format, at).line1; }

TEST(ParseClockFormat, SplitsAtTheFirstBackslashN) {
    struct Case {
        const wchar_t* format;
        const wchar_t* line1;
        const wchar_t* line2;
        bool oneLine;
    };
    // In these literals the mark is two characters, a backslash and an n. The first one found is
    // used up by the split and a later one stays in the second line as text. The mark alone gives
    // two empty lines, which is not the same as one line: oneLine tells them apart.
    const Case cases[] = {
        {L"yyyy-mm-dd  HH:ff\\nMD ddd", L"yyyy-mm-dd  HH:ff", L"MD ddd", false},
        {L"a\\nb\\nc", L"a", L"b\\nc", false},
        {L"HH:ff", L"HH:ff", L"", true},
        {L"", L"", L"", true},
        {L"\\n", L"", L"", false},
        {L"a\nb", L"a\nb", L"", true},  // a real line feed is just a character
        {L"\\", L"\\", L"", true},
    };
    for (const auto& c : cases) {
        const core::ClockFormat f = core::ParseClockFormat(c.format);
        EXPECT_EQ(f.line1, c.line1) << c.format;
        EXPECT_EQ(f.line2, c.line2) << c.format;
        EXPECT_EQ(f.oneLine, c.oneLine) << c.format;
        if (c.oneLine) {
            EXPECT_TRUE(f.tokens2.empty());
        }
    }
}

// A run of one letter counts only at its full length: "yyy" and "ddddd" match no token and are
// left out, rather than being read as a shorter token with a letter over. A token written twice is
// listed twice.
TEST(ParseClockFormat, TokensAreWholeRunsInOrderWithDuplicates) {
    const core::ClockFormat f = core::ParseClockFormat(L"yyyy-mm-dd  HH:ff yyy ddddd d d\\nMD ddd");
    std::wstring seen;
    for (const core::FormatToken* t : f.tokens1) seen += std::wstring(t->text) + L",";
    EXPECT_EQ(seen, L"yyyy,mm,dd,HH,ff,d,d,");
    ASSERT_EQ(f.tokens2.size(), 3u);
    EXPECT_EQ(f.tokens2[2]->field, core::kFieldWeekdayShort);
    for (const core::FormatToken* t : f.tokens1) EXPECT_GE(t - core::TokenTable(), 0);
}

TEST(RenderClockLine, WorkedExamples) {
    struct Case {
        const wchar_t* format;
        LocalTime at;
        const wchar_t* line1;
        const wchar_t* line2;
    };
    // Rendering replaces text in the line as it stands by then, token after token. On the 5th, "d
    // dd" first has each d turned into 5, giving "5 55", and no dd is left to find, while "dd d"
    // gives "05 5". In the same way the M of a PM just written is taken for the lunar month in "tt
    // M". Another order of replacement would change these results.
    const Case cases[] = {
        {L"yyyy-mm-dd  HH:ff\\nMD ddd", {2011, 12, 12, 18, 18, 0}, L"2011-12-12  18:18", L"十一月十八 周一"},
        {L"a\\nb\\nc", {2011, 12, 12, 18, 18, 0}, L"a", L"b\\nc"},
        {L"yyy ddddd", {2011, 12, 5, 1, 2, 3}, L"yyy ddddd", L""},
        {L"d dd", {2011, 12, 5, 1, 2, 3}, L"5 55", L""},
        {L"dd d", {2011, 12, 5, 1, 2, 3}, L"05 5", L""},
        {L"tt M", {2011, 12, 12, 15, 0, 0}, L"P十一月 十一月", L""},
        {L"h:ff tt", {2011, 12, 12, 0, 30, 0}, L"0:30 AM", L""},
        {L"h:ff tt", {2011, 12, 12, 12, 5, 0}, L"12:05 AM", L""},
        {L"h:ff tt", {2011, 12, 12, 13, 5, 0}, L"1:05 PM", L""},
        {L"hh TT", {2011, 12, 12, 23, 5, 0}, L"11 下午", L""},
        {L"hh TT", {2011, 12, 12, 0, 5, 0}, L"00 上午", L""},
        {L"YY", {2000, 6, 1, 0, 0, 0}, L"零零年", L""},
        {L"yy", {2000, 6, 1, 0, 0, 0}, L"00", L""},
        {L"yy", {2005, 6, 1, 0, 0, 0}, L"05", L""},
        {L"nn YYYY", {2012, 1, 1, 0, 0, 0}, L"兔年 二零一一年", L""},  // lunar 2011 until 正月初一
        {L"nn YYYY", {2012, 1, 23, 0, 0, 0}, L"龙年 二零一二年", L""},
        {L"m/d H:f:s", {2012, 3, 4, 5, 6, 7}, L"3/4 5:6:7", L""},
        {L"mm/dd HH:ff:ss", {2012, 3, 4, 5, 6, 7}, L"03/04 05:06:07", L""},
        {L"年 - 星期", {2012, 3, 4, 5, 6, 7}, L"年 - 星期", L""},
    };
    for (const auto& c : cases) {
        const Rendered r = Render(c.format, c.at);
        EXPECT_EQ(r.line1, c.line1) << c.format;
        EXPECT_EQ(r.line2, c.line2) << c.format;
    }
}

// Weekday tokens are replaced ahead of the day numbers wherever they stand. Were dd to go first,
// "dd ddd" on the 23rd would turn into "23 23d".
TEST(RenderClockLine, WeekdayTokensRenderBeforeDayNumbers) {
    const LocalTime monday23{2012, 1, 23, 9, 5, 7};
    EXPECT_EQ(RenderOne(L"dd ddd", monday23), L"23 周一");
    EXPECT_EQ(RenderOne(L"d dddd", monday23), L"23 星期一");
    EXPECT_EQ(RenderOne(L"dddd ddd dd", monday23), L"星期一 周一 23");
    EXPECT_EQ(RenderOne(L"ddd dd", monday23), L"周一 23");
}

TEST(RenderClockLine, PresetsOnLunarNewYear2012) {
    const LocalTime at{2012, 1, 23, 9, 5, 7};  // a Monday, lunar 2012-01-01
    // One row for each preset, in the presets' order; the loop below takes its bound from the
    // presets, so a new preset needs its row here.
    const std::array<Rendered, 15> expected = {{
        {L"2012-01-23  09:05", L"正月初一 周一"},
        {L"2012-01-23  09:05", L"龙年 正月初一 周一"},
        {L"01-23  09:05", L"正月初一 周一"},
        {L"01-23  09:05", L"正月初一 星期一"},
        {L"01-23 正月初一 周一 09:05", L""},
        {L"正月初一 周一 01-23  09:05", L""},
        {L"2012-01-23  09:05", L"龙年 正月初一 周一"},
        {L"2012/01/23  09:05", L"龙年 正月初一 周一"},
        {L"12/01/23  09:05:07", L"龙年 正月初一 周一"},
        {L"2012年01月23日  09:05", L" 一二年正月初一 周一"},
        {L"2012年01月23日  09:05", L"龙年 二零一二年正月初一 周一"},
        {L"01/23/12  09:05:07", L"龙年 正月初一 周一"},
        {L"2012/01/23  正月初一 周一", L"上午 09:05:07"},
        {L"2012/01/23  正月初一 周一", L"上午 09:05:07"},
        {L"2012/01/23  正月初一 周一", L"AM 09:05:07"},
    }};
    for (std::size_t i = 0; i < kPresets.size(); ++i) {
        const Rendered r = Render(kPresets[i], at);
        EXPECT_EQ(r.line1, expected[i].line1) << "preset " << i;
        EXPECT_EQ(r.line2, expected[i].line2) << "preset " << i;
    }
}

TEST(RenderClockLine, PresetsInTheEvening) {
    const LocalTime at{2011, 12, 12, 18, 18, 0};
    // In the morning presets 12 and 13 look alike. At 18:18 they part: the first counts twelve
    // hours and shows 06, the second twenty-four.
    EXPECT_EQ(Render(kPresets[12], at).line2, L"下午 06:18:00");
    EXPECT_EQ(Render(kPresets[13], at).line2, L"下午 18:18:00");
    EXPECT_EQ(Render(kPresets[14], at).line2, L"PM 06:18:00");
    EXPECT_EQ(Render(kPresets[14], at).line1, L"2011/12/12  十一月十八 周一");
}

// No preset may leave format letters behind, at any hour or in any month.
TEST(RenderClockLine, PresetsLeaveNoFormatLetters) {
    for (int month = 1; month <= 12; ++month) {
        for (int hour = 0; hour < 24; hour += 5) {
            const LocalTime at{2023, month, 28, hour, 7, 9};
            for (std::size_t i = 0; i < kPresets.size(); ++i) {
                const Rendered r = Render(kPresets[i], at);
                for (std::wstring text : {r.line1, r.line2}) {
                    // AM and PM are the letters a preset may rightly show, so they are taken out
                    // before the search; text is a copy for that reason.
                    for (const wchar_t* marker : {L"AM", L"PM"})
                        if (auto p = text.find(marker); p != std::wstring::npos) text.erase(p, 2);
                    for (wchar_t c : text)
                        EXPECT_FALSE((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))
                            << "preset " << i << " month " << month << " hour " << hour;
                }
            }
        }
    }
}

TEST(RenderClockLine, LunarFieldsAreEmptyOutsideTheTables) {
    // Three empty fields leave the three blanks that stood between them and the bar, which is
    // there to make them visible.
    EXPECT_EQ(RenderOne(L"yyyy YYYY M D|", {2051, 3, 1, 0, 0, 0}), L"2051   |");
    EXPECT_EQ(RenderOne(L"nn", {2051, 3, 1, 0, 0, 0}), L"羊年");  // the Gregorian year's, as the page names it
}

// A clock that waits a minute between renders must show nothing that
// changes within the minute: every format said to hold for a minute renders
// the same at its first and its last second, and every one that shows
// seconds does not.
TEST(ShowsSeconds, AgreesWithWhatTheFormatRenders) {
    std::vector<std::wstring> formats(kPresets.begin(), kPresets.end());
    for (const wchar_t* f : {L"HH:ff:ss", L"s", L"yyyy\\nss", L"dddd ddd D M", L"h:f tt", L"sss", L""})
        formats.emplace_back(f);
    for (const std::wstring& format : formats) {
        const bool seconds = core::ShowsSeconds(core::ParseClockFormat(format));
        // Both moments lie in the last minute before 春节 2023, so date, lunar day and year name are
        // the same in both and only a field showing seconds can differ. "sss" is no token and must
        // count as showing none.
        const Rendered first = Render(format, {2023, 1, 21, 23, 59, 0});
        const Rendered last = Render(format, {2023, 1, 21, 23, 59, 59});
        EXPECT_EQ(seconds, first.line1 != last.line1 || first.line2 != last.line2) << format;
    }
}

TEST(MsUntilNextChange, LandsJustPastTheNextSecondOrMinute) {
    struct Case {
        bool seconds;
        int second, millisecond, expected;
    };
    // The wait is the time left plus 30 ms, so that the clock has surely moved on when it ends. At
    // 30.250 s a minute has 29750 ms left, giving 29780; at 10.999 s a second has 1 ms left,
    // giving 31. Values out of range are first brought to the nearest valid one: second 60 counts
    // as 59 and gives 1030, millisecond 1500 as 999, and -1 as 0.
    for (const Case& c : {Case{true, 10, 0, 1030}, Case{true, 10, 999, 31}, Case{false, 0, 0, 60030},
                          Case{false, 59, 500, 530}, Case{false, 30, 250, 29780},
                          // a leap second, or a clock read out of range, still gives a wait within the minute
                          Case{false, 60, 0, 1030}, Case{true, 5, 1500, 31}, Case{false, -1, -1, 60030}})
        EXPECT_EQ(core::MsUntilNextChange(c.seconds, c.second, c.millisecond), c.expected)
            << c.seconds << " " << c.second << "." << c.millisecond;
}

// Each field asks the clock anew, so a source that moves is seen moving.
class CountingSource final : public core::TimeSource {
public:
    core::LocalTime Now() const noexcept override {
        ++calls;
        return {2012, 1, 23, 9, 5, calls % 60};
    }
    // Now is const in the interface, so the counter has to be mutable to change there.
    mutable int calls = 0;
};

TEST(RenderClockLine, ReadsTheClockOncePerField) {
    CountingSource clock;
    const core::ClockFormat f = core::ParseClockFormat(L"ss ss s");
    // The first ss reads the clock once and fills both places, so the second ss finds nothing left
    // to replace and asks for no time. The s then makes the second reading and shows 2.
    EXPECT_EQ(core::RenderClockLine(f.line1, f.tokens1, clock), L"01 01 2");
    EXPECT_EQ(clock.calls, 2);
}

TEST(ClockFieldText, UnknownCodesAreEmpty) {
    const FixedTimeSource at({2012, 1, 23, 9, 5, 7});
    EXPECT_EQ(core::ClockFieldText(0, at), L"");
    EXPECT_EQ(core::ClockFieldText(24, at), L"");
    EXPECT_EQ(core::ClockFieldText(23, at), L"龙年");
}

}  // namespace

// The settings' list shows each preset by what it shows: a Monday afternoon
// before 春节, then 春节 itself, when the lunar year has turned.
TEST(FormatShownText, EveryPresetAsTheListShowsIt) {
    const FixedTimeSource afternoon(LocalTime{2027, 1, 4, 15, 30, 7});
    // The list text joins the two lines with a slash and brings runs of blanks down to one: the
    // presets' double blank before the time is single here, and the leading blank of preset 9's
    // second line is gone.
    const std::array<const wchar_t*, 15> expected = {
        L"2027-01-04 15:30 / 十一月廿七 周一",
        L"2027-01-04 15:30 / 马年 十一月廿七 周一",
        L"01-04 15:30 / 十一月廿七 周一",
        L"01-04 15:30 / 十一月廿七 星期一",
        L"01-04 十一月廿七 周一 15:30",
        L"十一月廿七 周一 01-04 15:30",
        L"2027-01-04 03:30 / 马年 十一月廿七 周一",
        L"2027/01/04 03:30 / 马年 十一月廿七 周一",
        L"27/01/04 03:30:07 / 马年 十一月廿七 周一",
        L"2027年01月04日 03:30 / 二六年十一月廿七 周一",
        L"2027年01月04日 03:30 / 马年 二零二六年十一月廿七 周一",
        L"01/04/27 03:30:07 / 马年 十一月廿七 周一",
        L"2027/01/04 十一月廿七 周一 / 下午 03:30:07",
        L"2027/01/04 十一月廿七 周一 / 下午 15:30:07",
        L"2027/01/04 十一月廿七 周一 / PM 03:30:07",
    };
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        EXPECT_EQ(core::FormatShownText(kPresets[i], afternoon), expected[i]) << "preset " << i;
    const FixedTimeSource morning(LocalTime{2027, 1, 4, 10, 30, 0});
    EXPECT_EQ(core::FormatShownText(kPresets[0], morning), L"2027-01-04 10:30 / 十一月廿七 周一");
    const FixedTimeSource springFestival(LocalTime{2027, 2, 6, 10, 30, 0});
    EXPECT_EQ(core::FormatShownText(kPresets[1], springFestival), L"2027-02-06 10:30 / 羊年 正月初一 周六");
    EXPECT_EQ(core::FormatShownText(kPresets[10], springFestival),
              L"2027年02月06日 10:30 / 羊年 二零二七年正月初一 周六");
    // The user's own: blanks alone, a line without text, an empty format.
    EXPECT_EQ(core::FormatShownText(L"  HH:ff  \\n   ", morning), L"10:30");
    // A line without text is dropped together with its slash, whichever of the two it is.
    EXPECT_EQ(core::FormatShownText(L"\\nHH", morning), L"10");
    EXPECT_EQ(core::FormatShownText(L"", morning), L"");
}

// The key beside the custom field names every letter the engine knows, each
// as a word of its own, in rows of at most three cells.
TEST(FormatKey, NamesEveryLetter) {
    constexpr std::wstring_view kBetween = L" \t\n：，";
    std::vector<std::wstring> words;
    std::wstring word;
    // The loop also visits the closing zero, because a word that ends the key has no separator
    // after it and would otherwise be lost.
    for (const wchar_t* c = core::kFormatKey;; ++c) {
        if (*c && kBetween.find(*c) == std::wstring_view::npos) {
            word += *c;
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (!*c) break;
    }
    // Compares whole words, so a key that names "dd" does not pass for one that names "d".
    const auto named = [&](std::wstring_view letters) {
        return std::find(words.begin(), words.end(), letters) != words.end();
    };
    for (int i = 0; i < core::kTokenCount; ++i)
        EXPECT_TRUE(named(core::TokenTable()[i].text)) << "token " << core::TokenTable()[i].field;
    EXPECT_TRUE(named(L"\\n"));
    std::wstring_view key = core::kFormatKey;
    EXPECT_EQ(std::count(key.begin(), key.end(), L'\n'), 5) << "six rows";
    for (std::size_t start = 0; start <= key.size();) {
        const std::size_t end = std::min(key.find(L'\n', start), key.size());
        const std::wstring_view row = key.substr(start, end - start);
        // Tabs stand between cells, so a row of three cells has two of them and the number of tabs
        // must stay below the number of columns.
        EXPECT_LT(std::count(row.begin(), row.end(), L'\t'), core::kFormatKeyColumns)
            << testing::PrintToString(std::wstring(row));
        start = end + 1;
    }
}
