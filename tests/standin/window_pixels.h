// Saving a window's client pixels, or what the screen shows over a rectangle,
// as a 32-bit top-down BMP: the stand-in taskbar saves its clock and bars this
// way, and the Windows tests their own windows.
#pragma once

#include <windows.h>

#include <string>

#include "win/handles.h"

namespace standin {

inline bool WriteBmp(const std::wstring& path, const void* pixels, int width, int height) {
    const DWORD imageBytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    const BITMAPINFOHEADER info = win::TopDownBitmapInfo(width, height).bmiHeader;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + imageBytes;
    const win::File f(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return false;
    DWORD written = 0;
    return WriteFile(f.get(), &file, sizeof(file), &written, nullptr) &&
           WriteFile(f.get(), &info, sizeof(info), &written, nullptr) &&
           WriteFile(f.get(), pixels, imageBytes, &written, nullptr) && written == imageBytes;
}

// `width` x `height` pixels of `source` from (x, y), as a BMP.
inline bool SaveDcPixels(HDC source, int x, int y, int width, int height, const std::wstring& path, DWORD rop) {
    if (!source || width <= 0 || height <= 0) return false;
    const BITMAPINFO info = win::TopDownBitmapInfo(width, height);
    const win::MemoryDc memory(CreateCompatibleDC(source));
    void* bits = nullptr;
    const win::Bitmap dib(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !dib) return false;
    {
        const win::SelectGuard select(memory.get(), dib.get());
        BitBlt(memory.get(), 0, 0, width, height, source, x, y, rop);
        GdiFlush();
    }
    return WriteBmp(path, bits, width, height);
}

// The client area as it is on screen now.
inline bool SaveClientPixels(HWND hwnd, const std::wstring& path) {
    RECT r{};
    if (!hwnd || !GetClientRect(hwnd, &r)) return false;
    const win::WindowDc window(hwnd);
    return SaveDcPixels(window.get(), 0, 0, r.right, r.bottom, path, SRCCOPY);
}

// The screen over `area` (screen coordinates), every window over it as it is
// drawn there, layered ones too.
inline bool SaveScreenPixels(const RECT& area, const std::wstring& path) {
    const win::WindowDc screen(nullptr);
    return SaveDcPixels(screen.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, path,
                        SRCCOPY | CAPTUREBLT);
}

}  // namespace standin
