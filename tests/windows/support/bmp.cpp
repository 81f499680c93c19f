#include "bmp.h"

#include "tests/standin/window_pixels.h"

namespace testing_win {

Image ReadBmp(const std::wstring& path) {
    Image image;
    const win::File owned(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!owned) return image;
    const HANDLE f = owned.get();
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
                    image.pixels[static_cast<std::size_t>(y) * w + x] =
                        raw[static_cast<std::size_t>(src) * w + x] & 0xFFFFFF;
            }
        }
    }
    return image;
}

bool SaveClientBmp(HWND hwnd, const std::wstring& path) { return standin::SaveClientPixels(hwnd, path); }

Image CaptureClient(HWND hwnd, const std::wstring& path) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!SaveClientBmp(hwnd, path)) return {};
    return ReadBmp(path);
}

Image CaptureScreen(const RECT& area, const std::wstring& path) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return {};
    const BITMAPINFO info = win::TopDownBitmapInfo(w, h);
    const win::WindowDc screen(nullptr);
    if (!screen) return {};
    const win::MemoryDc memory(CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    const win::Bitmap dib(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !dib) return {};
    {
        const win::SelectGuard select(memory.get(), dib.get());
        BitBlt(memory.get(), 0, 0, w, h, screen.get(), area.left, area.top, SRCCOPY | CAPTUREBLT);
        GdiFlush();
    }
    if (!standin::WriteBmp(path, bits, w, h)) return {};
    return ReadBmp(path);
}

}  // namespace testing_win
