#include "win/bar_backdrop.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "win/handles.h"
#include "win/taskbar_theme.h"

namespace taskbar {
namespace {

// Samples along the bar: enough that a row of tray icons or of task buttons
// lies under fewer than half of them.
constexpr int kSamples = 32;
// How far a pixel may differ from the bar's background, per channel, and
// still be the bar: a gradient's dithering, a text's faintest edge pixel.
constexpr int kBackgroundTolerance = 24;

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

// The bar's pixels as the screen shows them, top row first.
struct BarShot {
    RECT rect{};
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB

    COLORREF At(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Across the bar at `along`, `across` from its top or left edge.
    COLORREF Along(bool horizontal, int along, int across) const {
        return horizontal ? At(along, across) : At(across, along);
    }
};

bool Shoot(HWND bar, BarShot& shot) {
    RECT& b = shot.rect;
    if (!GetWindowRect(bar, &b)) return false;
    const int w = b.right - b.left, h = b.bottom - b.top;
    if (w <= 0 || h <= 0) return false;
    const BITMAPINFO info = win::TopDownBitmapInfo(w, h);
    void* bits = nullptr;
    const win::Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    const win::WindowDc screen(nullptr);
    if (!dib || !dc || !screen || !bits) return false;
    {
        const win::SelectGuard select(dc.get(), dib.get());
        if (!BitBlt(dc.get(), 0, 0, w, h, screen.get(), b.left, b.top, SRCCOPY)) return false;
    }
    GdiFlush();
    const auto* px = static_cast<const std::uint32_t*>(bits);
    shot.width = w;
    shot.height = h;
    shot.pixels.assign(px, px + static_cast<std::size_t>(w) * h);
    return true;
}

// The bar's background at each line across it: the median of the lines at
// the samples `along`.
std::vector<COLORREF> Background(const BarShot& shot, bool horizontal, const std::vector<int>& along, int first,
                                 int last) {
    std::vector<COLORREF> line, samples;
    for (int across = first; across < last; ++across) {
        samples.clear();
        for (const int at : along) samples.push_back(shot.Along(horizontal, at, across));
        line.push_back(Median(samples));
    }
    return line;
}

std::vector<COLORREF> ReadBackdrop(HWND bar, const RECT& clock, bool horizontal) {
    BarShot shot;
    if (!Shoot(bar, shot)) return {};
    const RECT& b = shot.rect;
    // Where along the bar the samples lie, in the bar's pixels.
    const int length = horizontal ? shot.width : shot.height;
    const int clockFrom = (horizontal ? clock.left - b.left : clock.top - b.top) - 1;
    const int clockTo = (horizontal ? clock.right - b.left : clock.bottom - b.top) + 1;
    std::vector<int> along;
    for (int i = 0; i < kSamples; ++i) {
        const int at = (2 * i + 1) * length / (2 * kSamples);
        if ((at < clockFrom || at >= clockTo) && BarShowsAt(bar, b, (horizontal ? b.left : b.top) + at, horizontal))
            along.push_back(at);
    }
    if (along.empty()) return {};
    // The lines across the bar that the clock covers.
    const int first = std::max(0, static_cast<int>(horizontal ? clock.top - b.top : clock.left - b.left));
    const int last = std::min(horizontal ? shot.height : shot.width,
                              static_cast<int>(horizontal ? clock.bottom - b.top : clock.right - b.left));
    return Background(shot, horizontal, along, first, last);
}

bool Near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= kBackgroundTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= kBackgroundTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kBackgroundTolerance;
}

// Marks [from, to) of the bar (screen pixels along it) unknown.
void Unknown(std::vector<Along>& along, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, static_cast<int>(along.size()));
    for (int i = from; i < to; ++i) along[static_cast<std::size_t>(i)] = Along::kUnknown;
}

std::vector<Along> ReadAlong(HWND bar, bool horizontal, const RECT& ours) {
    BarShot shot;
    if (!Shoot(bar, shot)) return {};
    const RECT& b = shot.rect;
    const int length = horizontal ? shot.width : shot.height, across = horizontal ? shot.height : shot.width;
    const int start = horizontal ? b.left : b.top;
    std::vector<Along> along(static_cast<std::size_t>(length), Along::kBar);
    // What lies over the bar: every visible window above it in the z-order,
    // and our own clock.
    const auto cover = [&](const RECT& r) {
        RECT both{};
        if (IntersectRect(&both, &r, &b))
            Unknown(along, (horizontal ? both.left : both.top) - start,
                    (horizontal ? both.right : both.bottom) - start);
    };
    for (HWND above = GetWindow(bar, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        RECT r{};
        if (IsWindowVisible(above) && GetWindowRect(above, &r)) cover(r);
    }
    cover(ours);
    std::vector<int> samples;
    for (int i = 0; i < kSamples; ++i) {
        const int at = (2 * i + 1) * length / (2 * kSamples);
        if (along[static_cast<std::size_t>(at)] == Along::kBar) samples.push_back(at);
    }
    if (samples.empty()) return {};
    const std::vector<COLORREF> background = Background(shot, horizontal, samples, 0, across);
    for (int at = 0; at < length; ++at) {
        if (along[static_cast<std::size_t>(at)] != Along::kBar) continue;
        for (int i = 0; i < across; ++i) {
            if (!Near(shot.Along(horizontal, at, i), background[static_cast<std::size_t>(i)])) {
                along[static_cast<std::size_t>(at)] = Along::kDrawn;
                break;
            }
        }
    }
    return along;
}

}  // namespace

std::vector<COLORREF> BarBackdrop(HWND bar, const RECT& clock, bool horizontal) noexcept {
    try {
        return ReadBackdrop(bar, clock, horizontal);
    } catch (...) {
        return {};  // out of memory: the last one stays
    }
}

std::vector<Along> BarAlong(HWND bar, bool horizontal, const RECT& ours) noexcept {
    try {
        return ReadAlong(bar, horizontal, ours);
    } catch (...) {
        return {};
    }
}

}  // namespace taskbar
