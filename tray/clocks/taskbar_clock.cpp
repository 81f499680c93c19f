#include "clocks/taskbar_clock.h"

#include <algorithm>
#include <cstdint>

#include "app/app_globals.h"
#include "clocks/clock_place.h"
#include "face/driver.h"
#include "face/fit.h"
#include "face/reader.h"
#include "protocol/clock_messages.h"
#include "protocol/clock_protocol.h"
#include "protocol/product_names.h"
#include "win/bar_backdrop.h"
#include "win/dpi.h"
#include "win/taskbar_theme.h"

namespace clocks {
namespace {

using face::kRepaintTimer;
using face::kScrollTimer;
using face::kSwitchTimer;
constexpr UINT_PTR kBackgroundTimer = 4;  // once, a moment after a move or a change of look: placed and taken again
constexpr UINT kBackgroundDelayMs = 300;
constexpr COLORREF kFallbackBackground = RGB(0, 0, 0);

const ui::WindowClass kClass{kFallbackClockClass, 0, nullptr, nullptr};

}  // namespace

// The bar's own pixels across it where the clock lies, sampled along the
// bar away from tray icons and buttons (taskbar::BarBackdrop).
std::vector<COLORREF> BarLineBeside(HWND bar, const RECT& clock, bool horizontal, int /*dpi*/) {
    return taskbar::BarBackdrop(bar, clock, horizontal);
}

CTaskbarClock::~CTaskbarClock() { Destroy(); }

bool CTaskbarClock::CreateClock(HWND owner) {
    const RECT r{0, 0, 1, 1};
    return Create(kClass, owner, r, L"", WS_POPUP,
                  WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_LAYERED) != nullptr;
}

bool CTaskbarClock::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CTaskbarClock;
    return ui::Dispatch<Self>(this,
                              {
                                  ui::On<&Self::OnCreate>(WM_CREATE),
                                  ui::OnTimer<&Self::OnTimer>(),
                                  ui::On<&Self::OnCopyData>(WM_COPYDATA, ui::Returns(TRUE)),
                                  ui::Answer(WM_MOUSEACTIVATE, MA_NOACTIVATE),
                                  ui::Answer(WM_NCHITTEST, HTCLIENT),
                                  ui::On<&Self::OnClick>(WM_LBUTTONDOWN),
                                  ui::On<&Self::OnClick>(WM_MBUTTONDOWN),
                                  ui::On<&Self::OnClick>(WM_XBUTTONDOWN, ui::Returns(TRUE)),
                                  ui::On<&Self::OnRightButton>(WM_RBUTTONDOWN),
                                  ui::On<&Self::OnMouseMove>(WM_MOUSEMOVE),
                                  ui::On<&Self::OnMouseLeave>(WM_MOUSELEAVE),
                                  ui::On<&Self::OnContextMenu>(WM_CONTEXTMENU),
                                  ui::On<&Self::OnLookChanged>(WM_SETTINGCHANGE),
                                  ui::On<&Self::OnLookChanged>(WM_THEMECHANGED),
                                  ui::On<&Self::OnLookChanged>(WM_SYSCOLORCHANGE),
                                  ui::On<&Self::OnLookChanged>(WM_DWMCOLORIZATIONCOLORCHANGED),
                                  ui::On<&Self::OnDpiChanged>(WM_DPICHANGED),
                                  ui::On<&Self::OnTimeChange>(WM_TIMECHANGE),
                                  ui::Answer(WM_ERASEBKGND, 1),
                              },
                              msg, wParam, lParam, result);
}

void CTaskbarClock::OnCreate() {
    face_.gdiplusReady = true;  // the program starts GDI+ before any window
    MakeFont();
    // The face switch waits for a weather face to switch to.
    face::ArmRepaint(face_, driver_, hwnd());
}

// The font for the window's DPI and the user's text size, the text colour
// for a light or a dark taskbar; true when the font changed.
bool CTaskbarClock::MakeFont() {
    dpi_ = static_cast<int>(win::WindowDpi(hwnd()));
    return face::SetLook(face_, dpi_, taskbar::UsesLightTheme()).font;
}

