// Starting with Windows: the current user's Run key.
#pragma once

#include <windows.h>

namespace config {

// Whether the program starts with Windows, as the settings dialog shows it:
// the Run value "Zentick" names "zentick" after its first character.
bool AutostartEnabled();

// The "开机启动" box was clicked: ticked writes the Run value "Horalu" with
// the program's quoted path, cleared deletes it. The in-memory flag follows
// the box whatever the registry says.
void AutostartClicked(HWND checkBox);

}  // namespace config
