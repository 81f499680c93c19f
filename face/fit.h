// A face wider than the room the shell's clock leaves: no taskbar makes room
// for our clock, and what lies beside it (tray icons, task buttons) must stay
// in sight, so the face is drawn in a smaller font, down to 80 % of the
// chosen size, before it grows over its neighbours.
#pragma once

#include <windows.h>

#include "face/clock_face.h"

namespace face {

// Sets the face's look for `dpi` and `light` at the largest text size, from
// `chosenPercent` down in steps of 5 to 80 % of it, whose width fits
// `available`; returns that width, the padding counted (0 when the face
// cannot be measured). A `height` above 0 is the bar's thickness: the face is
// fitted to it first (FitHeight), as one row on a thin bar is wider.
int FitWidth(FaceState& state, int chosenPercent, int available, int dpi, bool light, int height = 0) noexcept;

}  // namespace face
