// The hook library as the tray program binds it: loaded from the program's
// own folder by full path, never through the search order.
#pragma once

#include <windows.h>

#include <string>

#include "win/handles.h"

namespace clocks {

class HookLibrary {
public:
    // False when the file cannot be loaded.
    bool Load(const std::wstring& folder);
    // False when an export is missing or the library speaks another
    // version of the protocol.
    bool BindExports();
    void Free();

    bool loaded() const { return static_cast<bool>(module_); }
    int Start(HWND mainWindow) const { return start_ ? start_(mainWindow) : 0; }
    // Asks for the library's child clock on `bar`; false when its thread
    // cannot be hooked.
    bool AddClock(HWND mainWindow, HWND bar) const { return addClock_ && addClock_(mainWindow, bar) != 0; }
    // Every request answered: no hook of ours stays on the shell.
    void Release() const {
        if (release_) release_();
    }
    // The classic clock given back, and the hook gone.
    void End() const {
        if (end_) end_();
    }

private:
    win::Module module_;
    int (*start_)(HWND) = nullptr;
    void (*end_)() = nullptr;
    int (*addClock_)(HWND, HWND) = nullptr;
    void (*release_)() = nullptr;
};

}  // namespace clocks
