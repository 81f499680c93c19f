// Ravlo.exe: paints the taskbar clock through the hook library.
#include <windows.h>

#include "shell/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return shell::RunProgram(); }
