// The taskbar's own pixels, read from the screen: its background where a
// clock window of ours lies over it (the bar itself, never a tray icon or a
// button on it), and what is drawn on it along its length.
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

// What the bar shows at each pixel along it (each column of a horizontal
// bar, each row of a vertical one, from its left or top end).
enum class Along : unsigned char {
    kBar,      // only the bar's own background, all across it
    kDrawn,    // something on it: an icon, a button, text
    kUnknown,  // another window over it, or inside `ours`
};
// The reading of the bar's pixels as it is on screen now, `ours` (a screen
// rectangle, may be empty: a clock of ours whose pixels say nothing of the
// bar's) left out. Empty when the screen could not be read.
std::vector<Along> BarAlong(HWND bar, bool horizontal, const RECT& ours) noexcept;

}  // namespace taskbar
