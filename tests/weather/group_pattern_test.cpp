// The group matcher against a plain backtracking matcher and std::regex: the
// same match, the same start and the same text in every group, on many
// generated patterns and texts.
#include <gtest/gtest.h>

#include <cwctype>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "reference_matcher.h"
#include "weather/group_pattern.h"

namespace {

using weather::GroupPattern;
using weather::RegexGroup;

std::optional<std::vector<std::wstring>> Fast(std::wstring_view pattern, std::wstring_view text) {
    const auto groups = GroupPattern(pattern).Match(text);
    if (!groups) return std::nullopt;
    return std::vector<std::wstring>(groups->begin(), groups->end());
}

// The same pattern for std::regex: "{.*}" becomes a group that crosses line ends.
std::wregex AsRegex(std::wstring_view pattern) {
    std::wstring r;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 4, L"{.*}") == 0) {
            r += L"([\\s\\S]*)";
            i += 4;
        } else {
            if (!std::iswalnum(pattern[i])) r += L'\\';
            r += pattern[i++];
        }
    }
    return std::wregex(r);
}

std::optional<std::vector<std::wstring>> ByRegex(std::wstring_view pattern, const std::wstring& text) {
    std::wsmatch m;
    if (!std::regex_search(text, m, AsRegex(pattern))) return std::nullopt;
    std::vector<std::wstring> groups;
    for (std::size_t i = 1; i < m.size(); ++i) groups.push_back(m[i].str());
    return groups;
}

std::wstring RandomText(std::mt19937& rng, std::wstring_view alphabet, std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(0, maxLength), pick(0, alphabet.size() - 1);
    std::wstring s(length(rng), L' ');
    for (wchar_t& c : s) c = alphabet[pick(rng)];
    return s;
}

std::wstring RandomPattern(std::mt19937& rng, std::wstring_view alphabet) {
    std::uniform_int_distribution<int> groups(0, 4);
    const int n = groups(rng);
    std::wstring p = RandomText(rng, alphabet, 3);
    for (int i = 0; i < n; ++i) p += L"{.*}" + RandomText(rng, alphabet, 3);
    return p;
}

TEST(GroupPattern, AgreesWithBacktrackingOnGeneratedPatternsAndTexts) {
    std::mt19937 rng(20110503);
    int matched = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::wstring pattern = RandomPattern(rng, L"ab\"");
        const std::wstring text = RandomText(rng, L"ab\"", 14);
        const reference::Outcome expected = reference::Match(pattern, text);
        ASSERT_TRUE(expected.finished);
        ASSERT_EQ(Fast(pattern, text), expected.groups)
            << "pattern " << testing::PrintToString(pattern) << " text " << testing::PrintToString(text);
        matched += expected.groups.has_value();
    }
    EXPECT_GT(matched, 10000) << "the generated cases should match often enough to compare groups";
}

TEST(GroupPattern, AgreesWithStdRegex) {
    std::mt19937 rng(7);
    for (int i = 0; i < 5000; ++i) {
        const std::wstring pattern = RandomPattern(rng, L"ab\",:");
        const std::wstring text = RandomText(rng, L"ab\",:", 16);
        ASSERT_EQ(Fast(pattern, text), ByRegex(pattern, text))
            << "pattern " << testing::PrintToString(pattern) << " text " << testing::PrintToString(text);
    }
}

TEST(GroupPattern, GreedyGroupsAndTheFirstStart) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* text;
        std::vector<std::wstring> groups;  // empty with matches false
        bool matches;
    };
    const Case cases[] = {
        // The first group takes everything up to the last place the rest fits.
        {L"\"a\":\"{.*}\",\"b\":\"{.*}\"", L"\"a\":\"1\",\"b\":\"2\",\"b\":\"3\"", {L"1\",\"b\":\"2", L"3"}, true},
        // The first start that gives a full match wins, not the longest match.
        {L"x{.*}y", L"zxaxby", {L"axb"}, true},
        {L"a{.*}", L"bab", {L"b"}, true},
        // Line breaks are characters like any other.
        {L"<{.*}>", L"<\r\n>", {L"\r\n"}, true},
        // Empty groups and adjacent groups: the first of two takes it all.
        {L"[{.*}]", L"[]", {}, false},  // "[" is an operator: not supported
        {L"({.*}{.*})", L"(ab)", {}, false},
        {L"<{.*}{.*}>", L"<ab>", {L"ab", L""}, true},
        {L"ab", L"xxaby", {}, true},
        {L"ab{.*}", L"a", {}, false},
        {L"{.*}", L"", {L""}, true},
        {L"", L"abc", {}, true},
        {L"k{.*}k", L"k", {}, false},  // the two literals cannot share a character
    };
    for (const Case& c : cases) {
        const auto got = Fast(c.pattern, c.text);
        ASSERT_EQ(got.has_value(), c.matches) << testing::PrintToString(std::wstring(c.pattern));
        if (got) {
            EXPECT_EQ(*got, c.groups) << testing::PrintToString(std::wstring(c.pattern));
        }
    }
}

TEST(RegexGroup, OneGroupOrNothing) {
    const wchar_t* pattern = L"\"a\":\"{.*}\",\"b\":\"{.*}\"";
    const wchar_t* text = L"{\"a\":\"x\",\"b\":\"y\"}";
    EXPECT_EQ(RegexGroup(pattern, text, 0), L"x");
    EXPECT_EQ(RegexGroup(pattern, text, 1), L"y");
    EXPECT_EQ(RegexGroup(pattern, text, 2), L"") << "no such group";
    EXPECT_EQ(RegexGroup(pattern, L"\"a\":\"x\"", 0), L"") << "no match";
    EXPECT_EQ(RegexGroup(L"a(.*)b", L"axb", 0), L"") << "not a supported pattern";
}

}  // namespace
