// The stand-in shell's own clocks: the classic one, which the taskbar shows
// before the takeover and again after the clock is given back, and the one
// of the Windows 10 and 11 looks, which nobody takes over.
#include <algorithm>
#include <cwchar>

#include "standin.h"
#include "win/handles.h"

namespace standin {
namespace {

constexpr int kShellClockWidth = 64;

}  // namespace

namespace {

// The notification area's gradient, continued under the clock, and the time.
void PaintShellClock(HWND hwnd, HDC dc, const RECT& r) {
    RECT mine, parent;
    GetWindowRect(hwnd, &mine);
    GetWindowRect(GetParent(hwnd), &parent);
    const int parentHeight = parent.bottom - parent.top;
    for (int y = 0; y < r.bottom; ++y)
        FillSolid(dc, {0, y, r.right, y + 1}, NotifyBackgroundAt(y + mine.top - parent.top, parentHeight));
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[16];
    std::swprintf(text, 16, L"%02u:%02u", now.wHour, now.wMinute);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kShellClockColour);
    RECT box = r;
    DrawTextW(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

LRESULT CALLBACK ShellClockProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 100) {  // size query
        if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE)) return 0;
        RECT notify{};
        GetWindowRect(GetParent(hwnd), &notify);
        RECT bar{};
        GetClientRect(GetParent(GetParent(hwnd)), &bar);
        const bool horizontal = bar.right > bar.bottom;
        const int w = horizontal ? kShellClockWidth : notify.right - notify.left;
        const int h = horizontal ? notify.bottom - notify.top : 32;
        return MAKELRESULT(w, h);
    }
    return SelfPainting(hwnd, msg, wParam, lParam, &PaintShellClock, true);
}

}  // namespace standin

// The clock of the Windows 10 and 11 looks -------------------------------------

namespace standin {

ModernClockTexts CurrentClockTexts() {
    wchar_t time[64] = {}, date[64] = {};
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time, 64);
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 64, nullptr);
    return {time, date};
}

// The icon-title font at 12 px (at 96 DPI), made once for the stand-in's life.
HFONT ModernClockFont() {
    static const win::Font font = [] {
        LOGFONTW lf{};
        SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
        lf.lfHeight = -LookScaled(12);
        return win::Font(CreateFontIndirectW(&lf));
    }();
    return font.get();
}

SIZE ModernClockSize(bool horizontal, int thickness) {
    const ModernClockTexts texts = CurrentClockTexts();
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    const win::SelectGuard select(dc.get(), ModernClockFont());
    SIZE time{}, date{};
    GetTextExtentPoint32W(dc.get(), texts.time.c_str(), static_cast<int>(texts.time.size()), &time);
    GetTextExtentPoint32W(dc.get(), texts.date.c_str(), static_cast<int>(texts.date.size()), &date);
    const int width = std::max(time.cx, date.cx) + 2 * LookScaled(kModernClockPadding);
    const int height = time.cy + date.cy + 2 * LookScaled(kModernClockPadding) / 2;
    return horizontal ? SIZE{width, thickness} : SIZE{thickness, height};
}

void DrawModernClock(HDC dc, const RECT& box) {
    const ModernClockTexts texts = CurrentClockTexts();
    const win::SelectGuard select(dc, ModernClockFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kShellClockColour);
    SIZE line{};
    GetTextExtentPoint32W(dc, texts.time.c_str(), static_cast<int>(texts.time.size()), &line);
    const int top = (box.top + box.bottom) / 2 - line.cy;
    RECT upper{box.left, top, box.right, top + line.cy};
    RECT lower{box.left, top + line.cy, box.right, top + 2 * line.cy};
    DrawTextW(dc, texts.time.c_str(), -1, &upper, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    DrawTextW(dc, texts.date.c_str(), -1, &lower, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// A child of the secondary taskbar: the bar's background under it, and the
// clock, repainted every second. GWLP_USERDATA holds its Bar.
void PaintClockButton(HWND hwnd, HDC dc, const RECT& client) {
    const auto* bar = reinterpret_cast<const Bar*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    RECT mine, parent;
    GetWindowRect(hwnd, &mine);
    GetWindowRect(GetParent(hwnd), &parent);
    if (bar)
        PaintModernBackground(dc, client, bar->horizontal(), bar->tint(),
                              {mine.left - parent.left, mine.top - parent.top}, bar->thickness());
    DrawModernClock(dc, client);
}

LRESULT CALLBACK ClockButtonProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SelfPainting(hwnd, msg, wParam, lParam, &PaintClockButton, true);
}

}  // namespace standin
