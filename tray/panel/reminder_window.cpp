/*
 * Shows the reminders in a small topmost popup beside the taskbar's clock, without taking the
 * focus. ShowBeside collects the entries, takes the DPI of the clock's monitor, works out size and
 * place, and creates the window at first use; Close hides it and empties the list, so the same
 * window serves the next reminder. Paint draws everything from entries_, dpi_, dark_ and
 * overButton_, and the message handlers change one of these and then invalidate. dpi_ has to be
 * set before any length is scaled, and Height() and Paint have to agree on the rows.
 */
#include "panel/reminder_window.h"

#include <algorithm>

#include "core/text_fit.h"
#include "panel/panel_palette.h"
#include "ui/fonts.h"
#include "ui/window_corners.h"
#include "win/app_theme.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/taskbar_windows.h"

namespace panel {
namespace {

// Redrawn whole on a change of size, because the frame and the button hang on the right and bottom
// edges.
const ui::WindowClass kClass{CReminderWindow::kClassName, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr};

constexpr int kButtonGap = 8;  // between the entries and the button, at 96 DPI

// Takes the height in pixels at 96 DPI. Without `bold` the weight stays that of the icon-title
// font.
win::Font MakeFont(LONG height96, UINT dpi, bool bold) {
    LOGFONTW font = ui::IconTitleFont(-win::Scale(static_cast<int>(height96), dpi));
    if (bold) font.lfWeight = FW_BOLD;
    return win::Font(CreateFontIndirectW(&font));
}

// Uses the font and background mode already set on `dc`. DT_NOPREFIX keeps an "&" in an entry's
// name from turning into an underline, and DT_VCENTER works only together with DT_SINGLELINE.
void DrawLine(HDC dc, const RECT& box, COLORREF colour, const std::wstring& text, UINT format = DT_LEFT) {
    SetTextColor(dc, colour);
    RECT r = box;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              format | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

// Shortens only the name, so the lead and the tail stay readable. The font the line will be drawn
// in must already be selected into `dc`. With room for 200 pixels and 120 taken by lead, "…" and
// tail, the name starts out with what fits in 80.
std::wstring FittedHeadline(HDC dc, const core::NoticeParts& headline, int room) {
    std::wstring whole = headline.Whole();
    if (TextWidth(dc, whole) <= room) return whole;
    constexpr const wchar_t* kEllipsis = L"…";
    const int left = room - TextWidth(dc, headline.lead + kEllipsis + headline.tail);
    int fit = 0;
    SIZE size{};
    // With no width left over, `fit` stays 0 and the name is dropped.
    if (left > 0)
        GetTextExtentExPointW(dc, headline.name.c_str(), static_cast<int>(headline.name.size()), left, &fit, nullptr,
                              &size);
    std::wstring name = headline.name.substr(0, FittingLength(headline.name, static_cast<std::size_t>(fit)));
    // The whole line measured again: kerning may make it wider than its parts.
    for (;;) {
        // Drops blanks before the "…". For a name of blanks alone the search gives npos, and npos
        // + 1 is 0, so all of it is erased.
        name.erase(name.find_last_not_of(L' ') + 1);
        std::wstring cut = headline.lead + name + kEllipsis + headline.tail;
        // An empty name ends the loop even if the line is still too wide; DrawLine then cuts it at
        // its end.
        if (name.empty() || TextWidth(dc, cut) <= room) return cut;
        name.resize(FittingLength(name, name.size() - 1));
    }
}

// Takes and returns screen coordinates. For a bar along the bottom with its top at 1040, a 300 by
// 200 window and a gap of 8, y is 1040 - 8 - 200 = 832. On a monitor 1920 wide, a clock centred at
// 1850 would put x at 1700, which is held back to 1920 - 8 - 300 = 1612.
POINT ReminderPosition(const RECT& clock, const RECT& bar, const RECT& monitor, SIZE size, int gap) {
    // On the bar's far side, beside the clock along it, inside the monitor.
    const RECT inMonitor{bar.left - monitor.left, bar.top - monitor.top, bar.right - monitor.left,
                         bar.bottom - monitor.top};
    // The edge is judged from the monitor's own origin: on a second monitor that starts at x =
    // 1920, a bar at 1920 counts as being at 0.
    const taskbar::Edge edge =
        taskbar::TaskbarEdge(inMonitor, monitor.right - monitor.left, monitor.bottom - monitor.top);
    // The lower limit is applied last, so a window longer than the monitor keeps its beginning in
    // view and runs over at the far end.
    const auto along = [&](LONG middle, LONG from, LONG to, LONG length) {
        return std::max(from + gap, std::min(middle - length / 2, to - gap - length));
    };
    const LONG x = along((clock.left + clock.right) / 2, monitor.left, monitor.right, size.cx);
    const LONG y = along((clock.top + clock.bottom) / 2, monitor.top, monitor.bottom, size.cy);
    switch (edge) {
        case taskbar::Edge::kBottom: return {x, bar.top - gap - size.cy};
        case taskbar::Edge::kTop: return {x, bar.bottom + gap};
        case taskbar::Edge::kLeft: return {bar.right + gap, y};
        case taskbar::Edge::kRight: break;
    }
    return {bar.left - gap - size.cx, y};
}

// Destroying a window sends it messages, so this happens while the members the handlers use still
// exist.
CReminderWindow::~CReminderWindow() { Destroy(); }

// In pixels at 96 DPI; callers scale the sum. Entries beyond kMostEntries share one more row of
// the same height, so two too many make kMostEntries + 1 rows.
int CReminderWindow::Height() const {
    const std::size_t rows = std::min(entries_.size(), kMostEntries) + (entries_.size() > kMostEntries ? 1 : 0);
    return kMargin + kTitleHeight + static_cast<int>(rows) * kEntryHeight + kButtonGap + kButtonHeight + kMargin;
}

// In client coordinates, measured from the bottom right corner. Painting, clicking and hovering
// all ask here, so the button reacts exactly where it is drawn.
RECT CReminderWindow::ButtonRect() const {
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int m = win::Scale(kMargin, dpi_);
    return {client.right - m - win::Scale(kButtonWidth, dpi_), client.bottom - m - win::Scale(kButtonHeight, dpi_),
            client.right - m, client.bottom - m};
}

int CReminderWindow::TextRoom() const {
    RECT client{};
    GetClientRect(hwnd(), &client);
    return client.right - 2 * win::Scale(kMargin, dpi_);
}

// Gives the headline as Paint draws it, which holds only while both use the same bold 14 px font
// and the same width. Without a window, or for an index past the entries, the result is empty.
std::wstring CReminderWindow::ShownHeadline(std::size_t index) const {
    if (index >= entries_.size() || !IsWindow()) return {};
    const win::WindowDc dc(hwnd());
    const win::Font bold = MakeFont(14, dpi_, true);
    win::SelectGuard font(dc.get(), bold.get());
    return FittedHeadline(dc.get(), entries_[index].headline, TextRoom());
}

void CReminderWindow::ShowBeside(const std::vector<ReminderEntry>& entries, const RECT& clock, const RECT& bar) {
    if (entries.empty()) return;
    // Entries shown and not yet closed stay, and the new ones go below them. Otherwise the list
    // starts afresh, which also drops what a call that returned early left behind.
    if (!Visible()) entries_.clear();
    entries_.insert(entries_.end(), entries.begin(), entries.end());
    const HMONITOR monitor = MonitorFromRect(&clock, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{sizeof(info)};
    if (!GetMonitorInfoW(monitor, &info)) return;
    // Set before the size is worked out, since every length below is scaled by it.
    dpi_ = win::MonitorDpi(monitor);
    const SIZE size{win::Scale(kWidth, dpi_), win::Scale(Height(), dpi_)};
    const POINT at = ReminderPosition(clock, bar, info.rcMonitor, size, win::Scale(kGap, dpi_));
    std::wstring title;
    // The window's title carries every headline whole, one to a line, including those that are cut
    // or only counted in the picture.
    for (const ReminderEntry& e : entries_) title += (title.empty() ? L"" : L"\n") + e.headline.Whole();
    // The look is read here only for a new window; afterwards OnSettingChange keeps it current, as
    // a hidden top-level window still gets that broadcast.
    if (!IsWindow()) {
        // Never activated: no focus taken by showing, clicking or closing.
        dark_ = !win::AppsUseLightTheme();
        Create(kClass, nullptr, RECT{at.x, at.y, at.x + size.cx, at.y + size.cy}, title.c_str(), WS_POPUP,
               WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
        if (!IsWindow()) return;
        ui::RoundCorners(hwnd());
    }
    SetWindowTextW(hwnd(), title.c_str());
    // Also what first makes a new window visible, as it is created without WS_VISIBLE. A reused
    // one is moved here, since the clock, the DPI or the number of rows may have changed.
    SetWindowPos(hwnd(), HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Needed when the size stays the same: another entry beyond kMostEntries changes only the
    // number in the last row.
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void CReminderWindow::Close() {
    if (IsWindow()) ShowWindow(hwnd(), SW_HIDE);
    entries_.clear();
}

bool CReminderWindow::ProcessMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    using Self = CReminderWindow;
    // MA_NOACTIVATE lets a click through to the button without activating the window. The erase
    // message is answered as done because Paint fills the whole client area, and erasing first
    // would flicker.
    return ui::Dispatch<Self>(this,
                              {
                                  ui::Answer(WM_MOUSEACTIVATE, MA_NOACTIVATE),
                                  ui::Answer(WM_ERASEBKGND, 1),
                                  ui::On<&Self::OnPaint>(WM_PAINT),
                                  ui::OnDc<&Self::OnPrintClient>(WM_PRINTCLIENT),
                                  ui::OnMouse<&Self::OnClick>(WM_LBUTTONUP),
                                  ui::OnMouse<&Self::OnMouseMove>(WM_MOUSEMOVE),
                                  ui::On<&Self::OnDpiChanged>(WM_DPICHANGED),
                                  ui::On<&Self::OnSettingChange>(WM_SETTINGCHANGE, ui::kThenDefault),
                              },
                              msg, wParam, lParam, result);
}

void CReminderWindow::OnPaint() {
    const win::PaintScope paint(hwnd());
    ui::PaintBuffered(hwnd(), paint.dc(), [this](HDC dc, const RECT& client) { Paint(dc, client); });
}

// Draws the same picture into the DC the message brings, outside the usual paint cycle.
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
    // Redraws only when the pointer crosses the button's edge, not at every move.
    if (over == overButton_) return;
    overButton_ = over;
    InvalidateRect(hwnd(), &button, FALSE);
}

// Moved to a monitor of another DPI, or that monitor's scale changed: drawn
// at the new DPI, sized for it from the place the system suggests.
void CReminderWindow::OnDpiChanged(WPARAM dpi, LPARAM suggested) {
    // Both halves of the parameter carry the same DPI; a zero keeps the old one.
    dpi_ = HIWORD(dpi) ? HIWORD(dpi) : dpi_;
    const auto* at = reinterpret_cast<const RECT*>(suggested);
    if (!at) return;
    // The size comes from the 96 DPI measures and not from the suggested rectangle, so rounding
    // does not add up over several moves between monitors.
    SetWindowPos(hwnd(), nullptr, at->left, at->top, win::Scale(kWidth, dpi_), win::Scale(Height(), dpi_),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, FALSE);
}

// The user chose light or dark apps: drawn again in that look at once.
void CReminderWindow::OnSettingChange(LPARAM area) {
    // This message comes for many settings, so the others are let go without a redraw.
    if (!win::IsThemeChange(area)) return;
    dark_ = !win::AppsUseLightTheme();
    InvalidateRect(hwnd(), nullptr, FALSE);
}

// Works downwards with `y` from the top margin, while the button is placed from the bottom edge;
// the gap included in Height() keeps the two apart.
void CReminderWindow::Paint(HDC dc, const RECT& client) {
    const ReminderPalette& colours = ReminderColours(dark_);
    const win::Brush background(CreateSolidBrush(colours.background));
    FillRect(dc, &client, background.get());
    const win::Brush border(CreateSolidBrush(colours.border));
    FrameRect(dc, &client, border.get());
    // Otherwise each text would paint a box in the DC's background colour, visible on the button.
    SetBkMode(dc, TRANSPARENT);
    const auto s = [this](int v) { return win::Scale(v, dpi_); };
    // Declared before the guards that select them, so each font is deleted only after it has been
    // selected out of the DC again.
    const win::Font small = MakeFont(12, dpi_, false);
    const win::Font bold = MakeFont(14, dpi_, true);
    const win::Font normal = MakeFont(13, dpi_, false);
    const int left = s(kMargin), right = client.right - s(kMargin);
    int y = s(kMargin);
    {
        win::SelectGuard font(dc, small.get());
        DrawLine(dc, {left, y, right, y + s(kTitleHeight)}, colours.title, L"纪念日提醒");
    }
    y += s(kTitleHeight);
    // The same limit as in Height(); if the two differed, the rows would run into the button or
    // leave a hole above it.
    const std::size_t shown = std::min(entries_.size(), kMostEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        {
            win::SelectGuard font(dc, bold.get());
            // The headline takes the upper half of the row and the dates the lower. Both use the
            // same scaled half, so they meet without overlapping.
            DrawLine(dc, {left, y, right, y + s(kEntryHeight / 2)}, colours.text,
                     FittedHeadline(dc, entries_[i].headline, right - left));
        }
        win::SelectGuard font(dc, normal.get());
        DrawLine(dc, {left, y + s(kEntryHeight / 2), right, y + s(kEntryHeight)}, colours.title, entries_[i].dates);
        y += s(kEntryHeight);
    }
    // Says how many entries have no row of their own: with kMostEntries + 2 of them the number is
    // 2.
    if (entries_.size() > shown) {
        win::SelectGuard font(dc, normal.get());
        DrawLine(dc, {left, y, right, y + s(kEntryHeight)}, colours.title,
                 L"还有" + std::to_wstring(entries_.size() - shown) + L"项");
    }
    const RECT button = ButtonRect();
    // overButton_ is set before the button is invalidated, so this paint already picks the new
    // fill.
    const win::Brush fill(CreateSolidBrush(overButton_ ? colours.buttonHot : colours.button));
    FillRect(dc, &button, fill.get());
    win::SelectGuard font(dc, normal.get());
    DrawLine(dc, button, colours.buttonText, kDoneText, DT_CENTER);
}

}  // namespace panel
