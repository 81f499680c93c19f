#include <algorithm>

#include "hook/clock_parts.h"
#include "protocol/clock_messages.h"
#include "protocol/clock_protocol.h"

namespace zentick {
namespace {

// A place record shorter than its fixed part, or with a line longer than it
// holds, is ignored.
void StorePlace(ClockState& state, HWND clock, const COPYDATASTRUCT& data) noexcept {
    constexpr DWORD kFixed = offsetof(ClockPlaceRecord, line);
    if (!data.lpData || data.cbData < kFixed) return;
    const auto* r = static_cast<const ClockPlaceRecord*>(data.lpData);
    if (r->lineLength < 0 || r->lineLength > kPlaceLineMost ||
        data.cbData < kFixed + static_cast<DWORD>(r->lineLength) * sizeof(std::uint32_t))
        return;
    try {
        state.barLine.assign(r->line, r->line + r->lineLength);
    } catch (...) {
        return;  // out of memory: the old place stays
    }
    for (COLORREF& c : state.barLine) c = RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    state.roomFarOffset = std::max(0, r->farOffset);
    state.roomLength = std::max(0, r->length);
    state.roomIsSlot = r->slot != 0;
    state.placeKnown = true;
    ForgetBackground(state);
    PlaceChild(state, clock);
}

}  // namespace

// Every record changes what the clock shows; new settings change its width
// and its switch period too, weather may give it a face to switch to, and a
// new text size changes its font and width.
void StoreRecord(ClockState& state, HWND clock, const COPYDATASTRUCT* data) noexcept {
    if (state.child && data && data->dwData == CLOCKDATA_PLACE) {
        StorePlace(state, clock, *data);
        return;
    }
    bool firstPaint = false;
    switch (face::StoreRecord(state.face, data)) {
        case face::Record::kNone: return;
        case face::Record::kSettings:
            if (state.child)
                PlaceChild(state, clock);
            else
                AskForLayout(clock);
            RestartSwitchTimer(state, clock);
            // A new format may change when its text next changes, later too.
            face::ArmRepaint(state.face, state.driver, clock);
            firstPaint = !state.painted;
            break;
        case face::Record::kTextSize:
            state.chosenTextSize = state.face.textSizePercent;
            if (RefreshLook(state, clock).font || state.child) Resize(state, clock);
            break;
        case face::Record::kWeather:
            // The weather's texts count in a child's width.
            if (state.child) PlaceChild(state, clock);
            SyncSwitchTimer(state, clock);
            break;
        default: SyncSwitchTimer(state, clock); break;
    }
    InvalidateRect(clock, nullptr, FALSE);
    // The first settings show at once: now when the clock keeps its size (a
    // child has just placed itself), else once the shell has laid it out.
    if (firstPaint) {
        if (state.child || ClockSize(state, clock) == state.sizeAnswered)
            UpdateWindow(clock);
        else
            PostMessageW(clock, MessageId(ClockMessage::kFirstPaint), 0, 0);
    }
}

}  // namespace zentick
