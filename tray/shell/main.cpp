// Ravlo.exe: paints the taskbar clock through the hook library.
#include <windows.h>

#include "program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return shell::RunProgram(); }
