// The library's module object: its name, its application id and the lock
// that must exist for the library to load.
#pragma once

#include <windows.h>

#include "common/clock_protocol.h"
#include "hook/zentick_ids.h"

namespace zentick {

constexpr UINT kProjectNameStringId = IDS_PROJECT_NAME;
constexpr UINT kRegistryScriptId = IDR_REGISTRY_SCRIPT;
// {B4E2DD1C-F5DF-4E5E-AD26-0E96D8EB1A43}
constexpr GUID kApplicationId = {0xB4E2DD1C, 0xF5DF, 0x4E5E, {0xAD, 0x26, 0x0E, 0x96, 0xD8, 0xEB, 0x1A, 0x43}};

// The module's handle as DllMain received it.
HINSTANCE ModuleInstance() noexcept;

}  // namespace zentick
