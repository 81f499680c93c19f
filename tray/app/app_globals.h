// Values the whole tray program shares; set on the UI thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace app {

struct AppGlobals {
    HWND mainWindow = nullptr;
    std::wstring programFolder;      // the executable's folder, ending in a backslash
    std::wstring configFolder;       // <AppData>\Ravlo\Config, found once at start-up
    UINT taskbarCreatedMessage = 0;  // "TaskbarCreated"
};

AppGlobals& App();

// The running executable's folder including the trailing backslash; empty
// when the module path has no backslash.
std::wstring ExecutableFolder();
std::wstring ExecutablePath();

}  // namespace app
