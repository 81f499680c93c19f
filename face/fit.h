// A face larger than the room a clock of ours has on a bar: no taskbar makes
// room for it, and what lies beside it (tray icons, task buttons) must stay
// in sight, so the face is drawn smaller, on one row, or without its second
// line, and never grows over its neighbours.
#pragma once

#include <windows.h>

#include "face/clock_face.h"

namespace face {

// The room a clock's window may take: `width` x `height` pixels, along a
// horizontal bar or a vertical one, drawn for `dpi` and a light taskbar or not.
struct FitRoom {
    int width = 0;
    int height = 0;
    bool horizontal = true;
    int dpi = kBaseDpi;
    bool light = false;
};

// Fits the face into `room`: the largest text size, from `chosenPercent` down
// in steps of 5 to 80 % of it, at which it fits, its rows fitted to the
// room's height (FitHeight: a smaller font, then one row); where even that is
// too wide or too long, the same format without its second line, at the
// largest size down to 50 % at which that fits; where nothing fits, the
// smallest, which the window cuts. Returns the face's length along the bar (its width with
// the padding on a horizontal bar, its rows' height on a vertical one), 0
// when it cannot be measured.
int FitInto(FaceState& state, int chosenPercent, const FitRoom& room) noexcept;

}  // namespace face
