// Reading the 32-bit BMP files that the stand-in taskbar saves, and telling
// its colours apart.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_win {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first

    bool empty() const { return pixels.empty(); }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Image ReadBmp(const std::wstring& path);
// The window's client pixels as they are on screen now, saved as a 32-bit BMP.
bool SaveClientBmp(HWND hwnd, const std::wstring& path);
// The same, read back.
Image CaptureClient(HWND hwnd, const std::wstring& path);
// What the screen shows in `area` (screen coordinates), with every window
// over it as it is drawn there (layered ones too).
Image GrabScreen(const RECT& area);
// The same, saved and read back.
Image CaptureScreen(const RECT& area, const std::wstring& path);
// `image`, opaque, as a PNG named `name` in the tests' output folder.
bool SavePng(const Image& image, const std::wstring& name);

inline int Red(std::uint32_t p) { return (p >> 16) & 0xFF; }
inline int Green(std::uint32_t p) { return (p >> 8) & 0xFF; }
inline int Blue(std::uint32_t p) { return p & 0xFF; }

// The clock's text.
inline bool IsWhite(std::uint32_t p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; }
// The stand-in shell's own clock text.
inline bool IsYellow(std::uint32_t p) { return Red(p) > 200 && Green(p) > 160 && Blue(p) < 90; }
// The test's weather icon.
inline bool IsMagenta(std::uint32_t p) { return Red(p) > 200 && Green(p) < 80 && Blue(p) > 200; }
inline bool IsGreen(std::uint32_t p) { return Red(p) < 80 && Green(p) > 200 && Blue(p) < 80; }

struct Extent {
    int top = -1, bottom = -1, left = -1, right = -1;  // inclusive; -1 when nothing matched
    bool found() const { return top >= 0; }
};

// The bounding box of the pixels in [x0, x1) x [y0, y1) that match `pred`.
template <typename Pred>
Extent Find(const Image& image, Pred pred, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = image.width;
    if (y1 < 0) y1 = image.height;
    Extent e;
    for (int y = std::max(0, y0); y < std::min(y1, image.height); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.width); ++x)
            if (pred(image.At(x, y))) {
                if (e.top < 0 || y < e.top) e.top = y;
                if (y > e.bottom) e.bottom = y;
                if (e.left < 0 || x < e.left) e.left = x;
                if (x > e.right) e.right = x;
            }
    return e;
}

// Rows in [y0, y1) that hold at least one matching pixel.
template <typename Pred>
std::vector<int> RowsWith(const Image& image, Pred pred, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = image.width;
    std::vector<int> rows;
    for (int y = 0; y < image.height; ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.width); ++x)
            if (pred(image.At(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

}  // namespace testing_win
