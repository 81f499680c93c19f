/*
 * Decodes an image from bytes, a file or a resource by one path: a loader drops the old image,
 * gets the bytes into movable global memory, and passes that to Decode, which wraps it in a stream
 * for GDI+. Stream and image are kept together because GDI+ may go on reading the stream while the
 * image lives. GDI+ must be started before anything is loaded.
 */
#include "win/gdip_image.h"

#include <cstring>
#include <utility>

namespace win {

bool GdipImage::Decode(GlobalMemory memory) noexcept {
    ComPtr<IStream> stream;
    // Until this succeeds `memory` still owns the block, so release() waits for the check: sooner
    // would leak it on failure.
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.put())) || !stream) return false;
    memory.release();  // the stream frees it
    gdip::Image image;
    if (gdip::flat::GdipLoadImageFromStream(stream.get(), image.put()) != Gdiplus::Ok || !image) return false;
    // Both members are empty here because each loader calls Reset first; otherwise this move would
    // release the old stream while the old image still used it.
    stream_ = std::move(stream);
    image_ = std::move(image);
    return true;
}

bool GdipImage::LoadBytes(const void* bytes, DWORD size) noexcept {
    Reset();
    if (!bytes || size == 0) return false;
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
    void* data = memory ? GlobalLock(memory.get()) : nullptr;
    if (!data) return false;
    std::memcpy(data, bytes, size);
    GlobalUnlock(memory.get());
    return Decode(std::move(memory));
}

bool GdipImage::LoadFile(const std::wstring& path, DWORD maxBytes) noexcept {
    Reset();
    File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    // The bound is itself a DWORD, so a size that passes survives the cast below.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > maxBytes) return false;
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    void* data = memory ? GlobalLock(memory.get()) : nullptr;
    if (!data) return false;
    DWORD read = 0;
    const BOOL ok = ReadFile(file.get(), data, bytes, &read, nullptr);
    GlobalUnlock(memory.get());
    return ok && read == bytes && Decode(std::move(memory));
}

bool GdipImage::LoadResource(HMODULE module, UINT id, const wchar_t* type) noexcept {
    Reset();
    if (!module) module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes && LoadBytes(bytes, SizeofResource(module, found));
}

HBITMAP GdipImage::ToHbitmap(Gdiplus::ARGB background) const noexcept {
    HBITMAP bitmap = nullptr;
    // Every PNG decodes into a bitmap, the only kind that converts.
    if (!image_ || gdip::flat::GdipCreateHBITMAPFromBitmap(static_cast<Gdiplus::GpBitmap*>(image_.get()), &bitmap,
                                                           background) != Gdiplus::Ok)
        return nullptr;
    return bitmap;
}

void GdipImage::Reset() noexcept {
    image_.reset();
    stream_.reset();
}

}  // namespace win
