// The hook library as the tray program binds it: loaded from the program's
// own folder by full path, never through the search order.
#pragma once

#include <windows.h>

#include <string>

#include "common/win_handles.h"

namespace shell {

constexpr const wchar_t* kHookLibraryName = L"Zentick_x64.dll";

class HookLibrary {
public:
    // False when the file cannot be loaded.
    bool Load(const std::wstring& folder);
    // False when either export is missing.
    bool BindExports();
    void Free();

    bool loaded() const { return static_cast<bool>(module_); }
    int Start(HWND mainWindow) const { return start_ ? start_(mainWindow) : 0; }
    void End() const {
        if (end_) end_();
    }

private:
    using StartFn = int (*)(HWND);
    using EndFn = void (*)();
    win::Module module_;
    StartFn start_ = nullptr;
    EndFn end_ = nullptr;
};

}  // namespace shell
