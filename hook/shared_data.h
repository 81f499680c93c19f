// The 32 bytes that the library's copy in the tray program and its copy in
// the shell process share: plain handles only, written by HookStart.
#pragma once

#include <windows.h>

struct SharedClockData {
    HWND clockWindow;  // written by HookStart, cleared by the restore; read by the hook procedure and HookEnd
    HHOOK hook;        // written by HookStart, cleared by HookEnd
    HWND trayWindow;   // the tray program's main window; the clock's notifications go here
    DWORD hookThread;  // the thread `hook` is installed on
};
static_assert(sizeof(SharedClockData) == 32);

// Lives in the shared section "CLOCKDAT".
extern volatile SharedClockData g_shared;
