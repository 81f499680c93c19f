// Drawing the face: the text in the face's font and colour, and the weather
// icon, over the background the caller put in the canvas.
#include <algorithm>

#include "core/calendar_text.h"
#include "core/lunar_calendar.h"
#include "face/lines.h"
#include "win/dpi.h"
#include "win/taskbar_theme.h"

namespace face {
namespace {

struct Canvas {
    HDC dc;
    int width;
    int height;
};

}  // namespace

// While no format has arrived: date and time above, lunar date and weekday below.
Lines BuiltInLines() {
    const core::LocalTime now = core::SystemClock().Now();
    std::wstring t1;  // "%d-%02d-%02d %02d:%02d"
    core::AppendDecimal(t1, now.year);
    t1 += L'-';
    core::AppendDecimal(t1, now.month, 2);
    t1 += L'-';
    core::AppendDecimal(t1, now.day, 2);
    t1 += L' ';
    core::AppendDecimal(t1, now.hour, 2);
    t1 += L':';
    core::AppendDecimal(t1, now.minute, 2);
    const core::LunarDate lunar = core::SolarToLunar(now.year, now.month, now.day);
    return {t1, core::LunarMonthName(lunar.month) + core::LunarDayName(lunar.day) + L" " +
                    core::WeekdayText(now.year, now.month, now.day, core::WeekdayForm::kShort)};
}

// Everything time puts on the face, as one text.
std::wstring ShownText(const Lines& lines) { return lines.line1 + L'\n' + lines.line2; }

namespace {

void DrawOneRow(const Canvas& c, const Lines& lines, int h, int x = 0, int y = 0) {
    DrawLine(c.dc, x, y + (c.height - h) / 2, OneRow(lines));
}

void DrawBuiltInFace(const FaceState& state, const Canvas& c, const Lines& t) {
    const int h1 = TextSize(c.dc, t.line1).cy;
    if (state.oneRow) return DrawOneRow(c, t, h1);
    DrawLine(c.dc, 0, (c.height - 2 * h1) / 2, t.line1);
    DrawLine(c.dc, 0, (c.height - 2 * h1) / 2 + h1, t.line2);
}

void DrawTwoRows(const FaceState& state, const Canvas& c, const Lines& lines, int h, int x = 0, int y = 0) {
    if (state.oneRow) return DrawOneRow(c, lines, h, x, y);
    DrawLine(c.dc, x, y + (c.height - 2 * h) / 2, lines.line1);
    DrawLine(c.dc, x, y + (c.height - 2 * h) / 2 + h, lines.line2);
}

void DrawPlain(FaceState& state, const Canvas& c, const Lines& lines, int h) {
    if (lines.line1.empty()) {
        const Lines builtIn = BuiltInLines();
        state.shownText = ShownText(builtIn);
        DrawBuiltInFace(state, c, builtIn);
    } else if (OneLine(state))
        DrawLine(c.dc, 0, (c.height - h) / 2, lines.line1);
    else
        DrawTwoRows(state, c, lines, h);
}

// On a light taskbar the icon's darker shades, when the folder has them.
void LoadIcon(FaceState& state) noexcept {
    if (!state.gdiplusReady) return;
    try {
        if (state.light && state.icon.Load(WeatherIconPath(state.resourceFolder, state.iconNumber, true))) return;
        state.icon.Load(WeatherIconPath(state.resourceFolder, state.iconNumber));
    } catch (...) {
    }
}

void DrawStacked(FaceState& state, const Canvas& c, const Lines& lines, int h) {
    const int y0 = (c.height - 4 * h) / 2;
    if (!state.icon.IsLoaded()) LoadIcon(state);
    DrawLine(c.dc, 0, y0, lines.line1);
    DrawLine(c.dc, 0, y0 + h, lines.line2);
    const int weatherTop = y0 + 2 * h + Scaled(state, kStackedWeatherGap);
    const int icon = Scaled(state, kIconSize), indent = WeatherIndent(state, icon);
    state.icon.Draw(c.dc, 0, weatherTop, icon);
    DrawLine(c.dc, indent, weatherTop, state.weather);
    DrawLine(c.dc, indent, weatherTop + h, state.temperature);
}

void DrawDateFace(const FaceState& state, const Canvas& c, const Lines& lines, int h, int x, int y) {
    if (OneLine(state))
        DrawLine(c.dc, x, y + (c.height - h) / 2, lines.line1);
    else
        DrawTwoRows(state, c, lines, h, x, y);
}

void DrawWeatherFace(const FaceState& state, const Canvas& c, int h, int x, int y) {
    const int icon = IconSide(state, c.height), indent = WeatherIndent(state, icon);
    state.icon.Draw(c.dc, x, y + (c.height - icon) / 2, icon);
    if (state.oneRow) return DrawLine(c.dc, x + indent, y + (c.height - h) / 2, WeatherRow(state));
    DrawLine(c.dc, x + indent, y + (c.height - 2 * h) / 2, state.weather);
    DrawLine(c.dc, x + indent, y + (c.height - 2 * h) / 2 + h, state.temperature);
}

void DrawSwitching(FaceState& state, const Canvas& c, const Lines& lines, int h) {
    if (state.phase) {
        if (!state.icon.IsLoaded()) LoadIcon(state);
    } else if (state.iconReload) {
        state.icon.Discard();
        state.iconReload = false;
        LoadIcon(state);
    }
    const bool vertical = state.direction == 1;
    const int leadX = vertical ? 0 : state.horizontalOffset;
    const int leadY = vertical ? state.verticalOffset : 0;
    const int trailX = vertical ? 0 : state.horizontalOffset + c.width;
    const int trailY = vertical ? state.verticalOffset + c.height : 0;
    if (state.phase) {
        DrawDateFace(state, c, lines, h, leadX, leadY);
        DrawWeatherFace(state, c, h, trailX, trailY);
    } else {
        DrawWeatherFace(state, c, h, leadX, leadY);
        DrawDateFace(state, c, lines, h, trailX, trailY);
    }
}

void DrawFaces(FaceState& state, const Canvas& canvas) {
    Lines lines = RenderLines(state);
    state.shownText = ShownText(lines);
    if (state.firstLineOnly) lines.line2.clear();
    const int h = TextSize(canvas.dc, lines.line1).cy;
    // The weather under the date only on a bar tall enough for four lines of
    // the face's own size: a face drawn smaller for a narrow room switches,
    // one face at a time.
    const bool fitted = state.fitFont || state.firstLineOnly || state.textSizePercent < state.chosenTextSizePercent;
    const bool tall = !fitted && canvas.height > 4 * h;
    state.stacked = state.weatherHeld && state.weatherFaceOn != 0 && tall;
    RemoveZz(lines.line1);
    RemoveZz(lines.line2);
    if (!state.weatherHeld)
        DrawPlain(state, canvas, lines, h);
    else if (state.weatherFaceOn == 0)
        DrawTwoRows(state, canvas, lines, h);
    else if (tall)
        DrawStacked(state, canvas, lines, h);
    else
        DrawSwitching(state, canvas, lines, h);
}

}  // namespace

int FaceFontPixels(int dpi, int textSizePercent) noexcept {
    const long long scaled = 12LL * (dpi > 0 ? dpi : kBaseDpi) * (textSizePercent > 0 ? textSizePercent : 100);
    constexpr long long kUnit = 1LL * kBaseDpi * kStandardTextSize;
    return static_cast<int>((scaled + kUnit / 2) / kUnit);
}

int Scaled(const FaceState& state, int pixels) noexcept { return win::Scale(pixels, static_cast<UINT>(state.dpi)); }

int IconSide(const FaceState& state, int height) noexcept {
    const int side = Scaled(state, kIconSize);
    return height > 0 ? std::max(0, std::min(side, height - 2)) : side;
}

int WeatherIndent(const FaceState& state, int iconSide) noexcept { return iconSide + Scaled(state, kIconGap); }

namespace {

// Dark text where it contrasts more with the background under the clock,
// whatever the theme says; the theme alone while that is unknown. True when
// the colour changed.
bool ApplyLight(FaceState& state) noexcept {
    const bool light =
        state.backdrop >= 0 ? taskbar::DarkTextReads(state.backdrop, state.lightTheme) : state.lightTheme;
    const bool changed = light != state.light || state.textColour != taskbar::ClockTextColour(light);
    if (light != state.light) {
        // The icon in the shades for this background, at the next paint that loads one.
        state.icon.Discard();
        state.iconReload = true;
    }
    state.light = light;
    state.textColour = taskbar::ClockTextColour(light);
    return changed;
}

// The font for the face's DPI, text size and background, made again when one
// of them changed (or there is none yet): sharp on a light background. True
// when it had to be.
bool RenewFont(FaceState& state) noexcept {
    const bool sharp = state.light;
    if (state.font && state.dpi == state.fontDpi && state.textSizePercent == state.fontSizePercent &&
        sharp == state.fontSharp)
        return false;
    win::Font font(CreateFaceFont(state.dpi, state.textSizePercent, sharp));
    if (font) {
        // Fitted again to the height at the next paint or size answer.
        state.fitFont.reset();
        state.oneRow = false;
        state.fitHeight = 0;
        state.font = std::move(font);
        state.fontDpi = state.dpi;
        state.fontSizePercent = state.textSizePercent;
        state.fontSharp = sharp;
    }
    return true;
}

}  // namespace

bool SetBackdrop(FaceState& state, double luminance) noexcept {
    state.backdrop = luminance;
    const bool colour = ApplyLight(state);
    return RenewFont(state) || colour;
}

LookChange SetLook(FaceState& state, int dpi, bool light) noexcept {
    state.dpi = dpi > 0 ? dpi : kBaseDpi;
    state.lightTheme = light;
    LookChange change;
    change.colour = ApplyLight(state);
    change.font = RenewFont(state);
    return change;
}

void Paint(FaceState& state, HDC dc, int width, int height) noexcept {
    if (!dc || width <= 0 || height <= 0) return;
    FitHeight(state, height);
    win::SelectGuard selectFont(dc, DrawingFont(state));
    SetTextColor(dc, state.textColour);
    SetBkMode(dc, TRANSPARENT);
    try {
        DrawFaces(state, Canvas{dc, width, height});
    } catch (...) {
        // Out of memory: what was drawn so far stays.
    }
}

bool NeedsRepaint(const FaceState& state) {
    Lines lines = RenderLines(state);
    if (lines.line1.empty() && !state.weatherHeld) lines = BuiltInLines();
    return ShownText(lines) != state.shownText;
}

}  // namespace face
