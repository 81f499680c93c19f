// Everything the taken-over clock knows, in the shell process: the settings
// and weather from the tray program and the drawing state.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "face/clock_face.h"
#include "face/driver.h"
#include "win/handles.h"

namespace zentick {

using face::kRepaintTimer;
using face::kScrollTimer;
using face::kSwitchTimer;

// A memory DC with its own bitmap selected, kept from one paint to the next.
struct Surface {
    win::Bitmap bitmap;  // declared first: it outlives the DC it sits in
    win::MemoryDc dc;
    std::optional<win::SelectGuard> select;
    int width = 0;
    int height = 0;

    bool Fits(int w, int h) const noexcept { return dc && width == w && height == h; }
    // `like` is the DC the bitmap must match; false when GDI is out of room.
    bool Make(HDC like, int w, int h) noexcept;
    void Release() noexcept;
};

// What one paint leaves for the next: the canvas the face is composed in and
// the copy of the notification area's drawing under the clock. The copy is
// made again when the clock moves or changes size within its parent, when the
// theme or the colours change, and at the latest a minute after the last one.
struct PaintCache {
    Surface canvas;
    Surface background;
    bool backgroundValid = false;
    RECT place{};  // the clock in its parent's client area
    SIZE parentSize{};
    ULONGLONG backgroundTime = 0;
};

struct ClockState {
    face::FaceState face;  // settings, weather and drawing state of the face
    HWND clock = nullptr;  // the window taken over
    HWND tray = nullptr;   // the tray program's window that last claimed this clock
    face::Driver driver;   // the switch and its scroll
    // A child clock of ours (not the shell's clock taken over): placed from
    // the tray program's CLOCKDATA_PLACE, on the bar's pixels it sent.
    bool child = false;
    bool placeKnown = false;
    int roomFarOffset = 0;  // the room, from the bar's far end
    int roomLength = 0;
    bool roomIsSlot = false;
    std::vector<COLORREF> barLine;
    int chosenTextSize = face::kStandardTextSize;  // the user's; a child may draw smaller to fit
    bool hovered = false;      // the pointer is on the clock (TrackMouseEvent waits for it to leave)
    bool painted = false;      // our face drawn since the tray program `tray` claimed the clock
    LRESULT sizeAnswered = 0;  // the last answer to the shell's size query
    std::wstring readerText;   // the window text last set
    PaintCache cache;
    // Signalled when the user's Personalize key changes (light or dark), and
    // looked at on the repaint tick: a shell that passes no WM_SETTINGCHANGE
    // to its clock still gets the new colour within a second.
    win::Key themeKey;
    win::Handle themeChanged;
};

// The clock's state, created at the takeover and destroyed at the restore;
// null outside them.
ClockState* State() noexcept;
ClockState* CreateState() noexcept;
void DestroyState() noexcept;

}  // namespace zentick
