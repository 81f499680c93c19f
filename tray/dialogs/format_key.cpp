/*
 * Splits the core's format table into rows and cells and draws them into an owner-drawn control.
 * DrawFormatKey fetches the cells anew on each draw, shares the control's height equally among the
 * rows and asks FormatKeyCellBox for each cell's place.
 */
#include "dialogs/format_key.h"

#include <uxtheme.h>

#include <string_view>

#include "core/clock_presets.h"
#include "win/handles.h"

namespace dialogs {

std::vector<std::vector<std::wstring>> FormatKeyCells() {
    std::vector<std::vector<std::wstring>> rows(1);
    for (const wchar_t c : std::wstring_view(core::kFormatKey)) {
        // A row gets its first cell when its first character is read, even a tab or line break.
        // "a\tb\nc" gives {a, b} and {c}; a blank line in the middle gives one empty cell.
        if (rows.back().empty()) rows.back().emplace_back();
        if (c == L'\n')
            rows.emplace_back();
        else if (c == L'\t')
            rows.back().emplace_back();
        else
            rows.back().back() += c;
    }
    return rows;
}

RECT FormatKeyCellBox(const RECT& row, std::size_t column, std::size_t cells) {
    const LONG width = (row.right - row.left) / core::kFormatKeyColumns;
    RECT box = row;
    box.left = row.left + static_cast<LONG>(column) * width;
    // With columns 100 wide in a row from 0 to 400, cell 1 of 3 spans 100 to 200, but cell 1 of 2
    // runs on to 400.
    if (column + 1 < cells) box.right = box.left + width;
    return box;
}

void DrawFormatKey(const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    RECT all = item.rcItem;
    DrawThemeParentBackground(item.hwndItem, dc, &all);
    win::SelectGuard font(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::vector<std::vector<std::wstring>> rows = FormatKeyCells();
    // There is at least one row, so this can't divide by zero. The division rounds down: 100
    // pixels for 6 rows gives 16 each and leaves 4 at the bottom.
    const LONG height = (item.rcItem.bottom - item.rcItem.top) / static_cast<LONG>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const LONG top = item.rcItem.top + static_cast<LONG>(r) * height;
        const RECT row{item.rcItem.left, top, item.rcItem.right, top + height};
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            RECT box = FormatKeyCellBox(row, c, rows[r].size());
            const std::wstring& text = rows[r][c];
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                      DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
}

}  // namespace dialogs
