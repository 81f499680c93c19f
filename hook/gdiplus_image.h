// GDI+ images decoded from a copy of their bytes (a resource or a whole
// file), which they keep until they go. Both deliverables use them.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

namespace win {

class GdiplusImage {
public:
    GdiplusImage() = default;
    ~GdiplusImage() { Reset(); }
    GdiplusImage(GdiplusImage&& other) noexcept;
    GdiplusImage& operator=(GdiplusImage&& other) noexcept;
    GdiplusImage(const GdiplusImage&) = delete;
    GdiplusImage& operator=(const GdiplusImage&) = delete;

    // A resource of type `type` in `module`.
    static GdiplusImage FromResource(HMODULE module, UINT id, const wchar_t* type);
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

}  // namespace win
