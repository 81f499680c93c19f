// Text drawing shared by the popup panel and the settings dialog, and the
// panel's short forms of forecast texts.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

namespace panel {

enum class TextAlign { kNear = 0, kCentre = 1, kFar = 2 };

// Draws `text` in the box (x, y, width, height) with the icon-title font at
// `fontHeight`, vertically centred on its measured height, in `colour`
// (a COLORREF) at alpha 250, cut with an ellipsis at a word when too long.
void DrawPanelText(Gdiplus::GpGraphics* graphics, HDC dc, int x, int y, int width, int height, COLORREF colour,
                   const std::wstring& text, TextAlign align, LONG fontHeight);

// The width `text` takes when drawn so, in pixels; 0 when it cannot be measured.
float MeasurePanelText(Gdiplus::GpGraphics* graphics, HDC dc, const std::wstring& text, LONG fontHeight);

// The wind text as the panel shows it: up to the first "转" when that comes
// after the first character (北风3-4级转微风 -> 北风3-4级), otherwise whole.
std::wstring ShortWindText(const std::wstring& wind);

}  // namespace panel
