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
    return OneLine(state) && !(state.weatherHeld && state.weatherFaceOn != 0) ? 1 : 2;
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

namespace {

constexpr int kSmallestLinePercent = 50;

// The face at `percent` of the text size, fitted to the room's height; its
// length along the bar, or 0 when it cannot be measured.
int LengthAt(FaceState& state, HDC dc, int percent, const FitRoom& room, bool& fits) noexcept {
    state.textSizePercent = percent;
    SetLook(state, room.dpi, room.light);
    // Along a vertical bar the room's height is its length: a pixel free
    // above and below, as FitHeight leaves for a smaller font.
    FitHeight(state, room.height);
    Extent extent;
    if (!Measure(state, dc, extent)) return 0;
    const int width = extent.width + kWidthPadding;
    if (room.horizontal) {
        fits = width <= room.width;
        return width;
    }
    const int length = (state.oneRow || RowsOf(state) == 1 ? 1 : 2) * extent.lineHeight + 2;
    fits = width <= room.width && length <= room.height;
    return length;
}

}  // namespace

int FitInto(FaceState& state, int chosenPercent, const FitRoom& room) noexcept {
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return 0;
    int length = 0;
    // Both lines down to 80 %; then the first line alone (a format of one
    // line: that line) down to 50 %, so that a date and time too long for a
    // narrow slot stay whole rather than lose their end.
    for (const bool firstLineOnly : {false, true}) {
        state.firstLineOnly = firstLineOnly && !state.format.oneLine;
        const int smallest = chosenPercent * (firstLineOnly ? kSmallestLinePercent : kSmallestFitPercent) / 100;
        for (int percent = chosenPercent;; percent -= 5) {
            bool fits = false;
            length = LengthAt(state, dc.get(), percent, room, fits);
            if (length <= 0) return 0;
            if (fits) return length;
            if (percent - 5 < smallest) break;
        }
    }
    // Nothing fits: the smallest, cut at the window's edge.
    return length;
}

}  // namespace face
