// Saving a window's client pixels as a 32-bit top-down BMP: the stand-in
// taskbar saves its clock this way, and the Windows tests their own windows.
#pragma once

#include <windows.h>

#include <string>

namespace standin {

inline bool WriteBmp(const std::wstring& path, const void* pixels, int width, int height) {
    const DWORD imageBytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + imageBytes;
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(f, &file, sizeof(file), &written, nullptr) &&
                    WriteFile(f, &info, sizeof(info), &written, nullptr) &&
                    WriteFile(f, pixels, imageBytes, &written, nullptr) && written == imageBytes;
    CloseHandle(f);
    return ok;
}

// The client area as it is on screen now.
inline bool SaveClientPixels(HWND hwnd, const std::wstring& path) {
    RECT r{};
    if (!hwnd || !GetClientRect(hwnd, &r)) return false;
    const int w = r.right, h = r.bottom;
    if (w <= 0 || h <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC window = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP dib = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (memory && dib) {
        HGDIOBJ old = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, w, h, window, 0, 0, SRCCOPY);
        GdiFlush();
        ok = WriteBmp(path, bits, w, h);
        SelectObject(memory, old);
    }
    if (dib) DeleteObject(dib);
    if (memory) DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return ok;
}

}  // namespace standin
