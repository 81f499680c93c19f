// Drawing the popup panel: the layout's every part into a memory bitmap of
// premultiplied ARGB, in the window's pixels. The card picture gives the
// frame and the band; the dividers, the days' cards, the badge and the texts
// are drawn where the layout puts them.
#include <algorithm>

#include "panel/panel_frame.h"
#include "panel/panel_text.h"
#include "win/gdiplus_handles.h"

namespace panel {
namespace {

namespace gdip = Gdiplus::DllExports;

// COLORREF holds red in its low byte and ARGB holds blue there, so the channels are moved one by
// one and alpha is set to full: RGB(255, 128, 0), which is 0x000080FF, becomes 0xFFFF8000.
Gdiplus::ARGB Opaque(COLORREF c) {
    return 0xFF000000u | (static_cast<Gdiplus::ARGB>(GetRValue(c)) << 16) |
           (static_cast<Gdiplus::ARGB>(GetGValue(c)) << 8) | GetBValue(c);
}

Gdiplus::RectF ToRectF(const RECT& r) {
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
            static_cast<float>(r.bottom - r.top)};
}

// Applied to the measuring graphics as well as the drawing one, because the text hint changes text
// widths and the layout must fit what is drawn. The half pixel offset puts whole coordinates on
// pixel edges, so integer rectangles fill whole pixels. Text is smoothed in greys, as ClearType
// needs an opaque ground.
void SetUp(Gdiplus::GpGraphics* g) {
    gdip::GdipSetSmoothingMode(g, Gdiplus::SmoothingModeHighQuality);
    gdip::GdipSetInterpolationMode(g, Gdiplus::InterpolationModeHighQualityBicubic);
    gdip::GdipSetPixelOffsetMode(g, Gdiplus::PixelOffsetModeHalf);
    gdip::GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAlias);
}

