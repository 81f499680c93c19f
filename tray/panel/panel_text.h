// The panel's texts as GDI+ measures and draws them, in its fonts at a DPI,
// and its short forms of forecast texts.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <array>
#include <string>

#include "panel/panel_layout.h"
#include "win/gdiplus_handles.h"
#include "win/handles.h"

namespace panel {

// The icon-title font in each of the panel's sizes at `dpi`, made on `dc`
// for GDI+, for one drawing (or one layout): measured and drawn with the same
// format, on one line, never wrapped, so that what the layout measured is
// what is drawn.
class PanelFonts {
public:
    PanelFonts(HDC dc, UINT dpi);
    PanelFonts(const PanelFonts&) = delete;
    PanelFonts& operator=(const PanelFonts&) = delete;

    // Pixels, rounded up; nothing when the font could not be made.
    TextSize Measure(Gdiplus::GpGraphics* graphics, const std::wstring& text, PanelFont font) const;
    // `placed` in `colour` (a COLORREF), at alpha 250.
    void Draw(Gdiplus::GpGraphics* graphics, const PlacedText& placed, COLORREF colour) const;

private:
    struct Font {
        win::Font gdi;  // lives as long as the GDI+ font made from it
        win::gdip::Font font;
    };
    std::array<Font, 5> fonts_;
    win::gdip::StringFormat format_;
};

// The measuring of `fonts` on `graphics`, for LayOutPanel.
PanelMeasure MeasureWith(const PanelFonts& fonts, Gdiplus::GpGraphics* graphics);

// The wind text as the panel shows it: up to the first "转" when that comes
// after the first character (北风3-4级转微风 -> 北风3-4级), otherwise whole.
std::wstring ShortWindText(const std::wstring& wind);

}  // namespace panel
