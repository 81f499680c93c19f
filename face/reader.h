// The clock's line as a screen reader reads it: the window text of every
// clock of ours, as the system's clock has its time and date as its text.
#pragma once

#include <string>

#include "face/clock_face.h"

namespace face {

// What the last paint showed, its lines joined by a space, and today's
// weather after them whenever the weather face is on: the whole line, not
// the face that happens to be in view.
std::wstring ReaderText(const FaceState& state);

}  // namespace face
