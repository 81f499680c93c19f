// Painting the taken-over clock: the face over a copy of the notification
// area's own drawing, composed off screen and copied in one block so the
// clock never flickers.
#include "hook/clock_parts.h"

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

}  // namespace

void PaintClock(ClockState& state, HWND clock, HDC paintDc) noexcept {
    RECT client{};
    GetClientRect(clock, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    win::MemoryDc dc(CreateCompatibleDC(nullptr));
    win::Bitmap bitmap(CreateCompatibleBitmap(paintDc, width, height));
    if (!dc || !bitmap) return;
    {
        win::SelectGuard selectBitmap(dc.get(), bitmap.get());
        CopyBackground(clock, paintDc, dc.get(), width, height);
        face::Paint(state.face, dc.get(), width, height);
        BitBlt(paintDc, 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
    }
}

}  // namespace zentick
