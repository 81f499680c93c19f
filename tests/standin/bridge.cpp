// The Windows 11 look: one bridge window over the whole bar draws everything
// (task buttons in the middle, tray icons, the clock, the show-desktop strip
// at the far end), as the composition layer does; no window message reaches
// what it draws.
#include "standin.h"

namespace standin {
namespace {

// Draws a whole bar into one child window and computes where its clock lies. CreateBridge ties the
// window to its Bar through the window's user data, and PaintBridge reads that pointer back for
// DrawBar. BridgeClockRect is the single source of the clock's place, so the picture and the
// rectangle reported for it agree. Automation requests are answered before messages reach the
// painting code.
constexpr int kTrayIcon = 16;  // at 96 DPI, as every length here
constexpr int kTrayGap = 8;
constexpr COLORREF kTrayIconColours[] = {RGB(200, 70, 70), RGB(70, 160, 200), RGB(150, 90, 200)};
constexpr COLORREF kTaskButtonColour = RGB(90, 100, 124);
constexpr COLORREF kStripLineColour = RGB(110, 120, 140);

void DrawBar(const Bar& bar, HDC dc, const RECT& client) {
    const bool horizontal = bar.horizontal();
    const int icon = LookScaled(kTrayIcon), gap = LookScaled(kTrayGap), strip = LookScaled(kShowDesktopStrip);
    PaintModernBackground(dc, client, horizontal, bar.tint());
    const int length = horizontal ? client.right : client.bottom;
    const int across = horizontal ? client.bottom : client.right;
    // Leaves a margin of 6 px on both sides of the square buttons.
    const int button = across - 12;
    for (int i = 0; i < 4; ++i) {
        // Centres four buttons with a pitch of button + 4. With a length of 1920 and a button of
        // 36 they start at 880, 920, 960 and 1000.
        const int at = length / 2 - 2 * (button + 4) + i * (button + 4);
        const RECT r = horizontal ? RECT{at, 6, at + button, 6 + button} : RECT{6, at, 6 + button, at + button};
        FillSolid(dc, r, kTaskButtonColour);
    }
    const RECT clock = BridgeClockRect(bar, client);
    for (int i = 0; i < 3; ++i) {
        // Counts back from the clock, so the first colour lies nearest to it. At 96 DPI the icons
        // end 8, 32 and 56 px before the clock.
        const int end = (horizontal ? clock.left : clock.top) - gap - i * (icon + gap);
        const int middle = (across - icon) / 2;
        const RECT r =
            horizontal ? RECT{end - icon, middle, end, middle + icon} : RECT{middle, end - icon, middle + icon, end};
        FillSolid(dc, r, kTrayIconColours[i]);
    }
    DrawModernClock(dc, clock);
    const RECT line = horizontal ? RECT{length - strip, 4, length - strip + 1, across - 4}
                                 : RECT{4, length - strip, across - 4, length - strip + 1};
    FillSolid(dc, line, kStripLineColour);
    // CLR_INVALID means no icon. The badge is drawn last and covers part of the strip's line.
    if (bar.stripIcon() != CLR_INVALID) {
        const int middle = (across - icon) / 2;
        const RECT badge = horizontal ? RECT{length - strip, middle, length, middle + icon}
                                      : RECT{middle, length - strip, middle + icon, length};
        FillSolid(dc, badge, bar.stripIcon());
    }
}

void PaintBridge(HWND hwnd, HDC dc, const RECT& client) {
    // Until CreateBridge has stored the pointer, nothing is drawn.
    if (const auto* bar = reinterpret_cast<const Bar*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
        DrawBar(*bar, dc, client);
}

LRESULT CALLBACK BridgeProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (AnswersAutomation(msg, lParam)) return AnswerAutomation(hwnd, wParam, lParam);
    return SelfPainting(hwnd, msg, wParam, lParam, &PaintBridge, true);
}

}  // namespace

bool RegisterBridge() { return RegisterClassOnce(kBridgeClass, &BridgeProcedure); }

// The window keeps a plain pointer to the bar, so the bar must outlive it or clear the pointer.
HWND CreateBridge(Bar& bar) {
    // Composition draws under the taskbar's other child windows, never over them.
    const HWND bridge = CreateWindowExW(0, kBridgeClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 10, 10,
                                        bar.window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (bridge) {
        SetWindowLongPtrW(bridge, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&bar));
        // Asks for a new paint now that the pointer is set, as an earlier one would have come out
        // blank.
        InvalidateRect(bridge, nullptr, FALSE);
    }
    return bridge;
}

// The clock ends where the show-desktop strip begins and fills the bar's full thickness.
RECT BridgeClockRect(const Bar& bar, const RECT& client) {
    const bool horizontal = bar.horizontal();
    const SIZE size = ModernClockSize(horizontal, horizontal ? client.bottom : client.right);
    if (horizontal) {
        const int right = client.right - LookScaled(kShowDesktopStrip);
        return {right - size.cx, 0, right, client.bottom};
    }
    const int bottom = client.bottom - LookScaled(kShowDesktopStrip);
    return {0, bottom - size.cy, client.right, bottom};
}

}  // namespace standin
