// A GDI+ image decoded from a copy of its bytes in memory, so that no file
// or resource is held while the image lives. Both programs use it.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "win/gdiplus_handles.h"
#include "win/handles.h"

namespace win {

class GdipImage {
public:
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

    Gdiplus::GpImage* get() const noexcept { return image_.get(); }
    explicit operator bool() const noexcept { return static_cast<bool>(image_); }

private:
    bool Decode(GlobalMemory memory) noexcept;

    // The image goes first: it decodes from the stream's bytes.
    ComPtr<IStream> stream_;
    gdip::Image image_;
};

}  // namespace win