// The switch and its scroll run only while there is a weather face.
void CTaskbarClock::SyncSwitchTimer() {
    face::SyncSwitching(face_, driver_, hwnd(), rect_.right - rect_.left, rect_.bottom - rect_.top);
}

// The new time at once, and the next check from it.
void CTaskbarClock::OnTimeChange() {
    if (shown_) Render();
    face::ArmRepaint(face_, driver_, hwnd());
}

void CTaskbarClock::OnTimer(UINT_PTR id) {
    switch (id) {
        case kRepaintTimer:
            if (shown_ && face::NeedsRepaint(face_)) Render();
            face::ArmRepaint(face_, driver_, hwnd());
            break;
        case kSwitchTimer:
            face::OnSwitchTimer(face_, driver_, hwnd(), rect_.right - rect_.left, rect_.bottom - rect_.top);
            break;
        case kScrollTimer:
            face::OnScrollTimer(face_, hwnd(), rect_.right - rect_.left, rect_.bottom - rect_.top);
            if (shown_) Render();
            break;
        case kBackgroundTimer:
            // The shell has drawn itself by now, and laid out what a move of
            // the taskbar moves after it (the notification area).
            KillTimer(hwnd(), kBackgroundTimer);
            Place();
            TakeBackground();
            if (shown_) Render();
            break;
        default: break;
    }
}

void CTaskbarClock::RestartSwitchTimer() {
    face::RestartSwitching(face_, driver_, hwnd(), rect_.right - rect_.left, rect_.bottom - rect_.top);
}

// The same records as the taken-over clock's. New settings may change the
// width, and restart the face switch.
void CTaskbarClock::OnCopyData(LPARAM data) {
    const face::Record stored = face::StoreRecord(face_, reinterpret_cast<const COPYDATASTRUCT*>(data));
    if (stored == face::Record::kSettings) {
        RestartSwitchTimer();
        face::ArmRepaint(face_, driver_, hwnd());  // a new format, a new wait
        Place();
    } else if (stored == face::Record::kWeather) {
        SyncSwitchTimer();
        Place();  // the weather texts count in the width
    } else if (stored == face::Record::kTextSize) {
        chosenTextSize_ = face_.textSizePercent;
        MakeFont();
        Place();
    } else if (stored != face::Record::kNone && shown_) {
        Render();
    }
}

void CTaskbarClock::OnClick() { PostMessageW(app::App().mainWindow, MessageId(ClockMessage::kClockClick), 0, 0); }

// As the taken-over clock: the press goes on as a left press, the menu comes
// with WM_CONTEXTMENU when the button is let go.
void CTaskbarClock::OnRightButton() { PostMessageW(app::App().mainWindow, WM_LBUTTONDOWN, 0, 0); }

// As the library's clocks: the tray program hears when the pointer comes
// and goes, and nothing polls.
void CTaskbarClock::OnMouseMove() {
    if (hovered_) return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
    if (!TrackMouseEvent(&track)) return;
    hovered_ = true;
    PostMessageW(app::App().mainWindow, MessageId(ClockMessage::kClockHover), 1, reinterpret_cast<LPARAM>(hwnd()));
}

void CTaskbarClock::OnMouseLeave() {
    hovered_ = false;
    PostMessageW(app::App().mainWindow, MessageId(ClockMessage::kClockHover), 0, reinterpret_cast<LPARAM>(hwnd()));
}

void CTaskbarClock::OnContextMenu(LPARAM where) {
    PostMessageW(app::App().mainWindow, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd()), where);
}

// The text colour (a light or a dark taskbar) at once; the background once
// the shell has repainted itself in the new look.
void CTaskbarClock::OnLookChanged() {
    if (MakeFont()) Place();
    SetTimer(hwnd(), kBackgroundTimer, kBackgroundDelayMs, nullptr);
}

void CTaskbarClock::OnDpiChanged() {
    MakeFont();
    Place();
}

