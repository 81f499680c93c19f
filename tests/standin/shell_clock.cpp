// The stand-in shell's own clock: what the taskbar shows before the takeover
// and again after the clock is given back.
#include <cwchar>

#include "common/win_handles.h"
#include "standin.h"

namespace standin {
namespace {

constexpr UINT_PTR kShellRepaintTimer = 1;  // the same id the takeover uses for its repaint
constexpr int kShellClockWidth = 64;

}  // namespace

LRESULT CALLBACK ShellClockProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            SetTimer(hwnd, kShellRepaintTimer, 1000, nullptr);
            return 0;
        case WM_TIMER:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_USER + 100: {  // size query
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
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            const win::PaintScope paint(hwnd);
            const HDC dc = paint.dc();
            RECT r, mine, parent;
            GetClientRect(hwnd, &r);
            GetWindowRect(hwnd, &mine);
            GetWindowRect(GetParent(hwnd), &parent);
            // The notification area's gradient, continued under the clock.
            const int parentHeight = parent.bottom - parent.top;
            for (int y = 0; y < r.bottom; ++y) {
                const win::Brush brush(CreateSolidBrush(NotifyBackgroundAt(y + mine.top - parent.top, parentHeight)));
                RECT row{0, y, r.right, y + 1};
                FillRect(dc, &row, brush.get());
            }
            SYSTEMTIME now;
            GetLocalTime(&now);
            wchar_t text[16];
            std::swprintf(text, 16, L"%02u:%02u", now.wHour, now.wMinute);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, kShellClockColour);
            DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace standin
