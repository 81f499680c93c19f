/*
 * Steps the text size down from the chosen one until the face's measured width fits, leaving the
 * last size tried in the state.
 */
#include "common/face_fit.h"

#include "common/win_handles.h"

namespace face {

int FitWidth(FaceState& state, int chosenPercent, int available, int dpi, bool light) noexcept {
    const win::MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return 0;
    for (int percent = chosenPercent;; percent -= 5) {
        state.textSizePercent = percent;
        SetLook(state, dpi, light);
        Extent extent;
        if (!Measure(state, dc.get(), extent)) return 0;
        const int length = extent.width + kWidthPadding;
        // From 100 the last size tried is 80, whose length returns even when too wide.
        if (length <= available || percent - 5 < chosenPercent * 80 / 100) return length;
    }
}

}  // namespace face
