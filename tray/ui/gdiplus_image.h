// GDI+ images owned by the program: decoded from a copy of their bytes (a
// PNG resource or a file), which they keep until they go.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

namespace ui {

class GdiplusImage {
public:
    GdiplusImage() = default;
    ~GdiplusImage() { Reset(); }
    GdiplusImage(GdiplusImage&& other) noexcept;
    GdiplusImage& operator=(GdiplusImage&& other) noexcept;
    GdiplusImage(const GdiplusImage&) = delete;
    GdiplusImage& operator=(const GdiplusImage&) = delete;

    // A resource of type "PNG" in the program.
    static GdiplusImage FromPngResource(UINT id);
    // A whole file; an image nobody can decode (or no file) gives an empty one.
    static GdiplusImage FromFile(const std::wstring& path);
    static GdiplusImage FromBytes(const void* bytes, std::size_t size);

    Gdiplus::GpImage* get() const { return image_; }
    explicit operator bool() const { return image_ != nullptr; }
    void Reset();

    // A bitmap for menus and the like; `background` fills transparent parts
    // (ARGB). Null when there is no image. The caller owns the bitmap.
    HBITMAP ToHbitmap(Gdiplus::ARGB background) const;

private:
    Gdiplus::GpImage* image_ = nullptr;
    IStream* stream_ = nullptr;
};

}  // namespace ui
