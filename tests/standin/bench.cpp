// Timed control commands for the benchmarks, run on the taskbar's thread:
//
//   bench-paint N             N repaints of the clock; microseconds in all
//   bench-size N              N size queries to the clock; microseconds in all
//   bench-send N              N WM_NULL sent to the notification area: what any
//                             message on this thread costs (a window hook adds to it)
//   bench-bare N LINE1|LINE2  N repaints of the clock by a bare GDI paint of the
//                             same size, font and texts: the background drawn
//                             straight into the window, then two TextOutW calls;
//                             the floor a clock paint is measured against
#include <string>

#include "standin.h"

namespace standin {
namespace {

long long Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return (to.QuadPart - from.QuadPart) * 1000000 / f.QuadPart;
}

template <typename Step>
LRESULT Timed(long n, Step step) {
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    for (long i = 0; i < n; ++i) step();
    QueryPerformanceCounter(&to);
    return static_cast<LRESULT>(Microseconds(from, to));
}

struct BarePaint {
    WNDPROC previous = nullptr;
    HFONT font = nullptr;
    std::wstring line1, line2;
};
BarePaint* g_bare = nullptr;

void TextAt(HDC dc, int y, const std::wstring& text) {
    TextOutW(dc, 0, y, text.c_str(), static_cast<int>(text.size()));
}

LRESULT CALLBACK BarePaintProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT || !g_bare) return CallWindowProcW(g_bare->previous, hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    PaintNotifyBackground(dc, client);
    const HGDIOBJ old = SelectObject(dc, g_bare->font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    SIZE line{};
    GetTextExtentPoint32W(dc, g_bare->line1.c_str(), static_cast<int>(g_bare->line1.size()), &line);
    const int top = (client.bottom - 2 * line.cy) / 2;
    TextAt(dc, top, g_bare->line1);
    TextAt(dc, top + line.cy, g_bare->line2);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

// The clock font as the takeover makes it.
HFONT ClockFont() {
    LOGFONTW lf{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    lf.lfHeight = -12;
    lf.lfQuality = DEFAULT_QUALITY;
    return CreateFontIndirectW(&lf);
}

void Repaint(HWND clock) {
    InvalidateRect(clock, nullptr, FALSE);
    UpdateWindow(clock);
}

}  // namespace

LRESULT Taskbar::RunBench(const std::wstring& verb, long n, const std::wstring& texts) {
    if (!clock_) return 0;
    if (verb == L"bench-paint") return Timed(n, [&] { Repaint(clock_); });
    if (verb == L"bench-size") return Timed(n, [&] { SendMessageW(clock_, WM_USER + 100, 0, 0); });
    if (verb == L"bench-send") return Timed(n, [&] { SendMessageW(notify_, WM_NULL, 0, 0); });
    if (verb != L"bench-bare") return 0;
    const std::size_t bar = texts.find(L'|');
    BarePaint bare;
    bare.font = ClockFont();
    bare.line1 = texts.substr(0, bar);
    bare.line2 = bar == std::wstring::npos ? L"" : texts.substr(bar + 1);
    bare.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(clock_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BarePaintProcedure)));
    g_bare = &bare;
    const LRESULT us = Timed(n, [&] { Repaint(clock_); });
    SetWindowLongPtrW(clock_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(bare.previous));
    g_bare = nullptr;
    DeleteObject(bare.font);
    return us;
}

}  // namespace standin
