// The weather icon of the clock face: a PNG file decoded by GDI+ from a copy
// of its bytes in memory, so the file is never held open while the image lives.
#pragma once

#include <windows.h>

#include <string>

#include "win/gdip_image.h"

namespace face {

class WeatherIcon {
public:
    // Replaces the image with the file's; false (and no image) when the file
    // cannot be read or decoded.
    bool Load(const std::wstring& path) noexcept;
    void Discard() noexcept { image_.Reset(); }
    bool IsLoaded() const noexcept { return static_cast<bool>(image_); }
    // Draws the image scaled to size x size with GDI+ on `dc`.
    void Draw(HDC dc, int x, int y, int size) const noexcept;

private:
    win::GdipImage image_;
};

// "%sresources\%d.png" from the tray program's folder and the icon number;
// "%sresources\%d-light.png", the icon in darker shades, for a light taskbar.
std::wstring WeatherIconPath(const std::wstring& folder, int iconNumber, bool light = false);

}  // namespace face
