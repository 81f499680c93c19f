#include "weather_icon.h"

namespace zentick {

namespace gdip = Gdiplus::DllExports;

std::wstring WeatherIconPath(const std::wstring& folder, int iconNumber) {
    return folder + L"resources\\" + std::to_wstring(iconNumber) + L".png";
}

bool WeatherIcon::Load(const std::wstring& path) noexcept {
    try {
        image_ = win::GdiplusImage::FromFile(path);
    } catch (...) {
        image_.Reset();
    }
    return IsLoaded();
}

void WeatherIcon::Draw(HDC dc, int x, int y, int size) const noexcept {
    if (!image_) return;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (gdip::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok || !graphics) return;
    gdip::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
    gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    gdip::GdipDrawImageRectI(graphics, image_.get(), x, y, size, size);
    gdip::GdipDeleteGraphics(graphics);
}

}  // namespace zentick
