#include "panel/panel_text.h"

#include "ui/fonts.h"
#include "win/gdiplus_handles.h"
#include "win/handles.h"

namespace panel {
namespace {

namespace gdip = Gdiplus::DllExports;

constexpr BYTE kTextAlpha = 250;

Gdiplus::StringAlignment ToGdiplus(TextAlign align) {
    switch (align) {
        case TextAlign::kCentre: return Gdiplus::StringAlignmentCenter;
        case TextAlign::kFar: return Gdiplus::StringAlignmentFar;
        case TextAlign::kNear: break;
    }
    return Gdiplus::StringAlignmentNear;
}

// The icon-title font at a height, as GDI+ draws it on `dc`; the GDI font it
// was made from lives as long as the GDI+ one.
struct PanelFont {
    win::Font gdi;
    win::gdip::Font font;

    PanelFont(HDC dc, LONG height) {
        const LOGFONTW logFont = ui::IconTitleFont(height);
        gdi.reset(CreateFontIndirectW(&logFont));
        if (!gdi) return;
        win::SelectGuard select(dc, gdi.get());
        if (gdip::GdipCreateFontFromDC(dc, font.put()) != Gdiplus::Ok) font.reset();
    }
    explicit operator bool() const { return static_cast<bool>(font); }
};

Gdiplus::RectF Measure(Gdiplus::GpGraphics* graphics, const PanelFont& font, const std::wstring& text) {
    const Gdiplus::RectF origin(0, 0, 0, 0);
    Gdiplus::RectF measured;
    gdip::GdipMeasureString(graphics, text.c_str(), static_cast<INT>(text.size()), font.font.get(), &origin, nullptr,
                            &measured, nullptr, nullptr);
    return measured;
}

}  // namespace

float MeasurePanelText(Gdiplus::GpGraphics* graphics, HDC dc, const std::wstring& text, LONG fontHeight) {
    if (!graphics || !dc || text.empty()) return 0;
    const PanelFont font(dc, fontHeight);
    return font ? Measure(graphics, font, text).Width : 0;
}

void DrawPanelText(Gdiplus::GpGraphics* graphics, HDC dc, int x, int y, int width, int height, COLORREF colour,
                   const std::wstring& text, TextAlign align, LONG fontHeight) {
    if (!graphics || !dc || text.empty()) return;
    const PanelFont font(dc, fontHeight);
    if (!font) return;

    const Gdiplus::RectF measured = Measure(graphics, font, text);
    float offset = (static_cast<float>(height) - static_cast<float>(static_cast<int>(measured.Height + 1))) * 0.5f;
    if (offset < 0) offset = 0;

    win::gdip::SolidBrush brush;
    const Gdiplus::ARGB argb = (static_cast<Gdiplus::ARGB>(kTextAlpha) << 24) |
                               (static_cast<Gdiplus::ARGB>(GetRValue(colour)) << 16) |
                               (static_cast<Gdiplus::ARGB>(GetGValue(colour)) << 8) | GetBValue(colour);
    win::gdip::StringFormat format;
    if (gdip::GdipCreateSolidFill(argb, brush.put()) != Gdiplus::Ok ||
        gdip::GdipCreateStringFormat(0, LANG_NEUTRAL, format.put()) != Gdiplus::Ok)
        return;
    gdip::GdipSetStringFormatAlign(format.get(), ToGdiplus(align));
    gdip::GdipSetStringFormatTrimming(format.get(), Gdiplus::StringTrimmingEllipsisWord);
    const Gdiplus::RectF box(static_cast<float>(x), static_cast<float>(y) + offset, static_cast<float>(width),
                             static_cast<float>(height));
    gdip::GdipDrawString(graphics, text.c_str(), static_cast<INT>(text.size()), font.font.get(), &box, format.get(),
                         brush.get());
}

std::wstring ShortWindText(const std::wstring& wind) {
    const std::size_t turn = wind.find(L'转');
    return turn != std::wstring::npos && turn > 0 ? wind.substr(0, turn) : wind;
}

}  // namespace panel
