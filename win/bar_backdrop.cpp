#include "win/bar_backdrop.h"

#include <algorithm>
#include <cstdint>

#include "win/handles.h"
#include "win/taskbar_theme.h"

namespace taskbar {
namespace {

// Samples along the bar: enough that a row of tray icons or of task buttons
// lies under fewer than half of them.
constexpr int kSamples = 32;

// True when the line across the bar at `along` shows the bar itself: no
// other window covers it.
bool BarShowsAt(HWND bar, const RECT& barRect, int along, bool horizontal) {
    const int from = horizontal ? barRect.top : barRect.left, to = horizontal ? barRect.bottom : barRect.right;
    for (const int across : {from, (from + to) / 2, to - 1}) {
        const POINT p = horizontal ? POINT{along, across} : POINT{across, along};
        const HWND hit = WindowFromPoint(p);
        if (!hit || GetAncestor(hit, GA_ROOT) != bar) return false;
    }
    return true;
}

COLORREF Median(std::vector<COLORREF>& colours) {
    const auto middle = colours.begin() + static_cast<std::ptrdiff_t>(colours.size() / 2);
    std::nth_element(colours.begin(), middle, colours.end(),
                     [](COLORREF a, COLORREF b) { return Luminance(a) < Luminance(b); });
    return *middle;
}

std::vector<COLORREF> ReadBackdrop(HWND bar, const RECT& clock, bool horizontal) {
    RECT b{};
    if (!GetWindowRect(bar, &b)) return {};
    const int w = b.right - b.left, h = b.bottom - b.top;
    if (w <= 0 || h <= 0) return {};
    // Where along the bar the samples lie, in the bar's pixels.
    const int length = horizontal ? w : h;
    const int clockFrom = (horizontal ? clock.left - b.left : clock.top - b.top) - 1;
    const int clockTo = (horizontal ? clock.right - b.left : clock.bottom - b.top) + 1;
    std::vector<int> along;
    for (int i = 0; i < kSamples; ++i) {
        const int at = (2 * i + 1) * length / (2 * kSamples);
        if ((at < clockFrom || at >= clockTo) && BarShowsAt(bar, b, (horizontal ? b.left : b.top) + at, horizontal))
            along.push_back(at);
    }
    if (along.empty()) return {};
    const BITMAPINFO info = win::TopDownBitmapInfo(w, h);
    void* bits = nullptr;
    const win::Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    const win::WindowDc screen(nullptr);
    if (!dib || !dc || !screen || !bits) return {};
    {
        const win::SelectGuard select(dc.get(), dib.get());
        if (!BitBlt(dc.get(), 0, 0, w, h, screen.get(), b.left, b.top, SRCCOPY)) return {};
    }
    GdiFlush();
    const auto* px = static_cast<const std::uint32_t*>(bits);
    const auto colourAt = [&](int x, int y) {
        const std::uint32_t p = px[static_cast<std::size_t>(y) * w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    // The lines across the bar that the clock covers.
    const int first = std::max(0, static_cast<int>(horizontal ? clock.top - b.top : clock.left - b.left));
    const int last =
        std::min(horizontal ? h : w, static_cast<int>(horizontal ? clock.bottom - b.top : clock.right - b.left));
    std::vector<COLORREF> line, samples;
    for (int across = first; across < last; ++across) {
        samples.clear();
        for (const int at : along) samples.push_back(horizontal ? colourAt(at, across) : colourAt(across, at));
        line.push_back(Median(samples));
    }
    return line;
}

}  // namespace

std::vector<COLORREF> BarBackdrop(HWND bar, const RECT& clock, bool horizontal) noexcept {
    try {
        return ReadBackdrop(bar, clock, horizontal);
    } catch (...) {
        return {};  // out of memory: the last one stays
    }
}

}  // namespace taskbar
