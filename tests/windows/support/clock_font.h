// The clock font as the takeover makes it, so tests measure what the clock measures.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

#include "core/clock_format.h"
#include "win/handles.h"

namespace testing_win {

class ClockFont {
public:
    // The clock font `pixels` high: 12 at 96 DPI and the standard text size.
    explicit ClockFont(int pixels = 12)
        : font_(Create(pixels)), dc_(CreateCompatibleDC(nullptr)), select_(dc_.get(), font_.get()) {}
    SIZE Measure(const std::wstring& text) const {
        SIZE s{};
        GetTextExtentPoint32W(dc_.get(), text.c_str(), static_cast<int>(text.size()), &s);
        return s;
    }
    int LineHeight() const { return Measure(L"2011-12-12 18:18").cy; }

private:
    static HFONT Create(int pixels) {
        LOGFONTW lf{};
        SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
        lf.lfHeight = -pixels;
        lf.lfQuality = DEFAULT_QUALITY;
        return CreateFontIndirectW(&lf);
    }

    // In this order: the font goes back out of the DC before either goes.
    win::Font font_;
    win::MemoryDc dc_;
    win::SelectGuard select_;
};

// The width the clock answers for a format while no weather was received.
inline int ExpectedClockWidth(const ClockFont& font, const std::wstring& format) {
    const core::ClockFormat f = core::ParseClockFormat(format);
    const std::wstring line1 = core::RenderClockLine(f.line1, f.tokens1);
    const std::wstring line2 = core::RenderClockLine(f.line2, f.tokens2);
    return std::max({static_cast<int>(font.Measure(line1).cx), static_cast<int>(font.Measure(line2).cx), 30}) + 3;
}

}  // namespace testing_win
