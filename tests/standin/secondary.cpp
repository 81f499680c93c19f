// A taskbar of another monitor: "Shell_SecondaryTrayWnd", with task buttons
// and, at its far end, the shell's own clock ("ClockButton" on Windows 10,
// drawn in the bridge on Windows 11) or no clock at all.
#include "standin.h"

namespace standin {
namespace {

constexpr const wchar_t* kSecondaryClass = L"Shell_SecondaryTrayWnd";
constexpr const wchar_t* kBandsClass = L"WorkerW";
constexpr const wchar_t* kButtonClass = L"ClockButton";

const Bar* BarOf(HWND hwnd) {
    for (HWND w = hwnd; w; w = GetParent(w))
        if (const auto* bar = reinterpret_cast<const Bar*>(GetWindowLongPtrW(w, GWLP_USERDATA))) return bar;
    return nullptr;
}

void PaintSecondary(HWND hwnd, HDC dc, const RECT& client) {
    if (const Bar* bar = BarOf(hwnd)) PaintModernBackground(dc, client, bar->horizontal(), bar->tint());
}

// Where the task buttons would be: grey blocks on the bar's background.
void PaintBands(HWND hwnd, HDC dc, const RECT& r) {
    const Bar* bar = BarOf(GetParent(hwnd));
    if (!bar) return;
    const bool horizontal = bar->horizontal();
    PaintModernBackground(dc, r, horizontal, bar->tint());
    for (int i = 0; i < 3; ++i) {
        const RECT block = horizontal ? RECT{4 + i * 124, 4, 124 + i * 124, r.bottom - 4}
                                      : RECT{4, 4 + i * 44, r.right - 4, 44 + i * 44};
        FillSolid(dc, block, RGB(80, 90, 110));
    }
}

LRESULT CALLBACK SecondaryProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SelfPainting(hwnd, msg, wParam, lParam, &PaintSecondary, false);
}

LRESULT CALLBACK BandsProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SelfPainting(hwnd, msg, wParam, lParam, &PaintBands, false);
}

}  // namespace

SecondaryTaskbar::SecondaryTaskbar(const SecondarySpec& spec)
    : Bar(spec.monitor, spec.edge, spec.thickness, spec.clock == SecondaryClock::kBridge), clock_(spec.clock) {}

SecondaryTaskbar::~SecondaryTaskbar() { DestroyWindowTold(window_); }

bool SecondaryTaskbar::Create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterClassOnce(kSecondaryClass, &SecondaryProcedure) || !RegisterClassOnce(kBandsClass, &BandsProcedure) ||
        !RegisterClassOnce(kButtonClass, &ClockButtonProcedure) || !RegisterBridge())
        return false;
    RECT place{};
    if (!PlacedRect(place)) return false;
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kSecondaryClass, L"", WS_POPUP | WS_CLIPCHILDREN,
                              place.left, place.top, place.right - place.left, place.bottom - place.top, nullptr,
                              nullptr, instance, nullptr);
    if (!window_) return false;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Bar*>(this)));
    if (clock_ == SecondaryClock::kBridge) {
        bridge_ = CreateBridge(*this);
    } else {
        bands_ = CreateWindowExW(0, kBandsClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window_, nullptr, instance,
                                 nullptr);
        if (clock_ == SecondaryClock::kButton) {
            button_ = CreateWindowExW(0, kButtonClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window_, nullptr,
                                      instance, nullptr);
            SetWindowLongPtrW(button_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Bar*>(this)));
        }
    }
    Layout();
    PlaceWindow(HWND_TOPMOST);
    ShowWindowTold(window_, true);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return true;
}

void SecondaryTaskbar::Layout() {
    if (!window_) return;
    PlaceWindow();
    RECT client{};
    GetClientRect(window_, &client);
    const int bw = client.right, bh = client.bottom;
    if (bridge_) {
        MoveWindowTold(bridge_, 0, 0, bw, bh, TRUE);
    } else {
        RECT rest = client;
        if (button_) {
            const SIZE size = ModernClockSize(horizontal(), horizontal() ? bh : bw);
            if (horizontal()) {
                MoveWindowTold(button_, bw - size.cx, 0, size.cx, bh, TRUE);
                rest.right = bw - size.cx;
            } else {
                MoveWindowTold(button_, 0, bh - size.cy, bw, size.cy, TRUE);
                rest.bottom = bh - size.cy;
            }
        }
        if (bands_) MoveWindowTold(bands_, 0, 0, rest.right, rest.bottom, TRUE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

RECT SecondaryTaskbar::ShellClockRect() const { return ClockRectOf(button_, bridge_); }

}  // namespace standin
