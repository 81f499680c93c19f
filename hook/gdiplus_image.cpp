#include "gdiplus_image.h"

#include <cstring>
#include <utility>

#include "win_handles.h"

namespace win {
namespace {

namespace gdip = Gdiplus::DllExports;

// Pictures and icons are a few kilobytes; never pull in more than this.
constexpr DWORD kMaxImageBytes = 4 * 1024 * 1024;

}  // namespace

GdiplusImage::GdiplusImage(GdiplusImage&& other) noexcept
    : image_(std::exchange(other.image_, nullptr)), stream_(std::exchange(other.stream_, nullptr)) {}

GdiplusImage& GdiplusImage::operator=(GdiplusImage&& other) noexcept {
    if (this != &other) {
        Reset();
        image_ = std::exchange(other.image_, nullptr);
        stream_ = std::exchange(other.stream_, nullptr);
    }
    return *this;
}

void GdiplusImage::Reset() {
    if (image_) gdip::GdipDisposeImage(image_);
    if (stream_) stream_->Release();
    image_ = nullptr;
    stream_ = nullptr;
}

GdiplusImage GdiplusImage::FromBytes(const void* bytes, std::size_t size) {
    GdiplusImage result;
    if (!bytes || size == 0 || size > kMaxImageBytes) return result;
    win::GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!memory) return result;
    void* target = GlobalLock(memory.get());
    if (!target) return result;
    std::memcpy(target, bytes, size);
    GlobalUnlock(memory.get());
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, &stream)) || !stream) return result;
    memory.release();  // the stream frees it
    Gdiplus::GpImage* image = nullptr;
    if (gdip::GdipLoadImageFromStream(stream, &image) != Gdiplus::Ok || !image) {
        stream->Release();
        return result;
    }
    result.image_ = image;
    result.stream_ = stream;
    return result;
}

GdiplusImage GdiplusImage::FromResource(HMODULE module, UINT id, const wchar_t* type) {
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return FromBytes(bytes, bytes ? SizeofResource(module, found) : 0);
}

GdiplusImage GdiplusImage::FromFile(const std::wstring& path) {
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxImageBytes)
        return {};
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
        return {};
    return FromBytes(bytes.data(), bytes.size());
}

HBITMAP GdiplusImage::ToHbitmap(Gdiplus::ARGB background) const {
    if (!image_) return nullptr;
    HBITMAP bitmap = nullptr;
    // Only bitmaps convert; every PNG decodes into one.
    if (gdip::GdipCreateHBITMAPFromBitmap(static_cast<Gdiplus::GpBitmap*>(image_), &bitmap, background) !=
        Gdiplus::Ok)
        return nullptr;
    return bitmap;
}

}  // namespace win
