// The library's module: its file name and its handle.
#pragma once

#include <windows.h>

#include "protocol/clock_protocol.h"

namespace zentick {

// The module's handle as DllMain received it.
HINSTANCE ModuleInstance() noexcept;

}  // namespace zentick