void Fill(Gdiplus::GpGraphics* g, const RECT& r, COLORREF colour) {
    win::gdip::SolidBrush brush;
    if (gdip::GdipCreateSolidFill(Opaque(colour), brush.put()) != Gdiplus::Ok) return;
    gdip::GdipFillRectangleI(g, brush.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A rectangle with round corners of `radius`, its edges on `r`'s.
win::gdip::Path RoundedPath(const RECT& r, float radius) {
    win::gdip::Path path;
    if (gdip::GdipCreatePath(Gdiplus::FillModeAlternate, path.put()) != Gdiplus::Ok) return path;
    const Gdiplus::RectF f = ToRectF(r);
    // The corner's diameter never exceeds a side, so the arcs cannot overlap: radius 6 on a 40 by
    // 10 box gives 10, not 12, and the short ends become half circles.
    const float d = std::min({2 * radius, f.Width, f.Height});
    // Clockwise from the top left, a quarter turn each; GDI+ joins one arc's end to the next one's
    // start with a straight line, and closing the figure adds the left edge.
    gdip::GdipAddPathArc(path.get(), f.X, f.Y, d, d, 180, 90);
    gdip::GdipAddPathArc(path.get(), f.X + f.Width - d, f.Y, d, d, 270, 90);
    gdip::GdipAddPathArc(path.get(), f.X + f.Width - d, f.Y + f.Height - d, d, d, 0, 90);
    gdip::GdipAddPathArc(path.get(), f.X, f.Y + f.Height - d, d, d, 90, 90);
    gdip::GdipClosePathFigure(path.get());
    return path;
}

void FillRounded(Gdiplus::GpGraphics* g, const RECT& r, float radius, Gdiplus::GpBrush* brush) {
    const win::gdip::Path path = RoundedPath(r, radius);
    if (path) gdip::GdipFillPath(g, brush, path.get());
}

void DrawImage(Gdiplus::GpGraphics* g, const win::GdipImage* image, const RECT& r) {
    if (image && *image) gdip::GdipDrawImageRectI(g, image->get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The card picture cut in three across: its top and its bottom edge as they
// are (scaled to the panel's width), its plain middle stretched between.
void DrawCard(Gdiplus::GpGraphics* g, const win::GdipImage* card, const PanelLayout& l) {
    if (!card || !*card) return;
    UINT pw = 0, ph = 0;
    gdip::GdipGetImageWidth(card->get(), &pw);
    gdip::GdipGetImageHeight(card->get(), &ph);
    if (pw == 0 || ph == 0) return;
    // The same factor is used down as across, so the edges keep their proportions: a picture 600
    // wide in a panel of 300 gives 2, and a top of 40 window pixels takes the picture's first 80
    // rows.
    const float scale = static_cast<float>(pw) / static_cast<float>(l.width);  // picture pixels per window pixel
    const auto w = static_cast<float>(l.width), h = static_cast<float>(l.height);
    const float top = static_cast<float>(l.pictureTop), bottom = static_cast<float>(l.pictureBottom);
    // Sampled beyond its edges, a part blends in no transparent rim.
    win::gdip::ImageAttributes edges;
    if (gdip::GdipCreateImageAttributes(edges.put()) == Gdiplus::Ok)
        gdip::GdipSetImageAttributesWrapMode(edges.get(), Gdiplus::WrapModeTileFlipXY, 0, FALSE);
    auto part = [&](float y, float height, float sourceY, float sourceHeight) {
        gdip::GdipDrawImageRectRect(g, card->get(), 0, y, w, height, 0, sourceY, static_cast<float>(pw), sourceHeight,
                                    Gdiplus::UnitPixel, edges.get(), nullptr, nullptr);
    };
    const float middle = static_cast<float>(ph) / 2;
    part(0, top, 0, top * scale);
    // The middle is stretched from two rows about the picture's centre, rows 199 and 200 of a
    // picture 400 high, so whatever those rows show is repeated all the way down.
    part(top, h - top - bottom, middle - 1, 2);
    part(h - bottom, bottom, static_cast<float>(ph) - bottom * scale, bottom * scale);
}

void DrawDayCard(Gdiplus::GpGraphics* g, const PanelFonts& fonts, const PanelLayout::Card& card,
                 const win::GdipImage& icon, const PanelPalette& p, const PanelLayout& l) {
    // Six pixels at 96 dpi, 9 at 144.
    const float radius = static_cast<float>(l.dpi) * 6 / 96;
    win::gdip::SolidBrush border;
    win::gdip::LineGradient tile;
    const Gdiplus::GpPointF from(0, static_cast<float>(card.box.top)), to(0, static_cast<float>(card.box.bottom));
    if (gdip::GdipCreateSolidFill(Opaque(p.tileBorder), border.put()) != Gdiplus::Ok ||
        gdip::GdipCreateLineBrush(&from, &to, Opaque(p.tileTop), Opaque(p.tileBottom), Gdiplus::WrapModeTileFlipXY,
                                  tile.put()) != Gdiplus::Ok)
        return;
    // The border as the rim left around a smaller fill: whole pixels wide at every scale.
    FillRounded(g, card.box, radius, border.get());
    RECT inside = card.box;
    // The inner radius shrinks by the rim's width, so both curves share a centre: with a line of 1
    // the corner goes from 6 to 5 and the rim stays even.
    InflateRect(&inside, -l.line, -l.line);
    FillRounded(g, inside, radius - static_cast<float>(l.line), tile.get());
    DrawImage(g, &icon, card.icon);
    for (const PlacedText* t : {&card.label, &card.weather, &card.temperature, &card.wind}) fonts.Draw(g, *t, p.text);
}

// The almanac's line with its marks 宜 and 忌 in their colours, the lists in
// the text's.
void DrawAlmanac(Gdiplus::GpGraphics* g, const PanelFonts& fonts, const PanelLayout& l, const PanelPalette& p) {
    const PlacedText& line = l.almanac;
    // A mark position past the text means there is no second mark to colour, and the line is not
    // drawn. The test also keeps each cut within the text, as substr needs.
    if (!line.shown() || l.badMark >= line.text.size()) return;
    // Four pieces: the first character, the text up to the second mark, that mark, and the rest.
    // For "宜A 忌B" badMark is 3 and the cuts are 0, 1, 3, 4 and 5, giving "宜", "A ", "忌" and "B".
    const std::size_t cuts[] = {0, 1, l.badMark, l.badMark + 1, line.text.size()};
    const COLORREF colours[] = {p.good, p.text, p.bad, p.text};
    PlacedText part = line;
    for (std::size_t i = 0; i < 4; ++i) {
        part.text = line.text.substr(cuts[i], cuts[i + 1] - cuts[i]);
        // Each piece starts after the measured width of all the text before it, not after the sum
        // of the pieces' widths, so rounding does not add up along the line.
        part.box.left = line.box.left + fonts.Measure(g, line.text.substr(0, cuts[i]), line.font).width;
        part.box.right = part.box.left + fonts.Measure(g, part.text, line.font).width;
        fonts.Draw(g, part, colours[i]);
    }
}

void DrawBadge(Gdiplus::GpGraphics* g, const PanelFonts& fonts, const PanelLayout& l, const Badge& colours) {
    win::gdip::SolidBrush fill;
    if (gdip::GdipCreateSolidFill(Opaque(colours.fill), fill.put()) != Gdiplus::Ok) return;
    FillRounded(g, l.badge, static_cast<float>(l.dpi) * 4 / 96, fill.get());
    fonts.Draw(g, l.warning, colours.text);
}

void Underline(Gdiplus::GpGraphics* g, const PlacedText& link, const PanelLayout& l, COLORREF colour) {
    const int y = link.box.bottom - l.line;
    Fill(g, {link.box.left, y, link.box.right, y + l.line}, colour);
}

void Paint(Gdiplus::GpGraphics* g, const PanelFonts& fonts, const PanelLayout& l, const PanelContent& c,
           const PanelPalette& p, const PanelPictures& pictures, HotLink hot) {
    // Later drawing covers earlier, so the card picture comes first and the texts follow.
    DrawCard(g, pictures.card, l);
    const int inset = win::Scale(10, l.dpi);
    for (const int y : l.dividers) Fill(g, {inset, y, l.width - inset, y + l.line}, p.divider);
    DrawImage(g, pictures.gear, l.gear);

    fonts.Draw(g, l.title, p.text);
    for (const PlacedText* t : {&l.date, &l.lunar, &l.time}) fonts.Draw(g, *t, p.bandText);
    fonts.Draw(g, l.highlight, p.festival);
    fonts.Draw(g, l.location, p.text);
    fonts.Draw(g, l.locationLink, p.link);
    if (hot == HotLink::kLocation) Underline(g, l.locationLink, l, p.link);

    // Used when no icons are given: DrawImage skips an empty picture. A given set needs an entry
    // for each card.
    static const win::GdipImage kNoIcon;
    for (std::size_t i = 0; i < l.cards.size(); ++i)
        DrawDayCard(g, fonts, l.cards[i], pictures.icons ? (*pictures.icons)[i] : kNoIcon, p, l);
    fonts.Draw(g, l.state, p.text);
    fonts.Draw(g, l.advice, p.text);
    DrawAlmanac(g, fonts, l, p);
    fonts.Draw(g, l.dayNote, p.dayNote);
    fonts.Draw(g, l.countdown, p.secondary);
    fonts.Draw(g, l.now, p.text);
    // The level indexes the palette's badges, so its values must stay in step with their order; it
    // is read only when the warning is shown.
    if (l.warning.shown()) DrawBadge(g, fonts, l, p.badges[static_cast<int>(c.warningLevel)]);
    fonts.Draw(g, l.credit, p.secondary);
    fonts.Draw(g, l.webLink, p.link);
    if (hot == HotLink::kWeb) Underline(g, l.webLink, l, p.link);
}

// A DC and GDI+ graphics to measure on, as the drawing measures.
struct Measuring {
    // The order of the members counts: the graphics is made on the DC and is destroyed before it.
    win::MemoryDc dc{CreateCompatibleDC(nullptr)};
    win::gdip::Graphics graphics = win::gdip::GraphicsOn(dc.get());
    explicit operator bool() const { return dc && graphics; }
};

}  // namespace

PanelLayout PanelFrame::LayOut(const PanelContent& content, UINT dpi) {
    Measuring on;
    // With no graphics to measure on, each text counts as zero sized, so a layout still comes
    // back.
    if (!on) return LayOutPanel(content, dpi, [](const std::wstring&, PanelFont) { return TextSize{}; });
    SetUp(on.graphics.get());
    const PanelFonts fonts(on.dc.get(), dpi);
    return LayOutPanel(content, dpi, MeasureWith(fonts, on.graphics.get()));
}

bool PanelFrame::Draw(const PanelContent& content, UINT dpi, const PanelPalette& palette, const PanelPictures& pictures,
                      HotLink hot) {
    Measuring on;
    if (!on) return false;
    SetUp(on.graphics.get());
    const PanelFonts fonts(on.dc.get(), dpi);
    layout_ = LayOutPanel(content, dpi, MeasureWith(fonts, on.graphics.get()));
    const int w = layout_.width, h = layout_.height;
    // An empty layout has no bitmap to make, and a zero width would also be DrawCard's divisor.
    if (w <= 0 || h <= 0) return false;

    if (!dc_) dc_.reset(CreateCompatibleDC(nullptr));
    const BITMAPINFO info = win::TopDownBitmapInfo(w, h);
    void* bits = nullptr;
    win::Bitmap bitmap(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc_ || !bitmap || !bits) return false;
    SelectObject(dc_.get(), bitmap.get());
    bitmap_ = std::move(bitmap);  // the last one's, no longer selected, goes
    bits_ = bits;
    {
        // GDI+ draws the bitmap's pixels as premultiplied ARGB, so that the
        // text and the lines carry their alpha to the window too.
        win::gdip::Bitmap canvas;
        win::gdip::Graphics graphics;
        // Four bytes a pixel make the stride, 1200 for a width of 300. GDI+ draws straight into
        // the section's memory, without a copy, so the canvas must go before the bitmap does.
        if (gdip::GdipCreateBitmapFromScan0(w, h, w * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits),
                                            canvas.put()) != Gdiplus::Ok ||
            gdip::GdipGetImageGraphicsContext(canvas.get(), graphics.put()) != Gdiplus::Ok)
            return false;
        SetUp(graphics.get());
        Paint(graphics.get(), fonts, layout_, content, palette, pictures, hot);
    }
    // Completes GDI work still queued for the section, so that its pixels can be read directly
    // through bits_.
    GdiFlush();
    return true;
}

}  // namespace panel
