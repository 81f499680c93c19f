// Drawing the popup panel: the whole panel is drawn into a memory bitmap and
// handed to the layered window, whose look is the bitmap's per-pixel alpha.
#include "core/calendar_text.h"
#include "core/festivals.h"
#include "online/location.h"
#include "panel/flow_window.h"
#include "panel/panel_text.h"
#include "protocol/product_names.h"
#include "weather/forecast.h"
#include "win/dpi.h"
#include "win/gdiplus_handles.h"

namespace panel {
namespace {

namespace gdip = Gdiplus::DllExports;

constexpr COLORREF kDarkGrey = 0x2D2D2D;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLinkBlue = 0xFF6F15;
constexpr COLORREF kFestivalGold = 0x8AD9FF;      // the calendar page's festival colour, #FFD98A
constexpr Gdiplus::ARGB kUnderline = 0xFF1852C7;  // alpha 255, red 24, green 82, blue 199

struct Column {
    int iconX;
    int labelX;
    int textX;
    const wchar_t* label;
};
constexpr Column kColumns[] = {{35, 70, 5, L"今天"}, {145, 180, 115, L"明天"}, {255, 290, 225, L"后天"}};
constexpr int kIconY = 137, kIconSize = 50;
constexpr int kLabelY = 127, kLabelWidth = 40, kLabelHeight = 30;
constexpr int kTextWidth = 110, kTextHeight = 30;
constexpr int kWeatherY = 187, kTemperatureY = 207, kWindY = 227;

void DrawText(Gdiplus::GpGraphics* g, HDC dc, const RECT& box, COLORREF colour, const std::wstring& text,
              TextAlign align, LONG height) {
    DrawPanelText(g, dc, box.left, box.top, box.right - box.left, box.bottom - box.top, colour, text, align, height);
}

void DrawImage(Gdiplus::GpGraphics* g, const win::GdipImage& image, int x, int y, int width, int height) {
    if (image) gdip::GdipDrawImageRectI(g, image.get(), x, y, width, height);
}

void Underline(Gdiplus::GpGraphics* g, const RECT& link, int length) {
    win::gdip::Pen pen;
    if (gdip::GdipCreatePen1(kUnderline, 1.0f, Gdiplus::UnitPixel, pen.put()) != Gdiplus::Ok) return;
    const auto y = static_cast<float>(link.bottom - 8);
    gdip::GdipDrawLine(g, pen.get(), static_cast<float>(link.left), y, static_cast<float>(link.left + length), y);
}

// Today's festival or solar term, in gold on the band, on the lunar line's
// row just left of it; left out rather than drawn over the lunar text when
// the two do not fit side by side.
void DrawHighlight(Gdiplus::GpGraphics* g, HDC dc, const RECT& lunarBox, const std::wstring& lunar,
                   const std::wstring& highlight) {
    constexpr LONG kHeight = -13;
    constexpr int kGap = 10, kMargin = 10;
    if (highlight.empty()) return;
    // Widths are never negative: adding one half and cutting rounds them.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const auto lunarLeft = lunarBox.right - static_cast<int>(MeasurePanelText(g, dc, lunar, kHeight) + 0.5f);
    const RECT box{kMargin, lunarBox.top, lunarLeft - kGap, lunarBox.bottom};
    if (MeasurePanelText(g, dc, highlight, kHeight) > static_cast<float>(box.right - box.left)) return;
    DrawText(g, dc, box, kFestivalGold, highlight, TextAlign::kFar, kHeight);
}

std::wstring LocationText(const weather::LocationInfo& where) {
    if (!where.city.empty()) return where.province + where.city + where.region + L"      " + where.firstField;
    // Without a place there is no weather: say so, beside the link that sets one.
    if (where.replyUnusable) return L"未能确定所在地，请点“地理位置”设置";
    return where.detectedPlace + L"      " + where.firstField;
}

}  // namespace

void CFlowWindow::Draw() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0) return;
    win::WindowDc windowDc(hwnd());
    if (!windowDc) return;

    // A top-down 32-bit bitmap whose pixels GDI+ draws as premultiplied ARGB,
    // so that the text and the lines carry their alpha to the window too.
    const BITMAPINFO info = win::TopDownBitmapInfo(w, h);
    void* bits = nullptr;
    win::MemoryDc memory(CreateCompatibleDC(windowDc.get()));
    win::Bitmap bitmap(CreateDIBSection(windowDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || !bits) return;
    win::SelectGuard select(memory.get(), bitmap.get());
    {
        win::gdip::Bitmap canvas;
        win::gdip::Graphics graphics;
        if (gdip::GdipCreateBitmapFromScan0(w, h, w * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits),
                                            canvas.put()) != Gdiplus::Ok ||
            gdip::GdipGetImageGraphicsContext(canvas.get(), graphics.put()) != Gdiplus::Ok)
            return;
        gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeHighQuality);
        gdip::GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
        gdip::GdipSetTextRenderingHint(graphics.get(), Gdiplus::TextRenderingHintAntiAlias);
        // Everything below is laid out at 96 DPI; the pictures were drawn
        // for this scale, so they land on whole pixels.
        const float scale = static_cast<float>(dpi_) / static_cast<float>(win::kDefaultDpi);
        gdip::GdipScaleWorldTransform(graphics.get(), scale, scale, Gdiplus::MatrixOrderPrepend);
        Render(graphics.get(), memory.get(), RECT{0, 0, kWidth, kHeight});
    }
    GdiFlush();

    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    POINT origin{0, 0};
    ClientToScreen(hwnd(), &origin);
    SIZE size{w, h};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(hwnd(), windowDc.get(), &origin, &size, memory.get(), &source, 0, &blend, ULW_ALPHA);
}

