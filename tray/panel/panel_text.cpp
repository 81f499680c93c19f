/*
 * Makes the panel's five fonts and one string format, then measures and draws single lines with
 * them through GDI+'s flat functions. MeasureWith wraps the measuring as the callback that the
 * layout calls, and Draw later paints the boxes that came out of it. A font or format that could
 * not be made leaves its handle empty; measuring then gives a zero size and drawing does nothing.
 */
#include "panel/panel_text.h"

#include <cmath>

#include "ui/fonts.h"

namespace panel {
namespace {

namespace gdip = Gdiplus::DllExports;

constexpr BYTE kTextAlpha = 250;

constexpr PanelFont kFonts[5] = {PanelFont::kText, PanelFont::kSmall, PanelFont::kWeather, PanelFont::kDate,
                                 PanelFont::kTime};

// The enum's number is the slot in fonts_, so the order of PanelFont decides where each font is
// kept.
std::size_t Index(PanelFont font) { return static_cast<std::size_t>(font); }

}  // namespace

PanelFonts::PanelFonts(HDC dc, UINT dpi) {
    // Stops the build when a font is inserted before kTime: kFonts and fonts_ both have to grow
    // with the enum.
    static_assert(static_cast<int>(PanelFont::kTime) == 4, "one font per slot");
    for (PanelFont kind : kFonts) {
        Font& f = fonts_[Index(kind)];
        const LOGFONTW logFont = ui::IconTitleFont(-FontPixels(kind, dpi));
        f.gdi.reset(CreateFontIndirectW(&logFont));
        if (!f.gdi) continue;
        // GdipCreateFontFromDC takes whatever font is selected into the DC, so the GDI font has to
        // be selected during the call.
        win::SelectGuard select(dc, f.gdi.get());
        if (gdip::GdipCreateFontFromDC(dc, f.font.put()) != Gdiplus::Ok) f.font.reset();
    }
    // The typographic format has no padding around the text: the box the
    // layout measures is the text's own. Trailing blanks count, no line wraps.
    Gdiplus::GpStringFormat* typographic = nullptr;
    // The generic typographic format is one object shared within GDI+, so the flags are set on a
    // clone.
    if (gdip::GdipStringFormatGetGenericTypographic(&typographic) != Gdiplus::Ok ||
        gdip::GdipCloneStringFormat(typographic, format_.put()) != Gdiplus::Ok) {
        format_.reset();
        return;
    }
    // Replaces the flags the clone came with instead of adding to them, so each one wanted is
    // named here.
    gdip::GdipSetStringFormatFlags(format_.get(), Gdiplus::StringFormatFlagsNoWrap |
                                                      Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                                                      Gdiplus::StringFormatFlagsNoClip);
    gdip::GdipSetStringFormatTrimming(format_.get(), Gdiplus::StringTrimmingNone);
}

TextSize PanelFonts::Measure(Gdiplus::GpGraphics* graphics, const std::wstring& text, PanelFont font) const {
    const Font& f = fonts_[Index(font)];
    if (!graphics || !f.font || !format_) return {};
    // An empty rectangle sets no limit, so the text is measured at its natural width.
    const Gdiplus::RectF origin(0, 0, 0, 0);
    Gdiplus::RectF measured;
    gdip::GdipMeasureString(graphics, text.c_str(), static_cast<INT>(text.size()), f.font.get(), &origin, format_.get(),
                            &measured, nullptr, nullptr);
    // Rounded up so that the box is not narrower than the text: 41.2 becomes 42.
    return {static_cast<int>(std::ceil(measured.Width)), static_cast<int>(std::ceil(measured.Height))};
}

void PanelFonts::Draw(Gdiplus::GpGraphics* graphics, const PlacedText& placed, COLORREF colour) const {
    const Font& f = fonts_[Index(placed.font)];
    if (!graphics || !f.font || !format_ || !placed.shown()) return;
    win::gdip::SolidBrush brush;
    // A COLORREF keeps red in its lowest byte and ARGB keeps blue there, so the channels are moved
    // one by one: RGB(0x0A, 0x5A, 0xD4) becomes 0xFA0A5AD4.
    const Gdiplus::ARGB argb = (static_cast<Gdiplus::ARGB>(kTextAlpha) << 24) |
                               (static_cast<Gdiplus::ARGB>(GetRValue(colour)) << 16) |
                               (static_cast<Gdiplus::ARGB>(GetGValue(colour)) << 8) | GetBValue(colour);
    if (gdip::GdipCreateSolidFill(argb, brush.put()) != Gdiplus::Ok) return;
    const RECT& r = placed.box;
    const Gdiplus::RectF box(static_cast<float>(r.left), static_cast<float>(r.top),
                             static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top));
    gdip::GdipDrawString(graphics, placed.text.c_str(), static_cast<INT>(placed.text.size()), f.font.get(), &box,
                         format_.get(), brush.get());
}

// The returned function holds a reference to `fonts` and the bare `graphics` pointer, so both must
// outlive it.
PanelMeasure MeasureWith(const PanelFonts& fonts, Gdiplus::GpGraphics* graphics) {
    return [&fonts, graphics](const std::wstring& text, PanelFont font) { return fonts.Measure(graphics, text, font); };
}

std::wstring ShortWindText(const std::wstring& wind) {
    const std::size_t turn = wind.find(L'转');
    // A 转 in first place is not a cut, since nothing would be left to show.
    return turn != std::wstring::npos && turn > 0 ? wind.substr(0, turn) : wind;
}

}  // namespace panel
