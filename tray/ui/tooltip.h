// The tooltip that windows without child controls use: the owner passes it
// its mouse messages, the tooltip asks the owner (kMsgTooltipQuery) what lies
// under the cursor, and shows that text over that rectangle: in lines broken
// between words or Chinese characters, never inside a Latin word, and inside
// the work area of its monitor.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "win/handles.h"

namespace ui {

// A tooltip asks its owner for the tool under the cursor: wParam is the
// TOOLINFOW record to fill, lParam the point in client coordinates; the owner
// answers with AnswerTooltipQuery, or -1 when nothing is there. The first of
// the tray program's private messages (app/tray_messages.h).
constexpr UINT kMsgTooltipQuery = WM_APP;

// Answers a tooltip query (wParam the record) for the tool `area` with
// `text`; the result the owner returns.
LRESULT AnswerTooltipQuery(WPARAM record, const RECT& area, const wchar_t* text);

class _AtlTooltip2 {  // NOLINT(bugprone-reserved-identifier): the name the program has always used
public:
    // The text buffer behind each query's record, in characters.
    static constexpr int kTextCapacity = 1024;
    // The widest line at 96 DPI; the control's own limit, a little wider, is
    // never reached, so it breaks no line of its own.
    static constexpr int kLineWidth = 400;
    static constexpr int kMaxTipWidth = 440;

    _AtlTooltip2() = default;
    ~_AtlTooltip2() { Destroy(); }
    _AtlTooltip2(const _AtlTooltip2&) = delete;
    _AtlTooltip2& operator=(const _AtlTooltip2&) = delete;

    // Every mouse message of `owner`, and key messages if it has them. The
    // first one creates the tooltip window.
    void RelayEvent(HWND owner, UINT msg, WPARAM wParam, LPARAM lParam);
    void Destroy();
    HWND hwnd() const { return tip_; }

private:
    bool Create(HWND owner);
    void Activate(bool on);
    void Query(HWND owner, UINT msg, WPARAM wParam, LPARAM lParam);
    TOOLINFOW Record(HWND owner, UINT_PTR id, const RECT& rect, wchar_t* text);
    // The owner's text in lines of at most kLineWidth.
    std::wstring Broken(const wchar_t* text) const;

    HWND tip_ = nullptr;
    win::Font font_;
    UINT dpi_ = 96;
    bool hasTool_ = false;
    UINT_PTR toolId_ = 0;
    RECT toolRect_{};
    std::wstring toolText_;
    wchar_t buffer_[kTextCapacity] = {};
};

}  // namespace ui
