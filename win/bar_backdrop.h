// The taskbar's own background where a clock window of ours lies over it,
// read from the screen: the bar itself, never a tray icon or a button on it.
#pragma once

#include <windows.h>

#include <vector>

namespace taskbar {

// The bar's pixels across its thickness at `clock` (a screen rectangle on
// `bar`): one colour for each row of a horizontal bar's clock, each column of
// a vertical one. Each is the median of samples taken all along the bar,
// outside `clock`, where the bar is not covered by another window: an icon or
// a button lies under only a few of them and colours none. Empty when no
// sample could be read.
std::vector<COLORREF> BarBackdrop(HWND bar, const RECT& clock, bool horizontal) noexcept;

}  // namespace taskbar
