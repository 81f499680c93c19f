// The library's module: its file name and its handle.
#pragma once

#include <windows.h>

namespace zentick {

constexpr const wchar_t* kLibraryFileName = L"Zentick_x64.dll";

// The module's handle as DllMain received it.
HINSTANCE ModuleInstance() noexcept;

}  // namespace zentick
