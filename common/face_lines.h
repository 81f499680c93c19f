// The face's two rendered lines and their measurements, for the face's own
// files.
#pragma once

#include <windows.h>

#include <string>

#include "common/clock_face.h"

namespace face {

struct Lines {
    std::wstring line1;
    std::wstring line2;
};
Lines RenderLines(const FaceState& state);
void RemoveZz(std::wstring& text);
SIZE TextSize(HDC dc, const std::wstring& text) noexcept;
void DrawLine(HDC dc, int x, int y, const std::wstring& text) noexcept;

}  // namespace face
