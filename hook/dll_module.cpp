#include "hook/dll_module.h"

namespace zentick {
namespace {

HINSTANCE g_instance = nullptr;
CRITICAL_SECTION g_moduleLock;

}  // namespace

HINSTANCE ModuleInstance() noexcept { return g_instance; }

}  // namespace zentick

// Only what the loader allows: remember the module, set up (and tear down) the
// module lock. Without the lock the library refuses to load. Everything else
// starts lazily on the shell's thread, in the hook procedure.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            zentick::g_instance = instance;
            if (!InitializeCriticalSectionAndSpinCount(&zentick::g_moduleLock, 0)) return FALSE;
            DisableThreadLibraryCalls(instance);
            return TRUE;
        case DLL_PROCESS_DETACH: DeleteCriticalSection(&zentick::g_moduleLock); return TRUE;
        default: return TRUE;
    }
}
