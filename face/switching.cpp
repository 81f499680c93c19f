// Face switching: a switch starts a scroll of 4 px a tick until the trailing
// face sits exactly in the window.
#include "face/clock_face.h"

namespace face {

bool Switches(const FaceState& state) noexcept {
    // DrawFaces sets `stacked`, so the answer follows the last paint's canvas height.
    return state.weatherHeld && state.weatherFaceOn != 0 && !state.stacked;
}

UINT NextSwitchMs(const FaceState& state) noexcept {
    return state.firstSwitch ? kFirstSwitchMs : SwitchPeriodMs(state);
}

void EndScroll(FaceState& state, int width, int height) noexcept {
    if (state.firstSwitch) return;  // nothing has moved yet
    state.verticalOffset = -height;
    state.horizontalOffset = -width;
}

UINT SwitchPeriodMs(const FaceState& state) noexcept {
    // Compared while still signed: a negative period cast first would become a huge one.
    return static_cast<UINT>(state.switchPeriodMs < kShortestSwitchMs ? kShortestSwitchMs : state.switchPeriodMs);
}

void BeginSwitch(FaceState& state) noexcept {
    if (state.firstSwitch) {
        state.firstSwitch = false;
        // With `phase` true the date leads and the weather scrolls in behind it; false is the
        // reverse. Zero offsets start with the leading face in view.
        state.phase = true;
    } else {
        state.phase = !state.phase;
    }
    state.verticalOffset = 0;
    state.horizontalOffset = 0;
}

bool ScrollStep(FaceState& state, int width, int height) noexcept {
    const int step = Scaled(state, kScrollStepPx);
    state.verticalOffset -= step;
    state.horizontalOffset -= step;
    if (state.direction == 1) {
        // Strictly less: at height 40 and step 4, the tenth step reaches -40 and goes on; the
        // eleventh passes it, is set back to -40 and ends the scroll.
        if (state.verticalOffset < -height) {
            state.verticalOffset = -height;
            return true;
        }
    } else if (state.horizontalOffset < -width) {
        state.horizontalOffset = -width;
        return true;
    }
    return false;
}

}  // namespace face
