// What of ours a process still holds once our clocks are gone from it: the
// hook library among its modules, windows of the library's classes anywhere
// in its window tree.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

namespace testing_win {

// Whether process `pid` has a module of that file name (no folder) loaded,
// from its module list; none when the list cannot be read.
std::optional<bool> HasModule(DWORD pid, const wchar_t* fileName);
// The windows of the library's own classes (child clocks, its watch window)
// that belong to `pid`: top-level, children and message-only windows.
std::vector<HWND> LibraryWindowsOf(DWORD pid);

}  // namespace testing_win
