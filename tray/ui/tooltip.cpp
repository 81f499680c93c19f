#include "ui/tooltip.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>

#include "core/text_cut.h"
#include "core/text_fit.h"
#include "ui/fonts.h"
#include "win/dpi.h"

namespace ui {
namespace {

constexpr UINT_PTR kInsideWorkArea = 1;  // the subclass's id

bool ButtonHeld(UINT msg, WPARAM wParam) {
    constexpr WPARAM kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
    if (msg != WM_MOUSELEAVE) return (wParam & kButtons) != 0;
    return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
}

// The first window up the parent chain that is not a child window.
HWND TopLevelOf(HWND window) {
    while (window && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) {
        const HWND parent = GetParent(window);
        if (!parent) break;
        window = parent;
    }
    return window;
}

// Wherever the control puts itself, it stays inside the work area of the
// pointer's monitor: over the taskbar it would hide what it explains and the
// bar too, so there it goes above the pointer.
LRESULT CALLBACK KeepInsideWorkArea(HWND tip, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (msg == WM_WINDOWPOSCHANGING) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        RECT now{};
        GetWindowRect(tip, &now);
        const int x = (pos->flags & SWP_NOMOVE) ? now.left : pos->x, y = (pos->flags & SWP_NOMOVE) ? now.top : pos->y;
        const int cx = (pos->flags & SWP_NOSIZE) ? now.right - now.left : pos->cx;
        const int cy = (pos->flags & SWP_NOSIZE) ? now.bottom - now.top : pos->cy;
        POINT cursor{};
        GetCursorPos(&cursor);
        MONITORINFO monitor{sizeof(monitor)};
        if (cx > 0 && cy > 0 && GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT& work = monitor.rcWork;
            int nx = std::max<int>(work.left, std::min<int>(x, work.right - cx));
            int ny = y;
            if (ny + cy > work.bottom)
                ny = std::min<int>(work.bottom, cursor.y) - cy - win::Scale(4, win::WindowDpi(tip));
            ny = std::max<int>(work.top, std::min<int>(ny, work.bottom - cy));
            if (nx != x || ny != y) {
                pos->x = nx;
                pos->y = ny;
                pos->flags &= ~SWP_NOMOVE;
            }
        }
    } else if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(tip, &KeepInsideWorkArea, kInsideWorkArea);
    }
    return DefSubclassProc(tip, msg, wParam, lParam);
}

}  // namespace

LRESULT AnswerTooltipQuery(WPARAM record, const RECT& area, const wchar_t* text) {
    auto* info = reinterpret_cast<TOOLINFOW*>(record);
    if (!info) return -1;
    info->rect = area;
    if (info->lpszText) {
        const std::wstring_view whole(text ? text : L"");
        const std::size_t n = FittingLength(whole, _AtlTooltip2::kTextCapacity - 1);
        whole.copy(info->lpszText, n);
        info->lpszText[n] = L'\0';
    }
    return 1;
}

bool _AtlTooltip2::Create(HWND owner) {
    if (tip_) return true;
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, TopLevelOf(owner), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (!tip_) return false;
    SetWindowSubclass(tip_, &KeepInsideWorkArea, kInsideWorkArea, 0);
    // 12 px at 96 DPI, at the DPI of the window it explains.
    dpi_ = win::WindowDpi(TopLevelOf(owner));
    const LOGFONTW logFont = IconTitleFont(-win::Scale(12, dpi_));
    font_.reset(CreateFontIndirectW(&logFont));
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    RECT margins{0, 0, 0, 0};
    SendMessageW(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, win::Scale(kMaxTipWidth, dpi_));
    Activate(false);
    return true;
}

std::wstring _AtlTooltip2::Broken(const wchar_t* text) const {
    const HDC screen = GetDC(nullptr);
    if (!screen) return text;
    std::wstring lines;
    {
        win::SelectGuard font(screen, font_.get());
        const core::TextWidth width = [screen](std::wstring_view line) {
            SIZE size{};
            GetTextExtentPoint32W(screen, line.data(), static_cast<int>(line.size()), &size);
            return static_cast<int>(size.cx);
        };
        lines = core::BreakToWidth(text, win::Scale(kLineWidth, dpi_), width);
    }
    ReleaseDC(nullptr, screen);
    return lines.substr(0, FittingLength(lines, kTextCapacity - 1));
}

void _AtlTooltip2::Destroy() {
    if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
    tip_ = nullptr;
    hasTool_ = false;
}

void _AtlTooltip2::Activate(bool on) { SendMessageW(tip_, TTM_ACTIVATE, on ? TRUE : FALSE, 0); }

// Sized for the common controls of every Windows version: the larger record
// of newer headers is refused by the version 5 controls.
TOOLINFOW _AtlTooltip2::Record(HWND owner, UINT_PTR id, const RECT& rect, wchar_t* text) {
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = owner;
    info.uId = id;
    info.rect = rect;
    info.lpszText = text;
    return info;
}

void _AtlTooltip2::RelayEvent(HWND owner, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!Create(owner)) return;
    switch (msg) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_MOUSELEAVE:
            if (!ButtonHeld(msg, wParam)) Query(owner, msg, wParam, lParam);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: Activate(false); break;
        default:
            if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) Activate(false);
            break;
    }
}

void _AtlTooltip2::Query(HWND owner, UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (msg == WM_MOUSELEAVE) {
        GetCursorPos(&at);
        ScreenToClient(owner, &at);
    }
    buffer_[0] = L'\0';
    TOOLINFOW answer = Record(owner, toolId_ + 1, RECT{}, buffer_);
    const bool found =
        SendMessageW(owner, kMsgTooltipQuery, reinterpret_cast<WPARAM>(&answer), MAKELPARAM(at.x, at.y)) != -1;
    buffer_[kTextCapacity - 1] = L'\0';
    std::wstring text = found ? Broken(buffer_) : std::wstring();
    answer.lpszText = text.data();

    MSG relay{owner, msg, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&relay.pt);
    if (found == hasTool_ && (!found || EqualRect(&answer.rect, &toolRect_))) {
        if (found && toolText_ != text) {  // same tool, new text
            toolText_ = text;
            TOOLINFOW update = Record(owner, toolId_, toolRect_, text.data());
            SendMessageW(tip_, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&update));
        }
        SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
        return;
    }
    if (hasTool_) {
        TOOLINFOW old = Record(owner, toolId_, toolRect_, buffer_);
        SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&old));
    }
    hasTool_ = found;
    if (found) {
        toolId_ = answer.uId;
        toolRect_ = answer.rect;
        toolText_ = text;
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&answer));
        Activate(true);
    } else {
        Activate(false);
    }
    SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}

}  // namespace ui
