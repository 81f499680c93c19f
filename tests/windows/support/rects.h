// Screen rectangles as the tests compare and report them.
#pragma once

#include <windows.h>

#include <string>

namespace testing_win {

inline bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

// "left,top,right,bottom", for a failure message.
inline std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A window's screen rectangle; empty for none.
inline RECT RectOf(HWND w) {
    RECT r{};
    if (w) GetWindowRect(w, &r);
    return r;
}

}  // namespace testing_win
