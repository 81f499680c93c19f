#include "weather_icon.h"

#include "win_handles.h"

namespace zentick {
namespace {

namespace gdip = Gdiplus::DllExports;

// An icon is a few kilobytes; refuse to pull anything large into the shell.
constexpr DWORD kMaxIconBytes = 4 * 1024 * 1024;

}  // namespace

std::wstring WeatherIconPath(const std::wstring& folder, int iconNumber) {
    return folder + L"resources\\" + std::to_wstring(iconNumber) + L".png";
}

bool WeatherIcon::Load(const std::wstring& path) noexcept {
    Discard();
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxIconBytes)
        return false;
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);
    win::GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory) return false;
    void* data = GlobalLock(memory.get());
    if (!data) return false;
    DWORD read = 0;
    const BOOL ok = ReadFile(file.get(), data, bytes, &read, nullptr);
    GlobalUnlock(memory.get());
    if (!ok || read != bytes) return false;

    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, &stream)) || !stream) return false;
    memory.release();  // the stream frees it
    Gdiplus::GpImage* image = nullptr;
    if (gdip::GdipLoadImageFromStream(stream, &image) != Gdiplus::Ok || !image) {
        stream->Release();
        return false;
    }
    image_ = image;
    stream_ = stream;
    return true;
}

void WeatherIcon::Discard() noexcept {
    if (image_) gdip::GdipDisposeImage(image_);
    if (stream_) stream_->Release();
    image_ = nullptr;
    stream_ = nullptr;
}

void WeatherIcon::Draw(HDC dc, int x, int y, int size) const noexcept {
    if (!image_) return;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (gdip::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok || !graphics) return;
    gdip::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
    gdip::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    gdip::GdipDrawImageRectI(graphics, image_, x, y, size, size);
    gdip::GdipDeleteGraphics(graphics);
}

}  // namespace zentick
