#include "panel/reminder_window.h"

#include <algorithm>

#include "ui/fonts.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/taskbar_windows.h"

namespace panel {
namespace {

const ui::WindowClass kClass{CReminderWindow::kClassName, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr};

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(160, 160, 160);
constexpr COLORREF kTitle = RGB(96, 96, 96);
constexpr COLORREF kText = RGB(45, 45, 45);
constexpr COLORREF kButton = RGB(21, 111, 255);
constexpr COLORREF kButtonHot = RGB(10, 90, 220);
constexpr int kGap = 8;  // between the clock and the window

win::Font MakeFont(LONG height96, UINT dpi, bool bold) {
    LOGFONTW font = ui::IconTitleFont(-win::Scale(static_cast<int>(height96), dpi));
    if (bold) font.lfWeight = FW_BOLD;
    return win::Font(CreateFontIndirectW(&font));
}

void DrawLine(HDC dc, const RECT& box, COLORREF colour, const std::wstring& text, UINT format = DT_LEFT) {
    SetTextColor(dc, colour);
    RECT r = box;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              format | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

}  // namespace

POINT ReminderPosition(const RECT& clock, const RECT& bar, const RECT& monitor, SIZE size) {
    // On the bar's far side, beside the clock along it, inside the monitor.
    const RECT inMonitor{bar.left - monitor.left, bar.top - monitor.top, bar.right - monitor.left,
                         bar.bottom - monitor.top};
    const taskbar::Edge edge =
        taskbar::TaskbarEdge(inMonitor, monitor.right - monitor.left, monitor.bottom - monitor.top);
    const auto along = [&](LONG middle, LONG from, LONG to, LONG length) {
        return std::max(from + kGap, std::min(middle - length / 2, to - kGap - length));
    };
    const LONG x = along((clock.left + clock.right) / 2, monitor.left, monitor.right, size.cx);
    const LONG y = along((clock.top + clock.bottom) / 2, monitor.top, monitor.bottom, size.cy);
    switch (edge) {
        case taskbar::Edge::kBottom: return {x, bar.top - kGap - size.cy};
        case taskbar::Edge::kTop: return {x, bar.bottom + kGap};
        case taskbar::Edge::kLeft: return {bar.right + kGap, y};
        case taskbar::Edge::kRight: break;
    }
    return {bar.left - kGap - size.cx, y};
}

CReminderWindow::~CReminderWindow() { Destroy(); }

int CReminderWindow::Height() const {
    const std::size_t rows = std::min(entries_.size(), kMostEntries) + (entries_.size() > kMostEntries ? 1 : 0);
    return kMargin + kTitleHeight + static_cast<int>(rows) * kEntryHeight + kGap + kButtonHeight + kMargin;
}

RECT CReminderWindow::ButtonRect() const {
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int m = win::Scale(kMargin, dpi_);
    return {client.right - m - win::Scale(kButtonWidth, dpi_), client.bottom - m - win::Scale(kButtonHeight, dpi_),
            client.right - m, client.bottom - m};
}

void CReminderWindow::ShowBeside(const std::vector<ReminderEntry>& entries, const RECT& clock, const RECT& bar) {
    if (entries.empty()) return;
    if (!Visible()) entries_.clear();
    entries_.insert(entries_.end(), entries.begin(), entries.end());
    const HMONITOR monitor = MonitorFromRect(&clock, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{sizeof(info)};
    if (!GetMonitorInfoW(monitor, &info)) return;
    dpi_ = win::MonitorDpi(monitor);
    const SIZE size{win::Scale(kWidth, dpi_), win::Scale(Height(), dpi_)};
    const POINT at = ReminderPosition(clock, bar, info.rcMonitor, size);
    std::wstring title;
    for (const ReminderEntry& e : entries_) title += (title.empty() ? L"" : L"\n") + e.headline;
    if (!IsWindow()) {
        // Never activated: no focus taken by showing, clicking or closing.
        Create(kClass, nullptr, RECT{at.x, at.y, at.x + size.cx, at.y + size.cy}, title.c_str(), WS_POPUP,
               WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
        if (!IsWindow()) return;
    }
    SetWindowTextW(hwnd(), title.c_str());
    SetWindowPos(hwnd(), HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void CReminderWindow::Close() {
    if (IsWindow()) ShowWindow(hwnd(), SW_HIDE);
    entries_.clear();
}

bool CReminderWindow::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CReminderWindow;
    return ui::Dispatch<Self>(this,
                              {
                                  ui::Answer(WM_MOUSEACTIVATE, MA_NOACTIVATE),
                                  ui::Answer(WM_ERASEBKGND, 1),
                                  ui::On<&Self::OnPaint>(WM_PAINT),
                                  ui::OnDc<&Self::OnPrintClient>(WM_PRINTCLIENT),
                                  ui::OnMouse<&Self::OnClick>(WM_LBUTTONUP),
                                  ui::OnMouse<&Self::OnMouseMove>(WM_MOUSEMOVE),
                                  ui::On<&Self::OnDpiChanged>(WM_DPICHANGED),
                              },
                              msg, wParam, lParam, result);
}

void CReminderWindow::OnPaint() {
    const win::PaintScope paint(hwnd());
    ui::PaintBuffered(hwnd(), paint.dc(), [this](HDC dc, const RECT& client) { Paint(dc, client); });
}

void CReminderWindow::OnPrintClient(HDC dc) {
    ui::PaintBuffered(hwnd(), dc, [this](HDC into, const RECT& client) { Paint(into, client); });
}

void CReminderWindow::OnClick(POINT at) {
    const RECT button = ButtonRect();
    if (PtInRect(&button, at)) Close();
}

void CReminderWindow::OnMouseMove(POINT at) {
    const RECT button = ButtonRect();
    const bool over = PtInRect(&button, at) != FALSE;
    if (over == overButton_) return;
    overButton_ = over;
    InvalidateRect(hwnd(), &button, FALSE);
}

// Moved to a monitor of another DPI, or that monitor's scale changed: drawn
// at the new DPI, sized for it from the place the system suggests.
void CReminderWindow::OnDpiChanged(WPARAM dpi, LPARAM suggested) {
    dpi_ = HIWORD(dpi) ? HIWORD(dpi) : dpi_;
    const auto* at = reinterpret_cast<const RECT*>(suggested);
    if (!at) return;
    SetWindowPos(hwnd(), nullptr, at->left, at->top, win::Scale(kWidth, dpi_), win::Scale(Height(), dpi_),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void CReminderWindow::Paint(HDC dc, const RECT& client) {
    const win::Brush background(CreateSolidBrush(kBackground));
    FillRect(dc, &client, background.get());
    const win::Brush border(CreateSolidBrush(kBorder));
    FrameRect(dc, &client, border.get());
    SetBkMode(dc, TRANSPARENT);
    const auto s = [this](int v) { return win::Scale(v, dpi_); };
    const win::Font small = MakeFont(12, dpi_, false);
    const win::Font bold = MakeFont(14, dpi_, true);
    const win::Font normal = MakeFont(13, dpi_, false);
    const int left = s(kMargin), right = client.right - s(kMargin);
    int y = s(kMargin);
    {
        win::SelectGuard font(dc, small.get());
        DrawLine(dc, {left, y, right, y + s(kTitleHeight)}, kTitle, L"纪念日提醒");
    }
    y += s(kTitleHeight);
    const std::size_t shown = std::min(entries_.size(), kMostEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        {
            win::SelectGuard font(dc, bold.get());
            DrawLine(dc, {left, y, right, y + s(kEntryHeight / 2)}, kText, entries_[i].headline);
        }
        win::SelectGuard font(dc, normal.get());
        DrawLine(dc, {left, y + s(kEntryHeight / 2), right, y + s(kEntryHeight)}, kTitle, entries_[i].dates);
        y += s(kEntryHeight);
    }
    if (entries_.size() > shown) {
        win::SelectGuard font(dc, normal.get());
        DrawLine(dc, {left, y, right, y + s(kEntryHeight)}, kTitle,
                 L"还有" + std::to_wstring(entries_.size() - shown) + L"项");
    }
    const RECT button = ButtonRect();
    const win::Brush fill(CreateSolidBrush(overButton_ ? kButtonHot : kButton));
    FillRect(dc, &button, fill.get());
    win::SelectGuard font(dc, normal.get());
    DrawLine(dc, button, RGB(255, 255, 255), kDoneText, DT_CENTER);
}

}  // namespace panel
