// The Windows 11 look: one bridge window over the whole bar draws everything
// (task buttons in the middle, tray icons, the clock, the show-desktop strip
// at the far end), as the composition layer does; no window message reaches
// what it draws.
#include "standin.h"

namespace standin {
namespace {

constexpr int kTrayIcon = 16;
constexpr int kTrayGap = 8;
constexpr COLORREF kTrayIconColours[] = {RGB(200, 70, 70), RGB(70, 160, 200), RGB(150, 90, 200)};
constexpr COLORREF kTaskButtonColour = RGB(90, 100, 124);
constexpr COLORREF kStripLineColour = RGB(110, 120, 140);

void DrawBar(const Bar& bar, HDC dc, const RECT& client) {
    const bool horizontal = bar.horizontal();
    PaintModernBackground(dc, client, horizontal, bar.tint());
    const int length = horizontal ? client.right : client.bottom;
    const int across = horizontal ? client.bottom : client.right;
    const int button = across - 12;
    for (int i = 0; i < 4; ++i) {
        const int at = length / 2 - 2 * (button + 4) + i * (button + 4);
        const RECT r = horizontal ? RECT{at, 6, at + button, 6 + button} : RECT{6, at, 6 + button, at + button};
        FillSolid(dc, r, kTaskButtonColour);
    }
    const RECT clock = BridgeClockRect(bar, client);
    for (int i = 0; i < 3; ++i) {
        const int end = (horizontal ? clock.left : clock.top) - kTrayGap - i * (kTrayIcon + kTrayGap);
        const int middle = (across - kTrayIcon) / 2;
        const RECT r = horizontal ? RECT{end - kTrayIcon, middle, end, middle + kTrayIcon}
                                  : RECT{middle, end - kTrayIcon, middle + kTrayIcon, end};
        FillSolid(dc, r, kTrayIconColours[i]);
    }
    DrawModernClock(dc, clock);
    const RECT strip = horizontal ? RECT{length - kShowDesktopStrip, 4, length - kShowDesktopStrip + 1, across - 4}
                                  : RECT{4, length - kShowDesktopStrip, across - 4, length - kShowDesktopStrip + 1};
    FillSolid(dc, strip, kStripLineColour);
    if (bar.stripIcon() != CLR_INVALID) {
        const int middle = (across - kTrayIcon) / 2;
        const RECT icon = horizontal ? RECT{length - kShowDesktopStrip, middle, length, middle + kTrayIcon}
                                     : RECT{middle, length - kShowDesktopStrip, middle + kTrayIcon, length};
        FillSolid(dc, icon, bar.stripIcon());
    }
}

void PaintBridge(HWND hwnd, HDC dc, const RECT& client) {
    if (const auto* bar = reinterpret_cast<const Bar*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
        DrawBar(*bar, dc, client);
}

LRESULT CALLBACK BridgeProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (AnswersAutomation(msg, lParam)) return AnswerAutomation(hwnd, wParam, lParam);
    return SelfPainting(hwnd, msg, wParam, lParam, &PaintBridge, true);
}

}  // namespace

bool RegisterBridge() { return RegisterClassOnce(kBridgeClass, &BridgeProcedure); }

HWND CreateBridge(Bar& bar) {
    // Composition draws under the taskbar's other child windows, never over them.
    const HWND bridge = CreateWindowExW(0, kBridgeClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 10, 10,
                                        bar.window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (bridge) {
        SetWindowLongPtrW(bridge, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&bar));
        InvalidateRect(bridge, nullptr, FALSE);
    }
    return bridge;
}

RECT BridgeClockRect(const Bar& bar, const RECT& client) {
    const bool horizontal = bar.horizontal();
    const SIZE size = ModernClockSize(horizontal, horizontal ? client.bottom : client.right);
    if (horizontal) {
        const int right = client.right - kShowDesktopStrip;
        return {right - size.cx, 0, right, client.bottom};
    }
    const int bottom = client.bottom - kShowDesktopStrip;
    return {0, bottom - size.cy, client.right, bottom};
}

}  // namespace standin
