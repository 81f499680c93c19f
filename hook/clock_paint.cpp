// Painting the taken-over clock: white text in the clock font over a copy of
// the notification area's own drawing, composed off screen and copied in one
// block so the clock never flickers.
#include "core/calendar_text.h"
#include "core/lunar_calendar.h"
#include "hook/clock_parts.h"

namespace zentick {
namespace {

struct Canvas {
    HDC dc;
    int width;
    int height;
};

// The part of the notification area's drawing that lies under the clock.
void CopyBackground(HWND clock, HDC paintDc, const Canvas& canvas) noexcept {
    const HWND parent = GetParent(clock);
    RECT parentRect{}, clockRect{};
    if (!parent || !GetWindowRect(parent, &parentRect) || !GetWindowRect(clock, &clockRect)) return;
    const int pw = parentRect.right - parentRect.left, ph = parentRect.bottom - parentRect.top;
    if (pw <= 0 || ph <= 0) return;
    win::MemoryDc dc(CreateCompatibleDC(paintDc));
    win::Bitmap bitmap(CreateCompatibleBitmap(paintDc, pw, ph));
    if (!dc || !bitmap) return;
    win::SelectGuard select(dc.get(), bitmap.get());
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    BitBlt(canvas.dc, 0, 0, canvas.width, canvas.height, dc.get(), clockRect.left - parentRect.left,
           clockRect.top - parentRect.top, SRCCOPY);
}

// While no format has arrived: date and time above, lunar date and weekday below.
void DrawBuiltInFace(const Canvas& c) {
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
    const std::wstring t2 = core::LunarMonthName(lunar.month) + core::LunarDayName(lunar.day) + L" " +
                            core::WeekdayText(now.year, now.month, now.day, core::WeekdayForm::kShort);
    const int h1 = TextSize(c.dc, t1).cy;
    DrawLine(c.dc, 0, (c.height - 2 * h1) / 2, t1);
    DrawLine(c.dc, 0, (c.height - 2 * h1) / 2 + h1, t2);
}

void DrawTwoRows(const Canvas& c, const ClockLines& lines, int h, int x = 0, int y = 0) noexcept {
    DrawLine(c.dc, x, y + (c.height - 2 * h) / 2, lines.line1);
    DrawLine(c.dc, x, y + (c.height - 2 * h) / 2 + h, lines.line2);
}

void DrawPlain(const ClockState& state, const Canvas& c, const ClockLines& lines, int h) {
    if (lines.line1.empty())
        DrawBuiltInFace(c);
    else if (state.format.oneLine)
        DrawLine(c.dc, 0, (c.height - h) / 2, lines.line1);
    else
        DrawTwoRows(c, lines, h);
}

void LoadIcon(ClockState& state) noexcept {
    if (!state.gdiplusReady) return;
    try {
        state.icon.Load(WeatherIconPath(state.resourceFolder, state.iconNumber));
    } catch (...) {
    }
}

void DrawStacked(ClockState& state, const Canvas& c, const ClockLines& lines, int h) {
    const int y0 = (c.height - 4 * h) / 2;
    if (!state.icon.IsLoaded()) LoadIcon(state);
    DrawLine(c.dc, 0, y0, lines.line1);
    DrawLine(c.dc, 0, y0 + h, lines.line2);
    const int weatherTop = y0 + 2 * h + kStackedWeatherGap;
    state.icon.Draw(c.dc, 0, weatherTop, kIconSize);
    DrawLine(c.dc, kWeatherIndent, weatherTop, state.weather);
    DrawLine(c.dc, kWeatherIndent, weatherTop + h, state.temperature);
}

void DrawDateFace(const ClockState& state, const Canvas& c, const ClockLines& lines, int h, int x, int y) {
    if (state.format.oneLine)
        DrawLine(c.dc, x, y + (c.height - h) / 2, lines.line1);
    else
        DrawTwoRows(c, lines, h, x, y);
}

void DrawWeatherFace(const ClockState& state, const Canvas& c, int h, int x, int y) {
    state.icon.Draw(c.dc, x, y + (c.height - kIconSize) / 2, kIconSize);
    DrawLine(c.dc, x + kWeatherIndent, y + (c.height - 2 * h) / 2, state.weather);
    DrawLine(c.dc, x + kWeatherIndent, y + (c.height - 2 * h) / 2 + h, state.temperature);
}

void DrawSwitching(ClockState& state, const Canvas& c, const ClockLines& lines, int h) {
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

void DrawFaces(ClockState& state, HWND clock, HDC paintDc, const Canvas& canvas) {
    CopyBackground(clock, paintDc, canvas);
    ClockLines lines = RenderLines(state);
    const int h = TextSize(canvas.dc, lines.line1).cy;
    RemoveZz(lines.line1);
    RemoveZz(lines.line2);
    if (!state.weatherHeld)
        DrawPlain(state, canvas, lines, h);
    else if (state.weatherFaceOn == 0)
        DrawTwoRows(canvas, lines, h);
    else if (canvas.height > 4 * h)
        DrawStacked(state, canvas, lines, h);
    else
        DrawSwitching(state, canvas, lines, h);
}

}  // namespace

void PaintClock(ClockState& state, HWND clock, HDC paintDc) noexcept {
    RECT client{};
    GetClientRect(clock, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    win::MemoryDc dc(CreateCompatibleDC(nullptr));
    win::Bitmap bitmap(CreateCompatibleBitmap(paintDc, width, height));
    if (!dc || !bitmap) return;
    {
        win::SelectGuard selectBitmap(dc.get(), bitmap.get());
        win::SelectGuard selectFont(dc.get(), state.font.get());
        SetTextColor(dc.get(), RGB(255, 255, 255));
        SetBkMode(dc.get(), TRANSPARENT);
        const Canvas canvas{dc.get(), width, height};
        try {
            DrawFaces(state, clock, paintDc, canvas);
        } catch (...) {
            // Out of memory: show what was drawn so far.
        }
        BitBlt(paintDc, 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
    }
}

}  // namespace zentick
