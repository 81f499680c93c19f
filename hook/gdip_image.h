// A GDI+ image decoded from a copy of its bytes in memory, so that no file
// or resource is held while the image lives. Both deliverables use it.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "win_handles.h"

namespace win {

class GdipImage {
public:
    GdipImage() noexcept = default;
    ~GdipImage() { Reset(); }
    GdipImage(GdipImage&& other) noexcept;
    GdipImage& operator=(GdipImage&& other) noexcept;
    GdipImage(const GdipImage&) = delete;
    GdipImage& operator=(const GdipImage&) = delete;

    // Each replaces the image; false (and no image) when nothing decodes.
    bool LoadBytes(const void* bytes, DWORD size) noexcept;
    // Files larger than `maxBytes` are refused unread.
    bool LoadFile(const std::wstring& path, DWORD maxBytes) noexcept;
    // A resource of `module` (null: the program) with the given type.
    bool LoadResource(HMODULE module, UINT id, const wchar_t* type) noexcept;
    void Reset() noexcept;
    // A bitmap for menus and the like; `background` fills transparent parts
    // (ARGB). Null without an image. The caller owns the bitmap.
    HBITMAP ToHbitmap(Gdiplus::ARGB background) const noexcept;

    Gdiplus::GpImage* get() const noexcept { return image_; }
    explicit operator bool() const noexcept { return image_ != nullptr; }

private:
    bool Decode(GlobalMemory memory) noexcept;

    Gdiplus::GpImage* image_ = nullptr;
    IStream* stream_ = nullptr;  // the bytes the image decodes from
};

}  // namespace win
