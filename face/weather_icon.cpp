#include "face/weather_icon.h"

#include "win/gdiplus_handles.h"

namespace face {
namespace {

namespace gdip = Gdiplus::DllExports;

// An icon is a few kilobytes; refuse to pull anything large into the shell
// (or the tray program).
constexpr DWORD kMaxIconBytes = 4 * 1024 * 1024;

}  // namespace

std::wstring WeatherIconPath(const std::wstring& folder, int iconNumber, bool light) {
    return folder + L"resources\\" + std::to_wstring(iconNumber) + (light ? L"-light.png" : L".png");
}

bool WeatherIcon::Load(const std::wstring& path) noexcept { return image_.LoadFile(path, kMaxIconBytes); }

void WeatherIcon::Draw(HDC dc, int x, int y, int size) const noexcept {
    if (!image_) return;
    const win::gdip::Graphics graphics = win::gdip::GraphicsOn(dc);
    if (!graphics) return;
    gdip::GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
    gdip::GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf);
    gdip::GdipDrawImageRectI(graphics.get(), image_.get(), x, y, size, size);
}

}  // namespace face
