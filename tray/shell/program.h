// The tray program from start to end: one copy per user, the process-wide
// services, the main window and the message loop.
#pragma once

#include "ui/message_loop.h"

namespace shell {

// True when another copy runs for this user; its main window is brought up.
bool AnotherCopyRuns();
// The instance mutex's name: the user's logon name and the suffix, within
// 260 characters.
void InstanceName(wchar_t (&name)[260]);
int RunProgram();
// The common controls and buffered painting, which the clocks do not need:
// started after them, the first time something else does.
void StartControls();
// GDI+, which the program's own drawing needs (not the library's clocks in
// the shell): started once the clock is asked for.
void StartGdiplus();

// The UI thread's message loop, which the modeless dialogs join.
ui::MessageLoop& Loop();

}  // namespace shell
