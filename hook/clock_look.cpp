// What the clock's look depends on besides the records: the DPI of the
// taskbar's monitor, the user's text size and the taskbar's light or dark
// theme. The font is made again only when one of them changed.
#include "common/dpi.h"
#include "common/taskbar_theme.h"
#include "hook/clock_parts.h"

namespace zentick {

int ClockFontHeight(UINT dpi, int textSizePercent) noexcept {
    // 12 px at 96 DPI and the standard size, rounded to the nearest pixel.
    const long long scaled = 12LL * dpi * textSizePercent;
    constexpr long long kUnit = 96LL * 100;
    return static_cast<int>((scaled + kUnit / 2) / kUnit);
}

LookChange RefreshLook(ClockState& state, HWND clock) noexcept {
    const UINT dpi = win::WindowDpi(clock);
    const bool light = taskbar::UsesLightTheme();
    const LookChange change{!state.font || dpi != state.dpi || state.textSizePercent != state.fontSizePercent,
                            light != state.lightTaskbar};
    state.dpi = dpi;
    state.lightTaskbar = light;
    if (!change.font) return change;
    LOGFONTW font{};
    if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0)) {
        font = LOGFONTW{};
        font.lfCharSet = DEFAULT_CHARSET;
    }
    font.lfHeight = -ClockFontHeight(dpi, state.textSizePercent);
    font.lfQuality = DEFAULT_QUALITY;
    state.font.reset();
    state.font.reset(CreateFontIndirectW(&font));
    state.fontSizePercent = state.textSizePercent;
    return change;
}

}  // namespace zentick
