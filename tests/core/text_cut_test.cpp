// Cutting a text with "…" and breaking it into lines, with a width where a
// Chinese character is two units and anything else one (a surrogate pair's
// halves one each), as in a font.
#include "core/text_cut.h"

#include <gtest/gtest.h>

#include "tools/clocktext/utf8.h"

namespace {

int Units(std::wstring_view text) {
    int units = 0;
    for (wchar_t c : text) units += (c >= 0xD800 && c <= 0xDFFF) ? 1 : c >= 0x2E80 ? 2 : 1;
    return units;
}

std::string Shown(const std::wstring& text) { return clocktext::ToUtf8(text); }

TEST(TextCut, CutsWithAnEllipsisOnlyWhatDoesNotFit) {
    struct Case {
        const wchar_t* text;
        int room;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"今天：妈妈生日", 14, L"今天：妈妈生日"},         // exactly fits
        {L"今天：妈妈生日", 13, L"今天：妈妈生…"},          // "…" is one unit
        {L"今天：妈妈生日 等2项", 16, L"今天：妈妈生日…"},  // the blank before the cut goes
        {L"Open-Meteo.com", 8, L"Open-Me…"},                // a word may be cut, with its ellipsis
        {L"国", 0, L""},                                    // not even the ellipsis
        {L"国国", 2, L"…"},                                 // the ellipsis alone
        {L"", 0, L""},
        {L"a\U00020000b", 3, L"a…"},  // the pair (𠀀, 2 units) is not split
    };
    for (const Case& c : cases) {
        const std::wstring shown = core::CutToWidth(c.text, c.room, Units);
        EXPECT_EQ(shown, c.shown) << Shown(c.text) << " in " << c.room;
        EXPECT_LE(Units(shown), c.room) << Shown(c.text);
    }
}

TEST(TextCut, BreaksBetweenWordsAndCharactersNeverInsideALatinWord) {
    struct Case {
        const wchar_t* text;
        int room;
        const wchar_t* broken;
    };
    const Case cases[] = {
        // Between Chinese characters, as late as fits.
        {L"深圳市气象台发布雷电黄色预警信号", 12, L"深圳市气象台\n发布雷电黄色\n预警信号"},
        // No line begins with "，" nor ends with "（".
        {L"请注意防御，远离户外（雷电）", 10, L"请注意防\n御，远离户\n外（雷电）"},
        {L"雷电黄色（预警）", 10, L"雷电黄色\n（预警）"},
        // A Latin word and a number with its unit stay whole.
        {L"天气数据 Open-Meteo.com", 16, L"天气数据\nOpen-Meteo.com"},
        {L"现在 18℃ 多云 湿度58%", 10, L"现在 18℃\n多云 湿度\n58%"},
        {L"气温23℃~12℃之间", 12, L"气温23℃~12℃\n之间"},
        // A word wider than the line alone is broken, as late as it fits.
        {L"abcdefghij", 4, L"abcd\nefgh\nij"},
        // The text's own line ends stay; blanks at a break go.
        {L"雷电预警\n\n深圳市气象台  发布", 12, L"雷电预警\n\n深圳市气象台\n发布"},
        {L"短", 10, L"短"},
    };
    for (const Case& c : cases) {
        const std::wstring broken = core::BreakToWidth(c.text, c.room, Units);
        EXPECT_EQ(broken, c.broken) << Shown(c.text) << " in " << c.room << ": " << Shown(broken);
        std::size_t start = 0;
        while (start <= broken.size()) {
            const std::size_t end = std::min(broken.find(L'\n', start), broken.size());
            EXPECT_LE(Units(std::wstring_view(broken).substr(start, end - start)), c.room) << Shown(broken);
            start = end + 1;
        }
    }
}

}  // namespace
