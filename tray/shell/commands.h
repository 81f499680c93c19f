// What the main window does on WM_COMMAND: dialogs, the time-and-weather
// switch, system tools and control-panel pages, web pages, exit.
#pragma once

#include <windows.h>

#include <string>

namespace shell {

// One request to the shell, as the launchers make it.
struct ShellRequest {
    std::wstring verb;  // empty: the default action
    std::wstring file;
    std::wstring parameters;
    int show = SW_SHOWNORMAL;
};

// Carries a request out; ShellExecuteW unless a test replaces it.
using ShellRunner = void (*)(HWND owner, const ShellRequest& request);
void SetShellRunner(ShellRunner runner);

// The request for a launcher command (system program or control-panel
// page), with the program's full path in the system folder; false for any
// other id.
bool LauncherRequest(unsigned id, ShellRequest& request);

// What the sibling-product command opens: its program when its install
// folder in the registry holds it, else its web site.
ShellRequest SiblingProductRequest();

// Handles the commands that need no window of the frame; false for others.
bool RunSimpleCommand(HWND mainWindow, unsigned id);

// Synthesises Win+D: the shell shows the desktop.
void ShowDesktop();

}  // namespace shell