// The face fitted into the room on the bar, across its thickness; its
// length along the bar.
int CTaskbarClock::FitFace(const RECT& barRect, const RECT& room) {
    const int across = horizontal_ ? barRect.bottom - barRect.top : barRect.right - barRect.left;
    const int along = horizontal_ ? room.right - room.left : room.bottom - room.top;
    const face::FitRoom fit{horizontal_ ? along : across, horizontal_ ? across : along, horizontal_,
                            static_cast<int>(win::WindowDpi(hwnd())), taskbar::UsesLightTheme()};
    const int length = face::FitInto(face_, chosenTextSize_, fit);
    dpi_ = face_.dpi;
    return length;
}

void CTaskbarClock::Place() {
    if (!hwnd()) return;
    RECT barRect{};
    const bool barShown = ::IsWindow(bar_) && IsWindowVisible(bar_) && GetWindowRect(bar_, &barRect);
    RECT placed{};
    if (barShown) {
        horizontal_ = IsHorizontalBar(barRect);
        const ClockRoom room = FindClockRoom(bar_, shown_ ? rect_ : RECT{});
        placed = OurClockRect(barRect, room, FitFace(barRect, room.rect));
    }
    // An auto-hidden taskbar has slid off its monitor: so has its clock.
    const RECT monitor = MonitorRectOf(bar_);
    RECT inside{};
    const bool onMonitor =
        barShown && !IsRectEmpty(&placed) && IntersectRect(&inside, &placed, &monitor) && EqualRect(&inside, &placed);
    const bool show = onMonitor && !suppressed_;
    const bool moved = !EqualRect(&placed, &rect_);
    if (onMonitor) rect_ = placed;
    if (!show) {
        if (shown_) ShowWindow(hwnd(), SW_HIDE);
        shown_ = false;
        return;
    }
    if (moved || background_.empty()) {
        // Something to draw at once, and the shell's pixels once it has drawn.
        TakeBackground();
        SetTimer(hwnd(), kBackgroundTimer, kBackgroundDelayMs, nullptr);
    }
    Render();
    if (!shown_) {
        SetWindowPos(hwnd(), HWND_TOPMOST, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        shown_ = true;
    }
}

void CTaskbarClock::SetSuppressed(bool suppressed) {
    if (suppressed == suppressed_) return;
    suppressed_ = suppressed;
    Place();
}

void CTaskbarClock::Raise() {
    if (shown_) SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The bar's own pixels across it where the clock lies, and the text in the
// colour that reads on them.
void CTaskbarClock::TakeBackground() {
    std::vector<COLORREF> line = taskbar::BarBackdrop(bar_, rect_, horizontal_);
    if (line.empty()) return;
    double sum = 0;
    for (const COLORREF c : line) sum += taskbar::Luminance(c);
    face::SetBackdrop(face_, sum / static_cast<double>(line.size()));
    background_ = std::move(line);
}

// The whole window, opaque, in one UpdateLayeredWindow: nothing flickers.
void CTaskbarClock::Render() {
    const int w = rect_.right - rect_.left, h = rect_.bottom - rect_.top;
    if (w <= 0 || h <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const win::Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dib || !dc || !bits) return;
    const win::SelectGuard select(dc.get(), dib.get());
    auto* px = static_cast<std::uint32_t*>(bits);
    const std::size_t n = background_.size();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>(horizontal_ ? y : x);
            const COLORREF c = n ? background_[std::min(at, n - 1)] : kFallbackBackground;
            px[static_cast<std::size_t>(y) * w + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    face::Paint(face_, dc.get(), w, h);
    GdiFlush();
    face::ArmRepaintSooner(face_, driver_, hwnd());  // for the format just drawn
    // Screen readers read the whole line, as the system's clock's.
    if (std::wstring text = face::ReaderText(face_); text != readerText_) {
        readerText_ = std::move(text);
        SetWindowTextW(hwnd(), readerText_.c_str());
    }
    // GDI leaves the alpha of what it drew at 0: every pixel is opaque.
    for (std::size_t i = 0, all = static_cast<std::size_t>(w) * h; i < all; ++i) px[i] |= 0xFF000000u;
    POINT position{rect_.left, rect_.top}, origin{0, 0};
    SIZE size{w, h};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(hwnd(), nullptr, &position, &size, dc.get(), &origin, 0, &blend, ULW_ALPHA);
}

}  // namespace clocks
