#include "ui/tooltip.h"

#include <windowsx.h>

#include <string_view>

#include "core/text_fit.h"
#include "ui/fonts.h"
#include "win/dpi.h"

namespace ui {
namespace {

constexpr int kMaxTipWidth = 640;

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
    // 12 px at 96 DPI, at the DPI of the window it explains.
    const UINT dpi = win::WindowDpi(TopLevelOf(owner));
    const LOGFONTW logFont = IconTitleFont(-win::Scale(12, dpi));
    font_.reset(CreateFontIndirectW(&logFont));
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    RECT margins{0, 0, 0, 0};
    SendMessageW(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, win::Scale(kMaxTipWidth, dpi));
    Activate(false);
    return true;
}

void _AtlTooltip2::Destroy() {
    if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
    tip_ = nullptr;
    hasTool_ = false;
}

void _AtlTooltip2::Activate(bool on) { SendMessageW(tip_, TTM_ACTIVATE, on ? TRUE : FALSE, 0); }

// Sized for the common controls of every Windows version: the larger record
// of newer headers is refused by the version 5 controls.
TOOLINFOW _AtlTooltip2::Record(HWND owner, UINT_PTR id, const RECT& rect) {
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = owner;
    info.uId = id;
    info.rect = rect;
    info.lpszText = buffer_;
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
    TOOLINFOW answer = Record(owner, toolId_ + 1, RECT{});
    const bool found =
        SendMessageW(owner, kMsgTooltipQuery, reinterpret_cast<WPARAM>(&answer), MAKELPARAM(at.x, at.y)) != -1;
    buffer_[kTextCapacity - 1] = L'\0';

    MSG relay{owner, msg, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&relay.pt);
    if (found == hasTool_ && (!found || EqualRect(&answer.rect, &toolRect_))) {
        if (found && toolText_ != buffer_) {  // same tool, new text
            toolText_ = buffer_;
            TOOLINFOW update = Record(owner, toolId_, toolRect_);
            SendMessageW(tip_, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&update));
        }
        SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
        return;
    }
    if (hasTool_) {
        TOOLINFOW old = Record(owner, toolId_, toolRect_);
        SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&old));
    }
    hasTool_ = found;
    if (found) {
        toolId_ = answer.uId;
        toolRect_ = answer.rect;
        toolText_ = buffer_;
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&answer));
        Activate(true);
    } else {
        Activate(false);
    }
    SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}

}  // namespace ui
