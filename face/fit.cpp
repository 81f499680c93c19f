// Fitting the face into the clock's height: the shell gives a thin taskbar's
// clock less room than two lines need, and a line cut through is unreadable.
#include <algorithm>

#include "face/fit.h"
#include "face/lines.h"
#include "win/handles.h"

namespace face {
namespace {

HFONT CreatePixelsFont(int pixels, bool sharp) noexcept {
    LOGFONTW font{};
    if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0)) {
        font = LOGFONTW{};
        font.lfCharSet = DEFAULT_CHARSET;
    }
    font.lfHeight = -pixels;
    font.lfQuality = sharp ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
    return CreateFontIndirectW(&font);
}

int LineHeight(HDC dc, HFONT font) noexcept {
    if (!font) return 0;
    win::SelectGuard select(dc, font);
    TEXTMETRICW metrics{};
    return GetTextMetricsW(dc, &metrics) ? metrics.tmHeight : 0;
}

// The rows the face draws: the weather face always has two.
int RowsOf(const FaceState& state) noexcept {
    return state.format.oneLine && !(state.weatherHeld && state.weatherFaceOn != 0) ? 1 : 2;
}

}  // namespace

HFONT CreateFaceFont(int dpi, int textSizePercent, bool sharp) noexcept {
    return CreatePixelsFont(FaceFontPixels(dpi, textSizePercent), sharp);
}

HFONT DrawingFont(const FaceState& state) noexcept { return state.fitFont ? state.fitFont.get() : state.font.get(); }

bool FitHeight(FaceState& state, int height) noexcept {
    const int pixels = FaceFontPixels(state.fontDpi, state.fontSizePercent);
    const int rows = RowsOf(state);
    if (height <= 0 || !state.font ||
        (height == state.fitHeight && pixels == state.fitFontPixels && rows == state.fitRows))
        return false;
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return false;
    const bool wasFitted = static_cast<bool>(state.fitFont), wasOneRow = state.oneRow;
    state.fitHeight = height;
    state.fitFontPixels = pixels;
    state.fitRows = rows;
    state.fitFont.reset();
    state.oneRow = false;
    // The chosen size fits exactly (a vertical bar's clock is as high as its
    // lines); a smaller one, on a bar that thin, leaves a pixel free above
    // and below, so the text never touches its edges.
    const int chosen = FaceFontPixels(state.fontDpi, state.chosenTextSizePercent);
    const int room = height - 2;
    if (rows * LineHeight(dc.get(), state.font.get()) <= (pixels < chosen ? room : height))
        return wasFitted || wasOneRow;
    const int smallest = std::min(pixels, (chosen * kSmallestFitPercent + 99) / 100);
    // The largest size at which the lines fit; else one row at the largest
    // size at which one fits, or at the smallest.
    for (const int wanted : {rows, 1}) {
        for (int px = pixels; px >= smallest; --px) {
            win::Font font(px == pixels ? nullptr : CreatePixelsFont(px, state.fontSharp));
            const int lineHeight = LineHeight(dc.get(), px == pixels ? state.font.get() : font.get());
            if (wanted * lineHeight <= room || (wanted == 1 && px == smallest)) {
                state.fitFont = std::move(font);
                state.oneRow = wanted == 1 && rows == 2;
                return true;
            }
        }
    }
    return true;
}

int FitWidth(FaceState& state, int chosenPercent, int available, int dpi, bool light, int height) noexcept {
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return 0;
    for (int percent = chosenPercent;; percent -= 5) {
        state.textSizePercent = percent;
        SetLook(state, dpi, light);
        if (height > 0) FitHeight(state, height);
        Extent extent;
        if (!Measure(state, dc.get(), extent)) return 0;
        const int length = extent.width + kWidthPadding;
        if (length <= available || percent - 5 < chosenPercent * 80 / 100) return length;
    }
}

}  // namespace face
