// The panel's lines under the forecast: the reading of now or the age of
// what is shown, the first warning in force in its colour, and whose data it
// is, at the bottom left.
#include "core/local_time.h"
#include "panel/flow_window.h"
#include "panel/panel_text.h"
#include "weather/weather_lines.h"

namespace panel {
namespace {

constexpr COLORREF kDarkGrey = 0x2D2D2D;
constexpr COLORREF kCreditGrey = 0x8C8C8C;

// The warning's level colour, dark enough to read on the white card.
COLORREF LevelColour(const std::wstring& level) {
    if (level == L"蓝色") return RGB(0x1E, 0x5A, 0xD2);
    if (level == L"黄色") return RGB(0xC8, 0x96, 0x00);
    if (level == L"橙色") return RGB(0xF0, 0x6E, 0x00);
    if (level == L"红色") return RGB(0xDC, 0x1E, 0x1E);
    return kDarkGrey;
}

void Line(Gdiplus::GpGraphics* g, HDC dc, const RECT& box, COLORREF colour, const std::wstring& text) {
    DrawPanelText(g, dc, box.left, box.top, box.right - box.left, box.bottom - box.top, colour, text, TextAlign::kNear,
                  -12);
}

std::tm LocalNow() {
    const core::LocalTime t = core::SystemClock().Now();
    std::tm now{};
    now.tm_year = t.year - 1900;
    now.tm_mon = t.month - 1;
    now.tm_mday = t.day;
    now.tm_hour = t.hour;
    now.tm_min = t.minute;
    return now;
}

}  // namespace

void CFlowWindow::DrawWeatherLines(Gdiplus::GpGraphics* g, HDC dc) {
    const std::tm now = LocalNow();
    Line(g, dc, {10, 284, 330, 302}, kDarkGrey, weather::NowLine(forecast_, now));
    if (!forecast_.warnings.empty()) {
        const weather::WeatherWarning& first = forecast_.warnings.front();
        std::wstring line = weather::WarningLine(first, now);
        if (forecast_.warnings.size() > 1) line += L" 等" + std::to_wstring(forecast_.warnings.size()) + L"条";
        Line(g, dc, warningArea_, LevelColour(first.level), line);
    }
    // On the web-weather link's line, left of it.
    Line(g, dc, {10, 317, 245, 347}, kCreditGrey, weather::CreditLine(forecast_.source));
}

}  // namespace panel
