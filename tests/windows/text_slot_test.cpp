// Text cut to a fixed room, the records' slots and the tooltip's buffer:
// never between the two halves of a surrogate pair.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "protocol/clock_protocol.h"
#include "ui/tooltip.h"

namespace {

// U+20BB7 (𠮷), a character outside the basic plane: two units.
const std::wstring kPair = L"\xD842\xDFB7";

bool HasLoneHalf(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        if (low) return true;
        if (high && (i + 1 == text.size() || !(text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF))) return true;
        if (high) ++i;
    }
    return false;
}

TEST(TextCut, ARecordSlotNeverEndsInHalfAPair) {
    // The settings record's format slot holds 99 units and its terminator.
    struct Case {
        std::wstring text;
        std::size_t kept;
    };
    const Case cases[] = {
        {std::wstring(98, L'y') + kPair, 98},          // the pair would end past the slot: left out whole
        {std::wstring(97, L'y') + kPair, 99},          // it fits exactly
        {std::wstring(97, L'y') + kPair + L"ss", 99},  // cut after it
        {std::wstring(50, L'y') + kPair + kPair, 54},  // shorter: all of it
        {kPair + std::wstring(200, L'y'), 99},         // the pair at the start stays
        {std::wstring(47, L'年') + kPair + std::wstring(49, L'月') + kPair, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        ClockSettingsRecord record{};
        CopyToSlot(record.format, c.text);
        const std::wstring_view kept = SlotText(record.format);
        EXPECT_EQ(kept.size(), c.kept);
        EXPECT_EQ(kept, std::wstring_view(c.text).substr(0, c.kept));
        EXPECT_FALSE(HasLoneHalf(kept));
    }
    // A sender that filled the slot to its end, terminator and all, with the
    // first half of a pair last: the clock reads up to it, not it.
    ClockSettingsRecord full{};
    for (wchar_t& c : full.format) c = L'y';
    full.format[std::size(full.format) - 1] = kPair[0];
    EXPECT_EQ(SlotText(full.format), std::wstring(std::size(full.format) - 1, L'y'));
}

TEST(TextCut, TheTooltipsBufferNeverEndsInHalfAPair) {
    std::wstring buffer(ui::_AtlTooltip2::kTextCapacity, L'\x1');
    TOOLINFOW info{};
    info.lpszText = buffer.data();
    const RECT area{1, 2, 3, 4};
    const std::wstring text = std::wstring(ui::_AtlTooltip2::kTextCapacity - 2, L'a') + kPair + L"b";
    ASSERT_EQ(ui::AnswerTooltipQuery(reinterpret_cast<WPARAM>(&info), area, text.c_str()), 1);
    EXPECT_EQ(std::wstring(info.lpszText), std::wstring(ui::_AtlTooltip2::kTextCapacity - 2, L'a'));
    EXPECT_EQ(info.rect.right, 3);

    const std::wstring fits = std::wstring(ui::_AtlTooltip2::kTextCapacity - 3, L'a') + kPair;
    ui::AnswerTooltipQuery(reinterpret_cast<WPARAM>(&info), area, fits.c_str());
    EXPECT_EQ(std::wstring(info.lpszText), fits);
}

}  // namespace
