// The face's two rendered lines and their measurements, for the face's own
// files.
#pragma once

#include <windows.h>

#include <string>

#include "face/clock_face.h"

namespace face {

struct Lines {
    std::wstring line1;
    std::wstring line2;
};
Lines RenderLines(const FaceState& state);
// The lines of the face that shows before a format arrives.
Lines BuiltInLines();
std::wstring ShownText(const Lines& lines);
void RemoveZz(std::wstring& text);
SIZE TextSize(HDC dc, const std::wstring& text) noexcept;
void DrawLine(HDC dc, int x, int y, const std::wstring& text) noexcept;
// The font the face draws in: FitHeight's, else the face's own.
HFONT DrawingFont(const FaceState& state) noexcept;
// The two lines as one row, and the weather face's texts as one ("阴 31℃ ·
// 27~32℃").
std::wstring OneRow(const Lines& lines);
std::wstring WeatherRow(const FaceState& state);
// The weather icon's side in a clock `height` pixels high (0: not known): the
// face's, or less on a bar too thin for it, a pixel free above and below.
int IconSide(const FaceState& state, int height) noexcept;
// Where the weather texts start: after the icon and a gap, both scaled.
int WeatherIndent(const FaceState& state, int iconSide) noexcept;

}  // namespace face
