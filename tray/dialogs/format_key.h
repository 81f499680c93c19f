// The key to the format letters beside the custom-format field: the core's
// table (core::kFormatKey) drawn in equal columns over the dialog's
// background, a row to a line. The control's text is the table itself, for
// a screen reader.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace dialogs {

// The key's cells, row by row.
std::vector<std::vector<std::wstring>> FormatKeyCells();
// Where cell `column` of a row of `cells` goes in `row` (the row's box): its
// column, or the rest of the row for a row's last cell.
RECT FormatKeyCellBox(const RECT& row, std::size_t column, std::size_t cells);
// WM_DRAWITEM of the key's owner-drawn static.
void DrawFormatKey(const DRAWITEMSTRUCT& item);

}  // namespace dialogs
