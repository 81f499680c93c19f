// Painting the taken-over clock: the face over a copy of the notification
// area's own drawing, composed off screen and copied in one block so the
// clock never flickers; what a paint makes is kept for the next.
#include <algorithm>

#include "hook/clock_parts.h"
#include "win/taskbar_theme.h"

namespace zentick {
namespace {

// The part of the notification area's drawing that lies under the clock.
void CopyBackground(HWND clock, HDC paintDc, HDC canvas, int width, int height) noexcept {
    const HWND parent = GetParent(clock);
    RECT parentRect{}, clockRect{};
    if (!parent || !GetWindowRect(parent, &parentRect) || !GetWindowRect(clock, &clockRect)) return;
    const int pw = parentRect.right - parentRect.left, ph = parentRect.bottom - parentRect.top;
    if (pw <= 0 || ph <= 0) return;
    win::MemoryDc dc(CreateCompatibleDC(paintDc));
    win::Bitmap bitmap(CreateCompatibleBitmap(paintDc, pw, ph));
    if (!dc || !bitmap) return;
    win::SelectGuard select(dc.get(), bitmap.get());
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    BitBlt(canvas, 0, 0, width, height, dc.get(), clockRect.left - parentRect.left, clockRect.top - parentRect.top,
           SRCCOPY);
}

bool SamePlace(const RECT& a, const RECT& b) noexcept {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Where the clock lies in its parent, and the parent's size: the background
// copy holds while both stay.
bool PlaceInParent(HWND clock, RECT& place, SIZE& parentSize) noexcept {
    const HWND parent = GetParent(clock);
    RECT parentRect{}, clockRect{};
    if (!parent || !GetWindowRect(parent, &parentRect) || !GetWindowRect(clock, &clockRect)) return false;
    place = {clockRect.left - parentRect.left, clockRect.top - parentRect.top, clockRect.right - parentRect.left,
             clockRect.bottom - parentRect.top};
    parentSize = {parentRect.right - parentRect.left, parentRect.bottom - parentRect.top};
    return true;
}

constexpr ULONGLONG kBackgroundLifeMs = 60 * 1000;

void RefreshBackground(face::FaceState& state, PaintCache& cache, HWND clock, HDC paintDc, int width,
                       int height) noexcept {
    RECT place{};
    SIZE parentSize{};
    const bool placed = PlaceInParent(clock, place, parentSize);
    const ULONGLONG now = GetTickCount64();
    if (cache.backgroundValid && placed && SamePlace(place, cache.place) && parentSize.cx == cache.parentSize.cx &&
        parentSize.cy == cache.parentSize.cy && now - cache.backgroundTime < kBackgroundLifeMs)
        return;
    CopyBackground(clock, paintDc, cache.background.dc.get(), width, height);
    // The text in the colour that reads on what lies under it.
    const double luminance = taskbar::MeanLuminance(cache.background.dc.get(), width, height);
    if (luminance >= 0) face::SetBackdrop(state, luminance);
    cache.backgroundValid = placed;
    cache.place = place;
    cache.parentSize = parentSize;
    cache.backgroundTime = now;
}

// A child clock stands on the bar's own drawing, which it cannot copy from
// under itself: the tray program sent the bar's pixels across its thickness
// beside the clock, and they are the same all along it.
void FillFromLine(face::FaceState& state, PaintCache& cache, HWND clock, const std::vector<COLORREF>& line, int width,
                  int height) noexcept {
    if (cache.backgroundValid) return;
    const HDC dc = cache.background.dc.get();
    const bool horizontal = IsHorizontalBar(GetParent(clock));
    const int across = horizontal ? height : width;
    const std::size_t n = line.size();
    for (int i = 0; i < across; ++i) {
        const COLORREF c = n ? line[std::min<std::size_t>(static_cast<std::size_t>(i), n - 1)] : RGB(0, 0, 0);
        const win::Brush brush(CreateSolidBrush(c));
        const RECT r = horizontal ? RECT{0, i, width, i + 1} : RECT{i, 0, i + 1, height};
        FillRect(dc, &r, brush.get());
    }
    // The text in the colour that reads on the bar's own pixels.
    if (n) {
        double sum = 0;
        for (const COLORREF c : line) sum += taskbar::Luminance(c);
        face::SetBackdrop(state, sum / static_cast<double>(n));
    }
    cache.backgroundValid = true;
}

}  // namespace

bool Surface::Make(HDC like, int w, int h) noexcept {
    Release();
    bitmap.reset(CreateCompatibleBitmap(like, w, h));
    dc.reset(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc) {
        Release();
        return false;
    }
    select.emplace(dc.get(), bitmap.get());
    width = w;
    height = h;
    return true;
}

void Surface::Release() noexcept {
    select.reset();
    dc.reset();
    bitmap.reset();
    width = height = 0;
}

// The DC and bitmaps of the last paint serve this one when the size is the
// same, so a paint is a copy of the background, the face, and one block out.
void PaintClock(ClockState& state, HWND clock, HDC paintDc) noexcept {
    RECT client{};
    GetClientRect(clock, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    PaintCache& cache = state.cache;
    if (!cache.canvas.Fits(width, height) || !cache.background.Fits(width, height)) {
        cache.backgroundValid = false;
        if (!cache.canvas.Make(paintDc, width, height) || !cache.background.Make(paintDc, width, height)) {
            cache.canvas.Release();
            cache.background.Release();
            return;
        }
    }
    if (state.child)
        FillFromLine(state.face, cache, clock, state.barLine, width, height);
    else
        RefreshBackground(state.face, cache, clock, paintDc, width, height);
    const HDC canvas = cache.canvas.dc.get();
    BitBlt(canvas, 0, 0, width, height, cache.background.dc.get(), 0, 0, SRCCOPY);
    face::Paint(state.face, canvas, width, height);
    BitBlt(paintDc, 0, 0, width, height, canvas, 0, 0, SRCCOPY);
}

void ForgetBackground(ClockState& state) noexcept { state.cache.backgroundValid = false; }

}  // namespace zentick
