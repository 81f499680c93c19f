// The library's module: its handle, and the thread that loaded it.
#pragma once

#include <windows.h>

#include "protocol/clock_protocol.h"

namespace zentick {

// The module's handle as DllMain received it.
HINSTANCE ModuleInstance() noexcept;
// The thread that loaded this copy of the module into the process.
DWORD LoaderThread() noexcept;

}  // namespace zentick
