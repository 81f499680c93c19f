#include "bmp.h"

#include <cstring>

#include "support/test_files.h"
#include "tests/standin/window_pixels.h"

namespace testing_win {

Image ReadBmp(const std::wstring& path) {
    Image image;
    const std::string bytes = ReadBytes(path);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    if (bytes.size() < sizeof(file) + sizeof(info)) return image;
    std::memcpy(&file, bytes.data(), sizeof(file));
    std::memcpy(&info, bytes.data() + sizeof(file), sizeof(info));
    if (file.bfType != 0x4D42 || info.biBitCount != 32 || info.biWidth <= 0 || info.biWidth >= 10000 ||
        info.biHeight == 0 || info.biHeight <= -10000 || info.biHeight >= 10000)
        return image;
    const int w = info.biWidth, h = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    if (file.bfOffBits > bytes.size() || (bytes.size() - file.bfOffBits) / 4 < count) return image;
    std::vector<std::uint32_t> raw(count);
    std::memcpy(raw.data(), bytes.data() + file.bfOffBits, count * 4);
    image.width = w;
    image.height = h;
    image.pixels.resize(raw.size());
    for (int y = 0; y < h; ++y) {
        const int src = info.biHeight < 0 ? y : h - 1 - y;
        for (int x = 0; x < w; ++x)
            image.pixels[static_cast<std::size_t>(y) * w + x] = raw[static_cast<std::size_t>(src) * w + x] & 0xFFFFFF;
    }
    return image;
}

bool SaveClientBmp(HWND hwnd, const std::wstring& path) { return standin::SaveClientPixels(hwnd, path); }

Image CaptureClient(HWND hwnd, const std::wstring& path) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!SaveClientBmp(hwnd, path)) return {};
    return ReadBmp(path);
}

Image GrabScreen(const RECT& area) {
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
    Image image;
    image.width = w;
    image.height = h;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    image.pixels.reserve(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) image.pixels.push_back(pixels[i] & 0xFFFFFF);
    return image;
}

Image CaptureScreen(const RECT& area, const std::wstring& path) {
    const Image image = GrabScreen(area);
    if (image.empty() || !standin::WriteBmp(path, image.pixels.data(), image.width, image.height)) return {};
    return ReadBmp(path);
}

bool SavePng(const Image& image, const std::wstring& name) {
    std::vector<unsigned> argb;
    argb.reserve(image.pixels.size());
    for (const std::uint32_t p : image.pixels) argb.push_back(0xFF000000u | p);
    return !image.empty() && WritePng(OutputPath(name), image.width, image.height, argb.data());
}

}  // namespace testing_win
