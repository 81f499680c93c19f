// The clock font as the takeover makes it, so tests measure what the clock measures.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

#include "core/clock_format.h"

namespace testing_win {

class ClockFont {
public:
    ClockFont() {
        LOGFONTW lf{};
        SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
        lf.lfHeight = -12;
        lf.lfQuality = DEFAULT_QUALITY;
        font_ = CreateFontIndirectW(&lf);
        dc_ = CreateCompatibleDC(nullptr);
        old_ = SelectObject(dc_, font_);
    }
    ~ClockFont() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(font_);
    }
    SIZE Measure(const std::wstring& text) const {
        SIZE s{};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &s);
        return s;
    }
    int LineHeight() const { return Measure(L"2011-12-12 18:18").cy; }

private:
    HFONT font_;
    HDC dc_;
    HGDIOBJ old_;
};

// The width the clock answers for a format while no weather was received.
inline int ExpectedClockWidth(const ClockFont& font, const std::wstring& format) {
    const core::ClockFormat f = core::ParseClockFormat(format);
    const std::wstring line1 = core::RenderClockLine(f.line1, f.tokens1);
    const std::wstring line2 = core::RenderClockLine(f.line2, f.tokens2);
    return std::max({static_cast<int>(font.Measure(line1).cx), static_cast<int>(font.Measure(line2).cx), 30}) + 3;
}

}  // namespace testing_win
