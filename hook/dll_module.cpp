#include "hook/dll_module.h"

namespace zentick {
namespace {

HINSTANCE g_instance = nullptr;

}  // namespace

HINSTANCE ModuleInstance() noexcept { return g_instance; }

}  // namespace zentick

// Only what the loader allows: remember the module. Everything else starts
// lazily on the shell's thread, in the hook procedure.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        zentick::g_instance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