void CFlowWindow::Render(Gdiplus::GpGraphics* g, HDC dc, const RECT& client) {
    DrawImage(g, background_, 0, 0, kWidth, kHeight);
    DrawImage(g, gear_, settingsArea_.left, settingsArea_.top, settingsArea_.right - settingsArea_.left,
              settingsArea_.bottom - settingsArea_.top);

    // One reading of the clock for every text, so they agree at midnight.
    const core::LocalTime now = core::SystemClock().Now();
    const core::FixedTimeSource at(now);
    const std::wstring date =
        core::PanelDateText(at) + L" " + core::WeekdayText(now.year, now.month, now.day, core::WeekdayForm::kShort);
    const std::wstring lunar = L"农历  " + core::PanelGanzhiText(at) + L"   " + core::PanelLunarText(at) + L" ";
    DrawText(g, dc, {10, 3, 210, 33}, kDarkGrey, kMainWindowTitle, TextAlign::kNear, -13);
    DrawText(g, dc, {0, 32, 218, 72}, kWhite, date, TextAlign::kFar, -18);
    constexpr RECT kLunarBox{0, 57, 218, 97};
    DrawText(g, dc, kLunarBox, kWhite, lunar, TextAlign::kFar, -13);
    DrawHighlight(g, dc, kLunarBox, lunar, core::DayHighlight(now.year, now.month, now.day));
    DrawText(g, dc, {220, 44, 330, 84}, kWhite, core::PanelTimeText(at) + L" ", TextAlign::kCentre, -22);
    DrawText(g, dc, {10, 100, 260, 130}, kDarkGrey, LocationText(weather::Location()), TextAlign::kNear, -13);
    DrawText(g, dc, locationArea_, kLinkBlue, L"地理位置", TextAlign::kNear, -13);
    DrawText(g, dc, webArea_, kLinkBlue, L"网页版天气", TextAlign::kNear, -13);

    const POINT cursor = CursorInClient();
    if (PtInRect(&locationArea_, cursor)) Underline(g, locationArea_, 56);
    if (PtInRect(&webArea_, cursor)) Underline(g, webArea_, 70);

    if (weatherReady_) DrawForecast(g, dc, client);
    DrawDayNotes(g, dc, client);
}

void CFlowWindow::DrawForecast(Gdiplus::GpGraphics* g, HDC dc, const RECT& client) {
    const weather::ForecastState& forecast = forecast_;
    for (std::size_t day = 0; day < 3; ++day) {
        const Column& c = kColumns[day];
        const weather::ForecastDay& f = forecast.days[day];
        DrawImage(g, icons_[day], c.iconX, kIconY, kIconSize, kIconSize);
        DrawText(g, dc, {c.labelX, kLabelY, c.labelX + kLabelWidth, kLabelY + kLabelHeight}, kDarkGrey, c.label,
                 TextAlign::kFar, -12);
        const int x = c.textX, right = c.textX + kTextWidth;
        DrawText(g, dc, {x, kWeatherY, right, kWeatherY + kTextHeight}, kDarkGrey, f.weather, TextAlign::kCentre, -14);
        DrawText(g, dc, {x, kTemperatureY, right, kTemperatureY + kTextHeight}, kDarkGrey, f.temperature,
                 TextAlign::kCentre, -12);
        DrawText(g, dc, {x, kWindY, right, kWindY + kTextHeight}, kDarkGrey, ShortWindText(f.wind), TextAlign::kCentre,
                 -12);
    }
    // One line of advice when the days line takes the row below it.
    DrawText(g, dc, {20, 248, client.right - 10, HasDayNotes() ? 266 : 284}, kDarkGrey,
             std::wstring(kProductTitle) + L"提醒您：" + forecast.reminder, TextAlign::kNear, -13);
    DrawWeatherLines(g, dc);
}

}  // namespace panel
