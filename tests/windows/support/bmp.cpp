#include "bmp.h"

namespace testing_win {

Image ReadBmp(const std::wstring& path) {
    Image image;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return image;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    DWORD read = 0;
    bool ok = ReadFile(f, &file, sizeof(file), &read, nullptr) && read == sizeof(file) &&
              ReadFile(f, &info, sizeof(info), &read, nullptr) && read == sizeof(info) && file.bfType == 0x4D42 &&
              info.biBitCount == 32 && info.biWidth > 0 && info.biWidth < 10000 && info.biHeight != 0 &&
              info.biHeight > -10000 && info.biHeight < 10000;
    if (ok) {
        const int w = info.biWidth, h = info.biHeight < 0 ? -info.biHeight : info.biHeight;
        std::vector<std::uint32_t> raw(static_cast<std::size_t>(w) * h);
        SetFilePointer(f, static_cast<LONG>(file.bfOffBits), nullptr, FILE_BEGIN);
        const DWORD bytes = static_cast<DWORD>(raw.size() * 4);
        if (ReadFile(f, raw.data(), bytes, &read, nullptr) && read == bytes) {
            image.width = w;
            image.height = h;
            image.pixels.resize(raw.size());
            for (int y = 0; y < h; ++y) {
                const int src = info.biHeight < 0 ? y : h - 1 - y;
                for (int x = 0; x < w; ++x)
                    image.pixels[static_cast<std::size_t>(y) * w + x] = raw[static_cast<std::size_t>(src) * w + x] & 0xFFFFFF;
            }
        }
    }
    CloseHandle(f);
    return image;
}

bool SaveClientBmp(HWND hwnd, const std::wstring& path) {
    RECT r{};
    GetClientRect(hwnd, &r);
    const int w = r.right, h = r.bottom;
    if (w <= 0 || h <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC window = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP dib = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (memory && dib) {
        HGDIOBJ old = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, w, h, window, 0, 0, SRCCOPY);
        GdiFlush();
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
        file.bfSize = file.bfOffBits + static_cast<DWORD>(w * h * 4);
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ok = WriteFile(f, &file, sizeof(file), &written, nullptr) &&
                 WriteFile(f, &info.bmiHeader, sizeof(info.bmiHeader), &written, nullptr) &&
                 WriteFile(f, bits, static_cast<DWORD>(w * h * 4), &written, nullptr);
            CloseHandle(f);
        }
        SelectObject(memory, old);
    }
    if (dib) DeleteObject(dib);
    if (memory) DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return ok;
}

Image CaptureClient(HWND hwnd, const std::wstring& path) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!SaveClientBmp(hwnd, path)) return {};
    return ReadBmp(path);
}

}  // namespace testing_win
