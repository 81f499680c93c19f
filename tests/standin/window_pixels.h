// Saving a window's client pixels as a 32-bit top-down BMP: the stand-in
// taskbar saves its clock this way, and the Windows tests their own windows.
#pragma once

#include <windows.h>

#include <string>

#include "common/win_handles.h"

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

// The client area as it is on screen now.
inline bool SaveClientPixels(HWND hwnd, const std::wstring& path) {
    RECT r{};
    if (!hwnd || !GetClientRect(hwnd, &r)) return false;
    const int w = r.right, h = r.bottom;
    if (w <= 0 || h <= 0) return false;
    const BITMAPINFO info = win::TopDownBitmapInfo(w, h);
    const win::WindowDc window(hwnd);
    if (!window) return false;
    const win::MemoryDc memory(CreateCompatibleDC(window.get()));
    void* bits = nullptr;
    const win::Bitmap dib(CreateDIBSection(window.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !dib) return false;
    {
        const win::SelectGuard select(memory.get(), dib.get());
        BitBlt(memory.get(), 0, 0, w, h, window.get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    return WriteBmp(path, bits, w, h);
}

}  // namespace standin
