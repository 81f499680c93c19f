// How long the library stays in a shell process: from its first clock there
// until the last is gone. Meanwhile it holds a reference on itself and
// watches the tray program its clocks answer to; when that program ends
// without giving them back and no other copy claims them within 10 s, the
// library gives them back itself. With no clock left it removes everything of
// its own from the process and unloads itself, from a thread of its own.
#pragma once

#include <windows.h>

namespace zentick {

// The hook procedure's first call in this load of the library.
void NoteFirstHookCall() noexcept;
// The library's reference on itself while a clock of ours runs in this
// process; the unloading thread frees it.
void Pin() noexcept;
// A tray program claimed a clock of ours (a takeover, a child clock made or
// announced, a successor told of the clock): its end is watched from now on.
void ServeTray(HWND tray) noexcept;
// A clock of ours was given back or destroyed: once none is left, the
// library leaves the process, back in the shell's own message loop.
void ClockGone() noexcept;

}  // namespace zentick
